// The chase camera: its field of view under throttle and brake, and its place behind the bike.

#include "race/camera/camSwitcher.h"
#include "race/control/controlHub.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RaceCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Open(SceneCatalog::kBaseScene);
        hub = GameObject::Create("gameScenario")->AddComponent<controlHub>();
        bike = GameObject::Create("YOU");
        bike->transform()->SetPosition({10.0f, 0.0f, 20.0f});
        GameObject* rig = GameObject::Create("Main Camera");
        camera = rig->AddComponent<Camera>();
        chase = rig->AddComponent<camSwitcher>();
        chase->cameraTarget = bike->transform();
        chase->backCamera = camera;
        game.RunFrames(1);
    }

    GameHarness game;
    controlHub* hub = nullptr;
    GameObject* bike = nullptr;
    Camera* camera = nullptr;
    camSwitcher* chase = nullptr;
};

} // namespace

TEST_F(RaceCamera, ThrottleWidensTheViewTo85AndReleaseBringsItBackTo60)
{
    hub->Vertical = 1.0f;
    game.RunFor(2.0);
    EXPECT_NEAR(camera->fieldOfView, 80.0f, 0.5f) << "20°/s wider, 10°/s drift back";
    game.RunFor(1.0);
    EXPECT_LE(camera->fieldOfView, camSwitcher::kMaxFieldOfView);
    EXPECT_GT(camera->fieldOfView, 84.5f);

    hub->Vertical = 0.0f;
    game.RunFor(3.0);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.5f);
}

TEST_F(RaceCamera, BrakingNeverTakesTheViewBelow50)
{
    hub->Vertical = -2.224f;
    for (int i = 0; i < 240; ++i) {
        game.RunFrames(1);
        ASSERT_GE(camera->fieldOfView, camSwitcher::kMinFieldOfView);
    }
    EXPECT_LT(camera->fieldOfView, 50.5f);
}

TEST_F(RaceCamera, SettlesTwiceDistBehindAndHeightAbove)
{
    bike->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    game.RunFor(6.0);
    const Vector3 at = chase->transform()->position();
    EXPECT_NEAR(at.x, 10.0f - 2.0f * chase->dist, 0.05f);
    EXPECT_NEAR(at.z, 20.0f, 0.05f);
    EXPECT_NEAR(at.y, chase->height, 0.05f);
    EXPECT_NEAR(chase->transform()->eulerAngles().x, chase->height * 10.0f, 0.05f);
}

// With the road given, the camera turns part of the way towards the road ahead: before a right
// hand bend it looks into the bend, on a straight it looks along the bike.
TEST_F(RaceCamera, LooksAlongTheRoadIntoTheBendAhead)
{
    // A road north from the bike, bending east 10 m ahead of it.
    std::vector<GameObject*> points;
    const Vector3 road[] = {{10, 0, 10}, {10, 0, 20}, {10, 0, 30}, {20, 0, 40}, {30, 0, 45}, {40, 0, 47}};
    for (const Vector3& p : road) {
        points.push_back(GameObject::Create("RoadPoint"));
        points.back()->transform()->SetPosition(p);
        chase->road.push_back(points.back()->transform());
    }
    chase->lookAheadMetres = 20.0f;
    chase->lookAheadShare = 0.5f;
    game.RunFor(4.0);
    const float yaw = chase->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 5.0f) << "turned into the bend";
    EXPECT_LT(yaw, 40.0f) << "but only part of the way";

    chase->lookAheadMetres = 0.0f;
    game.RunFor(4.0);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, chase->transform()->eulerAngles().y), 0.0f, 0.5f);
}

// The camera's roll follows the bike's lean a tenth as far, at once by default and eased when a
// roll rate is set.
TEST_F(RaceCamera, RollFollowsTheLeanEasedWhenARateIsSet)
{
    bike->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    game.RunFrames(1);
    EXPECT_NEAR(chase->currentTargetAngle, 3.0f, 1e-3f);

    bike->transform()->SetRotation(Quaternion::identity());
    chase->currentTargetAngle = 0.0f;
    chase->rollRate = 4.0f;
    bike->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 330.0f));
    game.RunFrames(1);
    EXPECT_LT(chase->currentTargetAngle, 0.0f);
    EXPECT_GT(chase->currentTargetAngle, -0.5f) << "one frame takes a fraction of the lean";
    game.RunFor(2.0);
    EXPECT_NEAR(chase->currentTargetAngle, -3.0f, 0.01f);
}

// A wall between the bike and the camera's place pulls the camera in front of it.
TEST_F(RaceCamera, StopsInFrontOfAWallBehindTheBike)
{
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = "wall";
    wall->transform()->SetPosition({10.0f, 1.0f, 14.0f});
    wall->AddComponent<BoxCollider>()->SetSize({20.0f, 10.0f, 0.2f});
    game.RunFor(3.0);
    EXPECT_NEAR(chase->transform()->position().z, 10.0f, 0.1f) << "without the pull-in the wall is ignored";

    chase->keepClearOfWalls = true;
    game.RunFrames(2);
    EXPECT_GT(chase->transform()->position().z, 14.1f);
    EXPECT_LT(chase->transform()->position().z, 20.0f);
}
