/*
 * Opens a race in the game harness and checks the scene that results against the level's own JSON
 * file and the bike catalogue. The fixture starts the race and then reads the level data, so each
 * test can compare live scene objects with the figures they should come from. The tests cover the
 * scene's place in the build list, the waypoint line, the starting grid, the parts of the bike and
 * the fixed surroundings.
 */
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "scenes/race/LevelData.h"
#include "tests/race/BikeFixture.h"

#include <algorithm>

namespace {

class BikeRaceScene : public BikeFixture {
protected:
    void SetUp() override
    {
        OpenRace(5);
        // Read separately from the running scene, so the expected values don't come from the
        // objects under test. A failed read is a fatal failure here, and the test body is then not
        // run.
        const auto read = LevelData::Load(TILTRIDER_SOURCE_DIR "/assets/levels/Level01.json");
        ASSERT_TRUE(read);
        level = *read.value;
    }
    LevelData level;
};

TEST_F(BikeRaceScene, TheFirstCareerLevelIsBuildIndexThree)
{
    EXPECT_EQ(game.scenes().activeScene().name, "Level01");
    EXPECT_EQ(game.scenes().activeScene().buildIndex, 3);
    // Ties the name lookup and the constant to the literal 3 above, so moving the level in the
    // build list without the constant fails.
    EXPECT_EQ(*game.scenes().BuildIndexOf("Level01"), SceneCatalog::kFirstCareerScene);
}

TEST_F(BikeRaceScene, WaypointsRunAllLapsInDrivingOrderWithTwoMoreMarkers)
{
    Transform* waypoints = GameObject::Find("WaypointsManager")->transform();
    Transform* markers = GameObject::Find("RankingWayPoints")->transform();
    const int perLap = progress->pointsPerLap;
    ASSERT_GT(perLap, 10);
    // The race logic may carry the line on beyond the finish.
    EXPECT_GE(waypoints->childCount(), perLap * level.laps);
    EXPECT_EQ(markers->childCount(), waypoints->childCount() + 2);
    // Checks only pairs inside the raced laps; points beyond the finish are left out. The
    // tolerance is a fifth of the spacing: at 10 m, steps of 8 to 12 m pass.
    for (int i = 0; i + 1 < perLap * level.laps; ++i) {
        const float step = Vector3::Distance(waypoints->GetChild(i)->position(), waypoints->GetChild(i + 1)->position());
        EXPECT_NEAR(step, level.waypointSpacing, 0.2f * level.waypointSpacing) << i;
        // Only x and z must match, so a marker may sit at another height than its waypoint.
        Vector3 offset = markers->GetChild(i)->position() - waypoints->GetChild(i)->position();
        EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-4f);
    }
    // The first waypoint is the start line; the bike stands on the grid a few metres behind it.
    const Vector3 startLine = waypoints->GetChild(0)->position();
    const Vector3 along = (waypoints->GetChild(1)->position() - startLine).normalized();
    // Projects the bike's offset onto the driving direction and flips the sign: a bike 6 m short
    // of the line projects to -6 and gives 6. Sideways distance doesn't count.
    const float behind = -Vector3::Dot(you->transform()->position() - startLine, along);
    EXPECT_GT(behind, 2.0f);
    EXPECT_LT(behind, 4.0f * level.gridSpacing);
}

// The player starts in the pack: some computer riders on the grid ahead of it, some behind, and
// the slowest of them nearest the line.
TEST_F(BikeRaceScene, ThePlayerStartsInThePackNotOnPole)
{
    Transform* waypoints = GameObject::Find("WaypointsManager")->transform();
    const Vector3 startLine = waypoints->GetChild(0)->position();
    const Vector3 along = (waypoints->GetChild(1)->position() - startLine).normalized();
    // Signed distance past the start line along the first segment. Racers on the grid come out
    // negative, so the larger value is the one nearer the line.
    const auto ahead = [&](const GameObject* racer) { return Vector3::Dot(racer->transform()->position() - startLine, along); };
    int inFront = 0;
    int behind = 0;
    const GameObject* front = nullptr;
    for (const LevelRacer& racer : level.racers) {
        const GameObject* rider = GameObject::Find(racer.name);
        ASSERT_NE(rider, nullptr) << racer.name;
        (ahead(rider) > ahead(you) ? inFront : behind) += 1;
        if (!front || ahead(rider) > ahead(front))
            front = rider;
    }
    EXPECT_GT(inFront, 0);
    EXPECT_GT(behind, 0);
    // On equal top speeds this takes the first one listed, and that rider must then be the front
    // one.
    const auto slowest = std::min_element(level.racers.begin(), level.racers.end(), [](const LevelRacer& a, const LevelRacer& b) {
        return a.topSpeedKmh < b.topSpeedKmh;
    });
    EXPECT_EQ(front->name, slowest->name);
}

TEST_F(BikeRaceScene, TheBikeHasItsParts)
{
    EXPECT_EQ(you->tag, "myplayer");
    ASSERT_NE(bike5->coll_frontWheel, nullptr);
    EXPECT_EQ(bike5->coll_frontWheel->gameObject()->name, "coll_front_wheel");
    EXPECT_EQ(bike5->coll_rearWheel->gameObject()->name, "coll_rear_wheel");
    EXPECT_EQ(bike5->coll_frontWheel->transform()->GetChild(0), bike5->meshFrontWheel);
    EXPECT_EQ(bike5->coll_rearWheel->transform()->GetChild(0), bike5->meshRearWheel);
    EXPECT_EQ(bike5->CoM->localPosition(), (Vector3{0.0f, bike5->normalCoM, 0.0f}));
    EXPECT_EQ(body->centerOfMass(), bike5->CoM->localPosition());
    EXPECT_NE(bike5->rearPendulumn, nullptr);
    EXPECT_NE(bike5->steeringWheel, nullptr);
    EXPECT_NE(bike5->suspensionFront_down, nullptr);
    EXPECT_TRUE(bike5->objRidAnim->activeSelf());
    EXPECT_FALSE(bike5->objfallAnim->activeSelf());
    EXPECT_EQ(hub->currentbike, 5);
    EXPECT_TRUE(hub->ismobilecontrolsEnable);
    ASSERT_NE(GameObject::Find("YOU/Bikes"), nullptr);
    const Transform* bodies = GameObject::Find("YOU/Bikes")->transform();
    ASSERT_EQ(bodies->childCount(), 10);
    // Exactly one of the ten bodies may be active, the one whose child index equals the bike
    // number the fixture opened.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(bodies->GetChild(n)->gameObject()->activeSelf(), n == 5) << n;
    const BikeCatalogue catalogue = BikeCatalogue::LoadInstalled();
    const BikeModel& model = catalogue.Get(5);
    EXPECT_EQ(body->mass(), model.mass);
    EXPECT_EQ(bike5->coll_rearWheel->radius, model.wheelRadius);
}

TEST_F(BikeRaceScene, WallsRoadGroundCameraAndTheClosedFinish)
{
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("wall").size(), 2u);
    const GameObject* road = GameObject::Find("Road");
    ASSERT_NE(road, nullptr);
    const MeshCollider* surface = road->GetComponent<MeshCollider>();
    ASSERT_NE(surface, nullptr);
    EXPECT_GT(surface->triangleCount(), 100);
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->tag, "MainCamera");
    // The finish line is closed until the last half lap.
    EXPECT_EQ(GameObject::FindWithTag("FinishLine"), nullptr);
    // The lookup by tag finds nothing while the object is inactive, so it is reached through the
    // reference held by the race progress. Checking its tag shows that the empty lookup came from
    // the inactive state and not from a missing tag.
    const GameObject* finish = progress->finishLine.Get();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->tag, "FinishLine");
    EXPECT_FALSE(finish->activeSelf());
}

} // namespace
