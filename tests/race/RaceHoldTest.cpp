// A race held by the pause pop-up, the revive offer or the level-failed pop-up: while held, the
// computer riders stand where they were, the standings and the race clock do not move; when the
// race is let go they ride on.

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "race/MyGamemanagermy.h"
#include "race/progress/RankManager.h"
#include "tests/race/BikeFixture.h"

#include <string>
#include <vector>

namespace {

// What a hold must freeze. The standings are kept as text, so one comparison covers the order, the
// names, the waypoints and the distances.
struct Snapshot {
    double raceTime = 0.0;
    std::vector<Vector3> riders;
    std::vector<std::string> standings;  // "name waypoint distance"
};

// Riders are stored in the order of the given list, so the same index means the same rider in two
// snapshots taken with that list.
Snapshot Take(const std::vector<Rigidbody*>& riders)
{
    Snapshot s;
    s.raceTime = Time::time();
    for (const Rigidbody* r : riders)
        s.riders.push_back(r->position());
    if (RankManager::instance)
        for (const Player& p : RankManager::instance->players)
            s.standings.push_back(p.name + " " + std::to_string(p.activeWaypointIndex) + " " + std::to_string(p.distanceToWaypoint));
    return s;
}

// One way of holding the race and the way to let it go again. A null release marks a hold that the
// race does not come back from.
struct HoldCase {
    const char* name;
    void (*hold)(MyGamemanagermy&, controlHub&);
    void (*release)(MyGamemanagermy&, controlHub&);
};

class RaceHeld : public BikeFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RaceHeld, RidersStandingsAndClockWaitUntilTheRaceGoesOn)
{
    OpenRace(1, true);
    // Eight seconds of racing come first, so that there is movement for the hold to stop.
    game.RunFor(8.0);
    std::vector<Rigidbody*> riders;
    for (Rigidbody* r : game.world().FindObjectsOfType<Rigidbody>())
        if (r != body && !r->isKinematic())
            riders.push_back(r);
    ASSERT_FALSE(riders.empty());
    MyGamemanagermy* manager = MyGamemanagermy::_inst;
    ASSERT_NE(manager, nullptr);

    GetParam().hold(*manager, *hub);
    // The hold gets one frame to take effect before the first snapshot.
    game.RunFrames(1);
    const Snapshot before = Take(riders);
    // Frames go on running for three seconds while the game clock stands, so the comparisons below
    // ask for exact equality, not a tolerance.
    game.RunFor(3.0);
    const Snapshot held = Take(riders);
    EXPECT_EQ(held.raceTime, before.raceTime);
    EXPECT_EQ(held.standings, before.standings);
    for (std::size_t i = 0; i < riders.size(); ++i)
        EXPECT_EQ(Vector3::Distance(held.riders[i], before.riders[i]), 0.0f) << riders[i]->gameObject()->name;

    if (!GetParam().release)
        return;
    GetParam().release(*manager, *hub);
    game.RunFor(1.0);
    const Snapshot after = Take(riders);
    EXPECT_NEAR(after.raceTime - held.raceTime, 1.0, 0.05);
    // More than 5 m within the second means an average above 18 km/h, so a rider that merely
    // twitches does not pass.
    EXPECT_GT(Vector3::Distance(after.riders[0], held.riders[0]), 5.0f) << "metres: the riders ride on";
}

INSTANTIATE_TEST_SUITE_P(
    Holds, RaceHeld,
    ::testing::Values(
        HoldCase{"Pause", [](MyGamemanagermy& m, controlHub&) { m.PauseBtnClick(); },
                 [](MyGamemanagermy& m, controlHub&) { m.ButtonClickInGame("resume"); }},
        HoldCase{"ReviveOffer", [](MyGamemanagermy&, controlHub& h) { h.ShowVideoWatchPopUp(); },
                 [](MyGamemanagermy&, controlHub&) {
                     // The offer is answered by a message to the bike. If the bike were not found,
                     // the race would stay held and the clock check after the release would fail.
                     if (GameObject* bike = GameObject::Find("YOU"))
                         bike->SendMessage("AfterFallRespon");
                 }},
        HoldCase{"LevelFailed", [](MyGamemanagermy&, controlHub& h) { h.LevelFailed(); }, nullptr}),
    [](const ::testing::TestParamInfo<HoldCase>& p) { return std::string(p.param.name); });

} // namespace
