#pragma once
// The daily bonus panel: a seven-day ladder of coin gifts. When the panel becomes active its
// elements bounce in and the due day's button pulses; a claim pays that day's coins, starts a
// new 24-hour wait and closes the panel. The due day's tile says CLAIM, the days before it CLAIMED. Its state lives in two preferences, not in the record.

#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <vector>

class Button;
class GameObject;
class Text;

class DailyBonus : public Component {
public:
    static constexpr const char* kClaimKey = "DailyBonusClaim";  // the due day index, 0..6
    static constexpr const char* kTimeKey = "DailyBonusTime";    // the last claim, WallClock::ToText
    static constexpr int kLastDay = 6;
    // Coins by day index; from the seventh claim on every claim pays the last entry.
    static constexpr std::array<std::int32_t, 7> kDayCoins = {500, 1000, 1500, 2000, 2500, 3000, 3500};
    static constexpr float kWaitHours = 24.0f;
    static constexpr const char* kClaimLabel = "CLAIM";
    static constexpr const char* kClaimedLabel = "CLAIMED";

    // scene data
    std::vector<GameObject*> anims;             // animated in when the panel opens, in order
    std::vector<Button*> DaysClaimButtons;      // one per day index, in order
    Text* MenuTotalText = nullptr;              // the menu's coin balance
    std::vector<Text*> DaysStateTexts;          // one per claim button: CLAIM on the due day

    // The due day index as stored, brought into 0..6: a damaged preference never leaves the
    // panel without a button to claim.
    static int DueDay();

    // Bound to the claim button of day N; N outside 0..6 does nothing.
    void ClaimButtonClick(int N);
    // Closes the panel without claiming; the due day stays due for the next menu start.
    void Close();
    // Stores the current time as the last claim.
    void StartTimer();
    // Hours since the last claim (negative when the clock was set back). With no stored time
    // the answer is 0; a stored text that cannot be read counts as a full wait, so a damaged
    // value never locks the bonus away for good.
    double GetTimer() const;
    void UpdateCoins(int coins);

    void OnEnable() override;

private:
    // The due day's endless pulse: a punch of the scale by 0.2, one second a pass.
    static void Pulse(GameObject& button);
};
