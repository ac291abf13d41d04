/*
 * Renders small scenes in a real window and reads pixels back from a screenshot to see whether a
 * caster darkens the ground. The first half checks the blob drawn under a caster, over a table of
 * settings and heights; the second renders one scene with the shadow map and again with shadows
 * off. Both compare a spot that should be shaded with a spot of the same floor that should not,
 * and check the renderer's shadow count. They share one order: add the RenderSystem, build the
 * scene, run two frames, request the screenshot, run one more frame, then load the picture.
 * Without a display or a window they skip.
 */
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
#include "platform/render/Texture2D.h"
#include "platform/window/RenderSystem.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sampled pixels are placed partly by fixed offsets from the middle of this picture, so
// another size would move them to other spots on the floor.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The name becomes part of the test's name, so it must be unique and hold no spaces. The height is
// that of the caster's centre: at 0.6 the underside of its 1 m box is 0.1 m above the floor.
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
    // A skip here also keeps the test body from running, so the body can use renderer without a
    // null check.
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "no display";
        WindowOptions options = TestWindowOptions(kWidth, kHeight);
        std::string error;
        auto window = RenderSystem::Create(options, &error);
        if (!window)
            GTEST_SKIP() << "no window: " << error;
        // The engine takes over the window; renderer only points at it and must not outlive the
        // harness.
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
    // Straight above the origin and looking straight down, so the middle pixel shows the ground
    // right under the caster. The caster has no MeshRenderer and cannot cover it.
    cameraObject->transform()->SetPosition({0, 12, 0});
    cameraObject->transform()->SetEulerAngles({90, 0, 0});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    Light* light = sun->AddComponent<Light>();
    // Even light and no fog give both sampled pixels the same brightness to start with, which the
    // cases without a shadow rely on.
    light->ambientColor = Color::white();
    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fog = false;
    settings->shadows = c.shadows;

    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 m thick, so a centre at -0.5 puts its top at y = 0. The drawn plane is a
    // separate object left at the origin, so it isn't lowered along with the collider.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* floorLooks = GameObject::Create("FloorLooks");
    floorLooks->AddComponent<MeshFilter>(Mesh::Plane(40, 40));
    floorLooks->AddComponent<MeshRenderer>()->material.color = Color(0.8f, 0.8f, 0.8f);

    // The caster's own collider is in the way of its look down, and must be left out.
    GameObject* caster = GameObject::Create("Caster");
    caster->transform()->SetPosition({0, c.casterHeight, 0});
    // Kinematic, so the caster stays at its height instead of falling during the frames below.
    caster->AddComponent<Rigidbody>()->SetIsKinematic(true);
    caster->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    BlobShadow* blob = caster->AddComponent<BlobShadow>();
    blob->size = {3, 3};
    blob->opacity = 0.8f;
    // Even measured from the underside of its box, the caster at 5.0 is 4.5 m up, beyond this
    // height, while the one at 0.6 is well within it.
    blob->fadeHeight = 4.0f;

    const auto path = harness.dataFolder() / "blob.png";
    // A frame has to run between the request and the load, or there is no picture to read yet.
    harness.RunFrames(2);
    renderer->RequestScreenshot(path);
    harness.RunFrames(1);
    const auto shot = Texture2D::Load(path);
    ASSERT_NE(shot, nullptr);
    // The floor is grey, so the red channel alone gives its brightness. The second pixel is near a
    // corner of the picture, away from the 3 m blob in the middle.
    const float middle = shot->GetPixel(kWidth / 2, kHeight / 2).r;
    const float aside = shot->GetPixel(10, 10).r;
    if (c.expectShadow) {
        EXPECT_EQ(renderer->lastFrameStats().shadows, 1);
        EXPECT_LT(middle, aside - 0.2f) << "no dark blob under the caster";
    } else {
        // The count shows that no shadow was drawn at all, not merely one too faint for the pixels
        // to tell.
        EXPECT_EQ(renderer->lastFrameStats().shadows, 0);
        EXPECT_NEAR(middle, aside, 0.02f) << "the ground under the caster is darkened";
    }
}

// The second and third cases each change one thing from the first, the setting or the height, so a
// failure points to that one condition.
INSTANTIATE_TEST_SUITE_P(Cases, BlobShadowTest,
                         testing::Values(Case{"OnTheGround", RenderSettings::Shadows::Blob, 0.6f, true},
                                         Case{"SettingOff", RenderSettings::Shadows::Off, 0.6f, false},
                                         Case{"HighAboveItsFade", RenderSettings::Shadows::Blob, 5.0f, false}),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

} // namespace

namespace {

// A box on a lit floor with the sun from the side, seen from above at a slant: with the shadow map the
// floor beside the box, away from the sun, darkens; without it, it is as bright as elsewhere.
float ShadeBesideABox(EngineHarness& harness, RenderSystem& renderer, RenderSettings::Shadows shadows)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 10, -12});
    // From 10 m up and 12 m back, a 40 degree pitch meets the floor at about z = -0.1, almost at
    // the origin where the box stands.
    cameraObject->transform()->SetEulerAngles({40, 0, 0});  // the box in the middle of the view
    cameraObject->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    // At 45 degrees a shadow is as long as its caster is tall: the 2 m box shades the floor from
    // its side at x = 1 to about x = 3.
    sun->transform()->SetEulerAngles({45, 90, 0});  // shining towards +x, downwards
    // Low ambient light keeps the shaded floor dark, so the gap to the sunlit floor is wide.
    sun->AddComponent<Light>()->ambientColor = Color(0.2f, 0.2f, 0.2f);
    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fog = false;
    settings->shadows = shadows;
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>(Mesh::Plane(30, 30));
    floor->AddComponent<MeshRenderer>()->material.color = Color::white();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 1, 0});
    box->AddComponent<MeshFilter>(Mesh::Box({2, 2, 2}));
    box->AddComponent<MeshRenderer>()->material.color = Color(0.9f, 0.2f, 0.1f);
    const auto path = harness.dataFolder() / "map.png";
    harness.RunFrames(2);
    renderer.RequestScreenshot(path);
    harness.RunFrames(1);
    const auto shot = Texture2D::Load(path);
    // -1 fails both of the caller's checks, above 0.3 with the map and within 0.02 of zero without
    // it, so an unreadable picture cannot pass as a result.
    if (!shot)
        return -1.0f;
    // The floor just past the box's +x side, against the same floor nearer the camera on the left.
    const float beside = shot->GetPixel(kWidth / 2 + 34, kHeight / 2).r;
    const float away = shot->GetPixel(kWidth / 2 - 100, kHeight / 2 - 60).r;
    // Positive when the floor beside the box is the darker one.
    return away - beside;
}

TEST(ShadowMap, DarkensTheGroundOnTheFarSideOfACasterFromTheSun)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    // Each setting gets its own engine and window, since the helper builds the whole scene anew,
    // camera and sun included. The pass with shadows off shows that the difference comes from the
    // map and not from the lighting or the choice of pixels.
    for (const auto shadows : {RenderSettings::Shadows::Map, RenderSettings::Shadows::Off}) {
        EngineHarness harness;
        WindowOptions options = TestWindowOptions(kWidth, kHeight);
        std::string error;
        auto window = RenderSystem::Create(options, &error);
        // Skipping returns from the whole test, so the remaining setting is not tried either.
        if (!window)
            GTEST_SKIP() << "no window: " << error;
        RenderSystem& renderer = harness.engine().AddSubsystem(std::move(window));
        const float darker = ShadeBesideABox(harness, renderer, shadows);
        if (shadows == RenderSettings::Shadows::Map) {
            EXPECT_GT(darker, 0.3f) << "no shadow beside the box";
            // The floor has a MeshRenderer as well as the box, yet the expected count is 1.
            EXPECT_EQ(renderer.lastFrameStats().shadows, 1) << "casters drawn into the map";
        } else {
            EXPECT_NEAR(darker, 0.0f, 0.02f);
        }
    }
}

} // namespace
