// The direction probe: the warning and the respawn a second later.

#include "tests/race/RaceLogicFixture.h"

#include "race/bike/AngleFindingmy.h"

TEST_F(RaceLogicFixture, HalfASecondBackwardsWarnsWithoutRespawn)
{
    race.computerRiders = 0;
    OpenRace();
    Place(you, 5.0f, true);
    game.RunFor(0.5);
    EXPECT_TRUE(wrongWay->activeSelf());
    Place(you, 5.0f);
    game.RunFrames(1);
    EXPECT_FALSE(wrongWay->activeSelf());
    game.RunFor(1.0);
    EXPECT_EQ(respawns->respawns, 0);
    EXPECT_FALSE(AngleFindingmy::_inst->isOnetime);
}

TEST_F(RaceLogicFixture, OneSecondBackwardsRespawnsAndKeepsRespawning)
{
    race.computerRiders = 0;
    OpenRace();
    Place(you, 5.0f, true);
    game.RunFor(0.9);
    EXPECT_EQ(respawns->respawns, 0);
    game.RunFor(0.2);
    EXPECT_EQ(respawns->respawns, 1);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "I am here to one Time"));
    // Still the wrong way (nothing turned the bike): about once a second.
    game.RunFor(1.0);
    EXPECT_EQ(respawns->respawns, 2);
}

TEST_F(RaceLogicFixture, SidewaysWithinEightyFiveDegreesIsNoWarning)
{
    race.computerRiders = 0;
    OpenRace();
    you->transform()->SetRotation(Quaternion::Euler(0.0f, 80.0f, 0.0f));
    game.RunFor(1.5);
    EXPECT_FALSE(wrongWay->activeSelf());
    EXPECT_EQ(respawns->respawns, 0);
}

// After the race is over the probe neither warns nor brings the bike back: a respawn behind the
// pop-ups would revive a bike whose race has ended.
TEST_F(RaceLogicFixture, TheProbeActsOnlyWhileRacing)
{
    const struct {
        const char* state;
        void (*enter)(controlHub&);
    } cases[] = {
        {"finished", [](controlHub& h) { h.isLevelCompleted = true; }},
        {"fallen", [](controlHub& h) { h.watchvedioRespornv = true; h.ShowVideoWatchPopUp(); }},
        {"failed", [](controlHub& h) { h.LevelFailed(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        race.computerRiders = 0;
        OpenRace();
        c.enter(*hub);
        Place(you, 5.0f, true);
        game.RunFor(2.5);
        EXPECT_FALSE(wrongWay->activeSelf());
        EXPECT_EQ(respawns->respawns, 0);
    }
}

// A warning already running when the race fails does not respawn the bike a second later.
TEST_F(RaceLogicFixture, APendingRespawnIsDroppedWhenTheRaceFails)
{
    race.computerRiders = 0;
    OpenRace();
    Place(you, 5.0f, true);
    game.RunFor(0.5);
    ASSERT_TRUE(wrongWay->activeSelf());
    hub->LevelFailed();
    game.RunFor(1.0);
    EXPECT_EQ(respawns->respawns, 0);
}
