#include "platform/render/BlobShadow.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Case {
    const char* name;
    RenderSettings::Shadows shadows;
    float casterHeight;  // metres above the ground
    bool expectShadow;
};

// A light grey floor with a collider, seen from above; a small body over its middle casts a blob
// (the sun straight above, so the blob lies right under it) and is not itself drawn.
class BlobShadowTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display";
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.frameRateCap = 0;
        std::string error;
        auto window = RenderSystem::Create(options, &error);
        if (!window)
            GTEST_SKIP() << "no window: " << error;
        renderer = &harness.engine().AddSubsystem(std::move(window));
        harness.engine().AddSubsystem(std::make_unique<PhysicsWorld>());
    }

    EngineHarness harness;
    RenderSystem* renderer = nullptr;
};

TEST_P(BlobShadowTest, DarkensTheGroundUnderACasterWhenAskedFor)
{
    const Case c = GetParam();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 12, 0});
    cameraObject->transform()->SetEulerAngles({90, 0, 0});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    Light* light = sun->AddComponent<Light>();
    light->ambientColor = Color::white();
    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fog = false;
    settings->shadows = c.shadows;

    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* floorLooks = GameObject::Create("FloorLooks");
    floorLooks->AddComponent<MeshFilter>(Mesh::Plane(40, 40));
    floorLooks->AddComponent<MeshRenderer>()->material.color = Color(0.8f, 0.8f, 0.8f);

    // The caster's own collider is in the way of its look down, and must be left out.
    GameObject* caster = GameObject::Create("Caster");
    caster->transform()->SetPosition({0, c.casterHeight, 0});
    caster->AddComponent<Rigidbody>()->SetIsKinematic(true);
    caster->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    BlobShadow* blob = caster->AddComponent<BlobShadow>();
    blob->size = {3, 3};
    blob->opacity = 0.8f;
    blob->fadeHeight = 4.0f;

    const auto path = harness.dataFolder() / "blob.png";
    harness.RunFrames(2);
    renderer->RequestScreenshot(path);
    harness.RunFrames(1);
    const auto shot = Texture2D::Load(path);
    ASSERT_NE(shot, nullptr);
    const float middle = shot->GetPixel(kWidth / 2, kHeight / 2).r;
    const float aside = shot->GetPixel(10, 10).r;
    if (c.expectShadow) {
        EXPECT_EQ(renderer->lastFrameStats().shadows, 1);
        EXPECT_LT(middle, aside - 0.2f) << "no dark blob under the caster";
    } else {
        EXPECT_EQ(renderer->lastFrameStats().shadows, 0);
        EXPECT_NEAR(middle, aside, 0.02f) << "the ground under the caster is darkened";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlobShadowTest,
                         testing::Values(Case{"OnTheGround", RenderSettings::Shadows::Blob, 0.6f, true},
                                         Case{"SettingOff", RenderSettings::Shadows::Off, 0.6f, false},
                                         Case{"HighAboveItsFade", RenderSettings::Shadows::Blob, 5.0f, false}),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

} // namespace
