/*
 * Runs the daily reward panel. The index stored under kClaimKey names the due day; OnEnable reads
 * it to label the days, enable the due button and start the animations. A claim stamps the time,
 * adds the coins, closes the panel and moves the index on, so the new state appears when the panel
 * is next enabled. GetTimer measures from that stamp.
 */
#include "menu/bonus/DailyBonus.h"

#include "data/GameDataHandler.h"
#include "game/GroupedNumber.h"
#include "game/ServiceCalls.h"
#include "menu/bonus/WallClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <string>

namespace {

constexpr float kAnimSeconds = 0.5f;
constexpr float kAnimStepSeconds = 0.15f;
constexpr float kPulseAmount = 0.2f;
constexpr float kPulseSeconds = 1.0f;

} // namespace

int DailyBonus::DueDay()
{
    // A missing key counts as day 0, and the clamp keeps an out-of-range stored value from naming
    // a day that does not exist.
    return Mathf::Clamp(Preferences::GetInt(kClaimKey, 0), 0, kLastDay);
}

void DailyBonus::OnEnable()
{
    const int due = DueDay();
    Button* dueButton = nullptr;
    if (due < static_cast<int>(DaysClaimButtons.size()))
        dueButton = DaysClaimButtons[static_cast<std::size_t>(due)];
    if (dueButton)
        dueButton->interactable = true;
    // With due at 2, days 0 and 1 read as claimed, day 2 offers the claim and later days stay
    // blank.
    for (std::size_t day = 0; day < DaysStateTexts.size(); ++day)
        if (Text* state = DaysStateTexts[day])
            state->text = static_cast<int>(day) == due ? kClaimLabel : static_cast<int>(day) < due ? kClaimedLabel : "";
    // The pulse shakes the scale around the one it finds when it starts, so a button that
    // bounces in starts pulsing once it has arrived.
    bool pulseAfterEntry = false;
    for (std::size_t i = 0; i < anims.size(); ++i) {
        if (!anims[i])
            continue;
        // Index 2 waits 0.30 s and arrives at 0.80 s; an empty slot still uses up its step.
        TweenOptions entry{.durationSeconds = kAnimSeconds,
                           .delaySeconds = kAnimStepSeconds * static_cast<float>(i),
                           .ease = EaseType::OutBounce};
        if (dueButton && anims[i] == dueButton->gameObject()) {
            // The handle is looked up again on completion, so a button destroyed during its entry
            // is skipped.
            Handle<GameObject> target(anims[i]);
            entry.onComplete = [target] {
                if (GameObject* go = target.Get())
                    Pulse(*go);
            };
            pulseAfterEntry = true;
        }
        Tween::ScaleFrom(*anims[i], Vector2{0.0f, 0.0f}, std::move(entry));
    }
    if (dueButton && !pulseAfterEntry)
        Pulse(*dueButton->gameObject());
}

void DailyBonus::Pulse(GameObject& button)
{
    Tween::PunchScale(button, {kPulseAmount, kPulseAmount, 0.0f},
                      {.durationSeconds = kPulseSeconds, .loopType = TweenOptions::LoopType::Loop});
}

void DailyBonus::ClaimButtonClick(int N)
{
    // N indexes kDayCoins below, so a value outside the table is dropped before anything is
    // stamped or paid.
    if (N < 0 || N > kLastDay)
        return;
    StartTimer();
    const int coins = kDayCoins[static_cast<std::size_t>(N)];
    UpdateCoins(coins);
    // The claim says what it paid, as every coin grant does.
    ServiceCalls::ShowToast(GroupedNumber(coins) + " " + std::string(BridgeManager_Quorvel::kCoinsPhrase));
    gameObject()->SetActive(false);
    // Claiming the last day leaves the stored index alone, so that day stays the due one.
    if (N < kLastDay) {
        // The stored index moves on, not N, and never past the last day.
        Preferences::SetInt(kClaimKey, Mathf::Min(DueDay() + 1, kLastDay));
    }
}

void DailyBonus::Close()
{
    gameObject()->SetActive(false);
}

void DailyBonus::StartTimer()
{
    Preferences::SetString(kTimeKey, WallClock::ToText(WallClock::Now()));
}

double DailyBonus::GetTimer() const
{
    if (!Preferences::HasKey(kTimeKey))
        return 0.0;
    const std::optional<WallClock::TimePoint> last = WallClock::FromText(Preferences::GetString(kTimeKey));
    // A stamp that cannot be read counts as kWaitHours elapsed, not as a fresh claim.
    if (!last)
        return kWaitHours;
    // The result keeps its fraction, so 90 minutes gives 1.5, and it is negative if the clock now
    // reads earlier than the stamp.
    return std::chrono::duration<double, std::ratio<3600>>(WallClock::Now() - *last).count();
}

void DailyBonus::UpdateCoins(int coins)
{
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData)
        return;
    ::GameData& record = *GameDataHandler::Instance->GameData;
    record.AddCoins(coins);
    if (MenuTotalText)
        MenuTotalText->text = GroupedNumber(record.myGameCoins);
}
