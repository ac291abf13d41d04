/*
 * Checks the daily bonus panel: when it opens, which day can be claimed, what it pays and what it
 * stores. The fixture puts a hand-moved clock into the engine, and each visit is played by moving
 * that clock and reopening the menu. Two preferences carry the state between visits, the index of
 * the next day to claim and the time of the last claim as text. The last test covers that text
 * format by itself.
 */
#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/DailyBonusChk.h"
#include "menu/bonus/WallClock.h"
#include "platform/input/KeyCode.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/menu/MenuFixture.h"

#include <chrono>
#include <limits>

namespace {

using namespace std::chrono_literals;

// A wall clock the test moves by hand.
class TestClock final : public WallClock {
public:
    TimePoint CurrentTime() const override { return now; }
    // Several tests compare against fixed texts that match this start time, so changing it means
    // changing them as well.
    TimePoint now = TimePoint{std::chrono::sys_days{std::chrono::year{2026} / 3 / 9} + 17h + 5min};
};

class DailyBonusPanel : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The base set-up must come first because it provides the engine. The engine owns the
        // clock and the fixture keeps only a plain pointer to it. The closing Reopen makes the
        // menu look again, now with this clock and no stored claim.
        clock = &static_cast<TestClock&>(game.engine().AddSubsystem<WallClock>(std::make_unique<TestClock>()));
        Preferences::DeleteKey(DailyBonus::kClaimKey);
        Preferences::DeleteKey(DailyBonus::kTimeKey);
        Reopen();
    }
    // Fetched through the instance on each call, so no pointer to the panel is held across a
    // Reopen.
    static GameObject* Panel() { return DailyBonusChk::instance->DailyBonusObj; }
    static bool Open() { return Panel()->activeSelf(); }
    // Reopens the menu `later` after the previous look.
    void ComeBack(std::chrono::system_clock::duration later)
    {
        // Steps add up: 23 hours followed by 1 hour is a full day after the claim.
        clock->now += later;
        Reopen();
    }

    TestClock* clock = nullptr;
};

TEST_F(DailyBonusPanel, FreshInstallOpensPaysTheFirstDayAndCloses)
{
    ASSERT_TRUE(Open());
    game.RunFor(2.0);
    const DailyBonus* bonus = Panel()->GetComponent<DailyBonus>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_FALSE(bonus->DaysClaimButtons.empty());
    EXPECT_GT(Tween::Count(*bonus->DaysClaimButtons.front()->gameObject()), 0) << "the due button pulses";
    EXPECT_FALSE(Click("ClaimDay1")) << "only the due day can be claimed";
    ASSERT_TRUE(Click("ClaimDay0"));
    EXPECT_EQ(record().myGameCoins, 500);
    EXPECT_EQ(menu().txt_totalcoins->text, "500");
    EXPECT_FALSE(Open());
    // The stored number is the next day to claim, not the one just paid, so claiming day 0 leaves
    // 1.
    EXPECT_EQ(Preferences::GetInt(DailyBonus::kClaimKey), 1);
    EXPECT_EQ(Preferences::GetString(DailyBonus::kTimeKey), "2026-03-09T17:05:00Z");
}

TEST_F(DailyBonusPanel, TheLadderClimbsEveryFullDayAndStaysOnTheLastRung)
{
    ASSERT_TRUE(Click("ClaimDay0"));
    int coins = 500;
    // Coins for claims 1 to 8, after the 500 of day 0. Claim 6 reaches day 6, the last one, and
    // claims 7 and 8 pay that day's 3,500 again.
    const int expected[] = {1000, 1500, 2000, 2500, 3000, 3500, 3500, 3500};
    for (int claim = 1; claim <= 8; ++claim) {
        // This visit must not touch the stored claim time, or one more hour would not complete the
        // day.
        ComeBack(23h);
        EXPECT_FALSE(Open()) << "23 hours after claim " << claim;
        ComeBack(1h);
        ASSERT_TRUE(Open()) << "24 hours after claim " << claim;
        const int day = std::min(claim, DailyBonus::kLastDay);
        // The due tile says CLAIM, the days before it CLAIMED, the later ones nothing yet.
        const DailyBonus* bonus = Panel()->GetComponent<DailyBonus>();
        ASSERT_NE(bonus, nullptr);
        ASSERT_EQ(bonus->DaysStateTexts.size(), 7u);
        for (int tile = 0; tile <= DailyBonus::kLastDay; ++tile)
            EXPECT_EQ(bonus->DaysStateTexts[static_cast<std::size_t>(tile)]->text,
                      tile == day ? "CLAIM" : tile < day ? "CLAIMED" : "")
                << "claim " << claim << ", tile " << tile;
        ASSERT_TRUE(Click(("ClaimDay" + std::to_string(day)).c_str())) << claim;
        coins += expected[claim - 1];
        EXPECT_EQ(record().myGameCoins, coins) << claim;
        // The stored index stops at the last day: claim 5 stores 6, and so do claims 6, 7 and 8.
        EXPECT_EQ(Preferences::GetInt(DailyBonus::kClaimKey), std::min(claim + 1, DailyBonus::kLastDay));
    }
}

TEST_F(DailyBonusPanel, ALongBreakContinuesTheLadder)
{
    ASSERT_TRUE(Click("ClaimDay0"));
    ComeBack(24h);
    ASSERT_TRUE(Click("ClaimDay1"));
    // Ten days away count as one due day: the next rung is day 2, neither skipped ahead nor set
    // back to day 0.
    ComeBack(10 * 24h);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Click("ClaimDay2"));
    EXPECT_EQ(record().myGameCoins, 500 + 1000 + 1500);
}

TEST_F(DailyBonusPanel, StoredTimesThatCannotBeReadCountAsDue)
{
    struct Case {
        const char* stored;
        bool open;
    };
    // The clock stays at its start time, so the first entry is zero hours old and the third lies a
    // day in the future. A text that does not parse counts as due, so a damaged value cannot lock
    // the player out.
    const Case cases[] = {
        {"2026-03-09T17:05:00Z", false},   // just now
        {"2026-03-08T17:05:00Z", true},    // a day ago
        {"2026-03-10T17:05:00Z", false},   // the clock was set back
        {"09/03/2026 17:05:00", true},     // a device-locale text
        {"2026-02-30T10:00:00Z", true},    // no such day
        {"", true},
    };
    for (const Case& c : cases) {
        Preferences::SetInt(DailyBonus::kClaimKey, 3);
        Preferences::SetString(DailyBonus::kTimeKey, c.stored);
        Reopen();
        EXPECT_EQ(Open(), c.open) << '"' << c.stored << '"';
    }
    // The claim index is still set, which sets this apart from a fresh install, where both keys
    // are absent and the panel opens.
    Preferences::DeleteKey(DailyBonus::kTimeKey);
    Reopen();
    EXPECT_FALSE(Open()) << "no stored time counts as now";
}

TEST_F(DailyBonusPanel, ADamagedDayIndexStillLeavesADayToClaim)
{
    struct Case {
        int stored;
        int day;  // the button that can be claimed
        int coins;
        int storedAfter;
    };
    // Negative indexes are treated as day 0 and then move on to 1. Indexes past the last day pay
    // day 6 and are left as they were, so 99 stays 99.
    const Case cases[] = {
        {-1, 0, 500, 1},
        {std::numeric_limits<int>::min(), 0, 500, 1},
        {7, 6, 3500, 7},
        {99, 6, 3500, 99},
    };
    for (const Case& c : cases) {
        Preferences::SetInt(DailyBonus::kClaimKey, c.stored);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(clock->now - 25h));
        Reopen();
        ASSERT_TRUE(Open()) << c.stored;
        // Coins pile up over the cases, so each payment is measured from the balance just before
        // the click.
        const int before = record().myGameCoins;
        ASSERT_TRUE(Click(("ClaimDay" + std::to_string(c.day)).c_str())) << c.stored;
        EXPECT_EQ(record().myGameCoins - before, c.coins) << c.stored;
        EXPECT_FALSE(Open()) << c.stored;
        EXPECT_EQ(Preferences::GetInt(DailyBonus::kClaimKey), c.storedAfter) << c.stored;
    }
}

TEST_F(DailyBonusPanel, ClosingLeavesTheDayDueForTheNextVisit)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Click("BonusClose"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(record().myGameCoins, 0);
    EXPECT_FALSE(Preferences::HasKey(DailyBonus::kClaimKey));
    Reopen();
    EXPECT_TRUE(Open());

    // The back key closes it the same way, and does not reach past it to the exit dialog.
    game.RunFor(kSettleSeconds);
    // The key is held for one frame and released for another, so the menu sees a complete press.
    input.Hold(KeyCode::Escape);
    game.RunFrames(1);
    input.Release(KeyCode::Escape);
    game.RunFrames(1);
    EXPECT_FALSE(Open());
    // The dialog may not exist at all, which is as good as one that exists but is hidden.
    const GameObject* dialog = GameObject::Find("Native_Dialog");
    EXPECT_FALSE(dialog && dialog->activeInHierarchy());
}

TEST(WallClock, TextRoundTrips)
{
    const auto t = WallClock::TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 12 / 31} + 23h + 59min + 58s};
    EXPECT_EQ(WallClock::ToText(t), "2024-12-31T23:59:58Z");
    EXPECT_EQ(WallClock::FromText("2024-12-31T23:59:58Z"), t);
    // Hour 24 is refused rather than rolled over to the next day, and the line below shows that
    // the T between date and time is required.
    EXPECT_FALSE(WallClock::FromText("2024-12-31T24:00:00Z"));
    EXPECT_FALSE(WallClock::FromText("2024-12-31 23:59:58Z"));
}

} // namespace
