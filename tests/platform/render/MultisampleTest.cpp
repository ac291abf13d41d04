/*
 * Renders the same slanted white box twice, once with default settings and once with multisampling
 * asked for on software renderers, and counts the grey levels in the two screenshots. Smoothed
 * edges give shades between black and white; hard edges give just the two. Without a display, a
 * window or multisampling the test skips.
 */
#include "platform/window/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;

// A white box turned 30 degrees on black, seen head on: its slanted edges cross pixels part way.
// Returns the count of distinct grey levels along the middle rows, or -1 without a window.
int GreyLevelsOfASlantedEdge(bool msaaOnSoftware, int* samples)
{
    // Harness and window are local, so the two runs share no engine state and each window gets its
    // own sample setting.
    EngineHarness harness;
    WindowOptions options = TestWindowOptions(kWindowWidth, kWindowHeight);
    options.msaaOnSoftware = msaaOnSoftware;
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    // Returns before `samples` is written, so the caller's starting value of 0 stays.
    if (!window)
        return -1;
    RenderSystem& renderer = harness.engine().AddSubsystem(std::move(window));
    *samples = renderer.msaaSamples();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -6});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    // Fog, like lighting, could tint the box and add levels that have nothing to do with its
    // edges; that is also why the material is unlit.
    GameObject::Create("Settings")->AddComponent<RenderSettings>()->fog = false;
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetEulerAngles({0, 0, 30});
    box->AddComponent<MeshFilter>(Mesh::Box({2, 2, 2}));
    MeshRenderer* looks = box->AddComponent<MeshRenderer>();
    looks->material.color = Color::white();
    looks->material.unlit = true;
    const auto path = harness.dataFolder() / "edge.png";
    harness.RunFrames(1);
    renderer.RequestScreenshot(path);
    harness.RunFrames(1);
    const auto shot = Texture2D::Load(path);
    if (!shot)
        return 0;
    std::set<int> levels;
    // Forty rows around the middle, 100 to 139. Rounding to whole steps of 255 keeps tiny float
    // differences from counting as separate levels.
    for (int y = kWindowHeight / 2 - 20; y < kWindowHeight / 2 + 20; ++y)
        for (int x = 0; x < kWindowWidth; ++x)
            levels.insert(static_cast<int>(shot->GetPixel(x, y).r * 255.0f + 0.5f));
    return static_cast<int>(levels.size());
}

TEST(Multisampling, SmoothsEdgesWhereOfferedAndTheSoftwareRendererGoesWithoutByDefault)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    int plainSamples = 0;
    const int plain = GreyLevelsOfASlantedEdge(false, &plainSamples);
    if (plain < 0)
        GTEST_SKIP() << "no window";
    int asked = 0;
    const int smoothed = GreyLevelsOfASlantedEdge(true, &asked);
    // Also reached when the second window fails to open, as `asked` is then still 0.
    if (asked == 0)
        GTEST_SKIP() << "the driver offers no multisampling";
    EXPECT_GT(asked, 1);
    // Multisampled edges resolve to in-between greys; without it, only black and white.
    EXPECT_GE(smoothed, 3);
    // The default run may be multisampled too when the driver isn't a software one, so two levels
    // are demanded only if it reported no samples.
    if (plainSamples == 0) {
        EXPECT_LE(plain, 2);
    }
}

} // namespace
