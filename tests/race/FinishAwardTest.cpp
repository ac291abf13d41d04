// The finish: the award by place and mode, stars, coins, the unlock, and the double reward.

#include "tests/race/RaceLogicFixture.h"

#include "platform/ui/Text.h"

namespace {

// One row of the award table: the mode and place go in, and the rest is what the record, the
// result line and the services must show after the finish.
struct AwardCase {
    MiniRace::Mode mode;
    int place;
    int stars;        // in winstarsInLvl[0] afterwards; the record starts with 2
    int coins;        // won
    int unlocked;     // totLvlsPlayed afterwards; the record starts with 1
    const char* result;  // the result line afterwards; it starts as "RACE FINISHED"
    // Null means that none of the three place achievements may be reported.
    const char* feat = nullptr;  // the achievement won beyond the level's own
};

std::string CaseName(const ::testing::TestParamInfo<AwardCase>& info)
{
    // Indexed by the mode's numeric value, so the order must match the enum. Quick race and second
    // place give "QuickRacePlace2"; mode and place together keep each name unique.
    const char* modes[] = {"Career", "QuickRace", "FreeRide"};
    return std::string(modes[static_cast<int>(info.param.mode)]) + "Place" + std::to_string(info.param.place);
}

using Mode = MiniRace::Mode;
// Only a career place from 1 to 3 changes stars or unlocks a level. The stars are overwritten, not
// kept at their best: third place turns 2 into 1. Fourth place pays 500 in each mode, more than
// second or third in a free ride.
const AwardCase kAwards[] = {
    {Mode::Career, 1, 3, 1000, 2, "RACE FINISHED", "achievement_stunt_master"},
    {Mode::Career, 2, 2, 600, 2, "RACE FINISHED"},
    {Mode::Career, 3, 1, 300, 2, "RACE FINISHED"},
    {Mode::Career, 4, 2, 500, 1, "YOU LOSE"},
    {Mode::QuickRace, 1, 2, 2500, 1, "RACE FINISHED", "achievement_smokey_racer"},
    {Mode::QuickRace, 2, 2, 1500, 1, "RACE FINISHED"},
    {Mode::QuickRace, 3, 2, 1000, 1, "RACE FINISHED"},
    {Mode::QuickRace, 4, 2, 500, 1, "YOU LOSE"},
    {Mode::FreeRide, 1, 2, 1000, 1, "FREE RIDE", "achievement_stunt_trucker"},
    {Mode::FreeRide, 2, 2, 0, 1, "RACE FINISHED"},
    {Mode::FreeRide, 3, 2, 0, 1, "RACE FINISHED"},
    {Mode::FreeRide, 4, 2, 500, 1, "YOU LOSE"},
};

class FinishAward : public RaceLogicFixture, public ::testing::WithParamInterface<AwardCase> {};

} // namespace

TEST_P(FinishAward, PaysByPlaceAndMode)
{
    const AwardCase& c = GetParam();
    // Mode and stars are set before OpenRace, so that the race starts out with them.
    race.mode = c.mode;
    (*record().winstarsInLvl)[0] = 2;
    OpenRace();
    // The riders ahead of the player make its place.
    for (int i = 0; i < 3; ++i)
        Place(riders[static_cast<std::size_t>(i)], i < c.place - 1 ? 50.0f + 10.0f * static_cast<float>(i) : 1.0f);
    // For place 3, riders 0 and 1 are put at 50 and 60 and rider 2 at 1, which leaves two ahead of
    // the player. The ranking needs frames to pick this up, and the award depends on it.
    game.RunFrames(2);
    ASSERT_EQ(RankManager::playerFinalRank, c.place);

    CrossFinishLine();
    EXPECT_TRUE(hub->isLevelCompleted);
    EXPECT_FALSE(finishPage->activeSelf()) << "the page opens a second later";
    // A little over the one-second delay between crossing the line and the award with its page.
    game.RunFor(1.1);

    EXPECT_TRUE(finishPage->activeSelf());
    EXPECT_TRUE(hub->LevlCmpltenginesoundof);
    EXPECT_EQ((*record().winstarsInLvl)[0], c.stars);
    EXPECT_EQ(record().myGameCoins, c.coins);
    EXPECT_EQ(record().totLvlsPlayed, c.unlocked);
    EXPECT_EQ(resultText->text, c.result);
    // The double reward offers the same amount again, so it is 0 where the finish paid nothing.
    EXPECT_EQ(MyGamemanagermy::DoubleRewardCoins, c.coins);
    EXPECT_EQ(lapText->text, "3/3");
    EXPECT_EQ(ServiceCallCount("SetReachedPage Level_Completed"), 1);
    EXPECT_EQ(ServiceCallCount("ShowLevelCompletedInterstitialAd"), 1);
    // All three achievements are counted in each case, so one reported for the wrong mode or place
    // fails as well.
    for (const char* feat : {"achievement_stunt_master", "achievement_smokey_racer", "achievement_stunt_trucker"})
        EXPECT_EQ(ServiceCallCount(std::string("ReportProgress ") + feat), c.feat && std::string(c.feat) == feat ? 1 : 0) << feat;
}

INSTANTIATE_TEST_SUITE_P(Table, FinishAward, ::testing::ValuesIn(kAwards), CaseName);

TEST_F(RaceLogicFixture, UnlockComesOnlyFromTheNewestLevel)
{
    // currentLevel counts from 0 and totLvlsPlayed from 1. With 3 levels open the newest is index
    // 2, so finishing index 0 changes nothing and finishing index 2 raises the count to 4.
    record().totLvlsPlayed = 3;
    DontDestoryV::currentLevel = 0;
    OpenRace();
    CrossFinishLine();
    game.RunFor(1.1);
    EXPECT_EQ(record().totLvlsPlayed, 3) << "replaying an older level unlocks nothing";

    // The second race goes on with the same record, still at 3 after the replay.
    DontDestoryV::currentLevel = 2;
    OpenRace();
    CrossFinishLine();
    game.RunFor(1.1);
    EXPECT_EQ(record().totLvlsPlayed, 4);
    EXPECT_EQ((*record().winstarsInLvl)[2], 3);
}

TEST_F(RaceLogicFixture, FinishingLevelTwoReportsItsAchievement)
{
    record().totLvlsPlayed = 2;
    DontDestoryV::currentLevel = 1;
    OpenRace();
    CrossFinishLine();
    game.RunFor(1.1);
    EXPECT_EQ(ServiceCallCount("ReportProgress achievement_roadmaster"), 1);
    EXPECT_EQ(ServiceCallCount("ReportScore 1 leaderboard_best_score"), 1);
}

TEST_F(RaceLogicFixture, RankingFreezesWhenTheFinishPageOpens)
{
    OpenRace();
    CrossFinishLine();
    game.RunFor(1.1);
    ASSERT_EQ(RankManager::playerFinalRank, 1);
    // At 200 this rider would push the player to second place if the ranking were still running.
    Place(riders[0], 200.0f);
    game.RunFrames(3);
    EXPECT_EQ(RankManager::playerFinalRank, 1);
}

TEST_F(RaceLogicFixture, FinishRoutineRunsOnceForTwoContacts)
{
    OpenRace();
    CrossFinishLine();
    // The second contact comes while the routine of the first is still waiting, the moment when
    // the coins could be paid twice.
    CrossFinishLine();
    game.RunFor(1.5);
    EXPECT_EQ(record().myGameCoins, kLevelRewards[0]);
    EXPECT_EQ(ServiceCallCount("SetReachedPage Level_Completed"), 1);
}

TEST_F(RaceLogicFixture, DoubleRewardButtonComesTwoSecondsAfterThePageAndPaysTheLastWinOnce)
{
    OpenRace();
    CrossFinishLine();
    game.RunFor(1.1);
    ASSERT_TRUE(finishPage->activeSelf());
    // The button is due about 3 seconds after the line, one for the page and two more. It must be
    // hidden at 1.1 + 1.8 = 2.9 seconds and shown at 3.2.
    game.RunFor(1.8);
    EXPECT_FALSE(doubleReward->activeSelf());
    game.RunFor(0.3);
    ASSERT_TRUE(doubleReward->activeSelf());

    // Without the service hub the video is not available: nothing is paid, the button stays.
    EXPECT_TRUE(input.Click("Btn_Doublereward"));
    EXPECT_EQ(ServiceCallCount("ShowRewardVideoWithCallback"), 1);
    EXPECT_TRUE(doubleReward->activeSelf());

    // A completed video pays the coins of the finish through the coin grant and hides the button.
    manager->DoubleRewardVideoWatched(true);
    // The amount goes out as a CoinsAdd call to the service, and it equals what the finish itself
    // paid.
    EXPECT_EQ(ServiceCallCount("CoinsAdd " + std::to_string(kLevelRewards[0])), 1);
    EXPECT_FALSE(doubleReward->activeSelf());
    // A hidden button takes no click, which is what keeps the reward from being claimed again.
    EXPECT_FALSE(input.Click("Btn_Doublereward"));
}

TEST_F(RaceLogicFixture, DoubleRewardIsZeroWhenTheRaceIsFailed)
{
    OpenRace();
    // The value is static and could outlive a race, so a race that has only been opened must show
    // 0 and not an earlier win.
    EXPECT_EQ(MyGamemanagermy::DoubleRewardCoins, 0);
}
