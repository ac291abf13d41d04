// The trackers: projection on the centre line, switching segments, the respawn point and facing.

#include "tests/race/RaceLogicFixture.h"

#include "race/bike/AngleFindingmy.h"
#include "race/progress/WaypointsManager.h"

TEST_F(RaceLogicFixture, ReachingASegmentEndMovesToTheNextSegment)
{
    race.computerRiders = 0;
    OpenRace();
    Place(you, 9.95f);
    game.RunFrames(1);
    EXPECT_EQ(tracker->activeWaypointIndex, 1);
    EXPECT_EQ(tracker->tempDistanceToEndPoint, -1.0f);
    // Reported on the new segment at once: at its start, 10 m short of its end, not at it.
    ASSERT_EQ(ranking->players.size(), 1u);
    EXPECT_EQ(ranking->players[0].activeWaypointIndex, 1);
    EXPECT_NEAR(ranking->players[0].distanceToWaypoint, 10.0f, 1e-3f);
    // Within 0.1 of its segment's start but still ahead of that waypoint: it stays.
    Place(you, 10.05f);
    game.RunFrames(1);
    EXPECT_EQ(tracker->activeWaypointIndex, 1);
    // Really back on the previous segment: the previous segment again.
    Place(you, 9.5f);
    game.RunFrames(1);
    EXPECT_EQ(tracker->activeWaypointIndex, 0);
    // Never below the first segment.
    Place(you, -3.0f);
    game.RunFrames(3);
    EXPECT_EQ(tracker->activeWaypointIndex, 0);
}

TEST_F(RaceLogicFixture, TrackPointIsTheProjectionClampedToTheSegment)
{
    race.computerRiders = 0;
    OpenRace();
    you->transform()->SetPosition({4.0f, 1.0f, 6.0f});
    game.RunFrames(1);
    const GameObject* point = tracker->trackPoint.Get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name, "TrackPoint_YOU");
    EXPECT_EQ(point->transform()->position(), (Vector3{0.0f, 0.0f, 6.0f}));
    EXPECT_NEAR(tracker->distanceToEndPoint, 4.0f, 1e-4f);
    you->transform()->SetPosition({0.0f, 0.0f, -5.0f});
    game.RunFrames(1);
    EXPECT_EQ(point->transform()->position(), Vector3::zero());
}

TEST_F(RaceLogicFixture, IndexStopsAtTheLastWaypoint)
{
    race.computerRiders = 0;
    race.waypoints = 4;
    OpenRace();
    Place(you, 100.0f);
    game.RunFrames(10);
    EXPECT_EQ(tracker->activeWaypointIndex, 3);
}

TEST_F(RaceLogicFixture, PlayerTrackerKeepsTheRespawnPointAndFacing)
{
    race.computerRiders = 0;
    OpenRace();
    for (int frame = 0; frame < 5; ++frame) {
        Place(you, 35.0f);
        game.RunFrames(1);
    }
    ASSERT_EQ(tracker->activeWaypointIndex, 3);
    EXPECT_EQ(manager->myangelindex, 4);
    EXPECT_EQ(hub->ResponingPositin, (Vector3{0.0f, 0.0f, 30.0f}));
    const Transform* facing = hub->responTolookAt.Get();
    ASSERT_NE(facing, nullptr);
    EXPECT_EQ(facing->position(), (Vector3{0.0f, 0.0f, 40.0f}));
}

TEST_F(RaceLogicFixture, SwitchedOffWaypointsLeaveTheLine)
{
    race.computerRiders = 0;
    OpenRace();
    ASSERT_EQ(WaypointsManager::instance->waypoints.size(), 30u);
    WaypointsManager::instance->transform()->GetChild(3)->gameObject()->SetActive(false);
    game.RunFrames(1);
    EXPECT_EQ(WaypointsManager::instance->waypoints.size(), 29u);
}

TEST_F(RaceLogicFixture, DeactivatedRiderKeepsItsLastPlace)
{
    OpenRace();
    Place(riders[0], 60.0f);
    game.RunFrames(3);
    ASSERT_EQ(RankManager::playerFinalRank, 2);
    riders[0]->SetActive(false);
    game.RunFrames(3);
    EXPECT_EQ(RankManager::playerFinalRank, 2);
}

TEST_F(RaceLogicFixture, OnTheOutsideOfACornerTheIndexHoldsStill)
{
    race.computerRiders = 0;
    OpenRace();
    // A right-angle bend to the right at waypoint 1: on to +x from (0, 0, 10).
    Transform* line = GameObject::Find("WaypointsManager")->transform();
    for (int i = 2; i < line->childCount(); ++i)
        line->GetChild(i)->SetPosition({10.0f * static_cast<float>(i - 1), 0.0f, 10.0f});
    // Wide of the bend: past the end of the first segment and short of the start of the second.
    you->transform()->SetPosition({-1.0f, 0.0f, 11.0f});
    std::vector<int> seen;
    for (int frame = 0; frame < 10; ++frame) {
        game.RunFrames(1);
        seen.push_back(tracker->activeWaypointIndex);
    }
    EXPECT_EQ(seen, std::vector<int>(10, 1));
}
