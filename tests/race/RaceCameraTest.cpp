// The chase camera: its field of view under throttle and brake, and its place behind the bike.

#include "race/camSwitcher.h"
#include "race/controlHub.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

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
