/*
 * Drives the whole renderer through a real window and judges it by the pixels of its screenshots.
 * The fixture opens the window, hands it to the engine harness and offers helpers that build a
 * scene, run frames and load the picture of the last one. Each test sets up cameras, meshes or
 * canvas elements, captures, and compares colours at places worked out from the layout; some also
 * read the frame statistics. Pictures count rows from the bottom, and a canvas of 1280 x 720 units
 * fills the 640 x 360 window, so one unit is half a pixel. The splash test does without the
 * fixture, because it reads the window before a frame has run.
 */
#include "platform/window/RenderSystem.h"

#include "platform/core/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/TestWindow.h"
#include "tests/support/EngineHarness.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

namespace {

// Opens a small window on the display named by DISPLAY; every test here skips without one.
class WindowTest : public testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies can use `renderer`
        // without checking it for null.
        if (!HasDisplay())
            GTEST_SKIP() << "no display";
        WindowOptions options = TestWindowOptions(kWidth, kHeight);
        std::string error;
        auto window = RenderSystem::Create(options, &error);
        if (!window)
            GTEST_SKIP() << "no window: " << error;
        // The engine takes over the window; `renderer` merely points to it and is valid as long as
        // `harness` lives.
        renderer = &harness.engine().AddSubsystem(std::move(window));
    }

    // Renders `frames` frames and returns the last one as a picture (lower left first).
    std::shared_ptr<Texture2D> Capture(int frames = 2)
    {
        // A new name for each capture, so a picture that wasn't written can't be mistaken for one
        // from an earlier call.
        const auto path = harness.dataFolder() / ("frame" + std::to_string(++m_captures) + ".png");
        harness.RunFrames(frames - 1);
        // Requested just before the last frame: the request stays pending until a frame is
        // rendered, and that frame is the one in the picture. With `frames` = 1 no frame runs
        // beforehand, which lets a test look at the very first frame after a change.
        renderer->RequestScreenshot(path);
        EXPECT_EQ(renderer->screenshotState(), RenderSystem::ScreenshotState::Pending);
        harness.RunFrames(1);
        EXPECT_EQ(renderer->screenshotState(), RenderSystem::ScreenshotState::Written);
        return Texture2D::Load(path);
    }

    static GameObject* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 position)
    {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>(std::move(mesh));
        go->AddComponent<MeshRenderer>()->material.color = color;
        return go;
    }

    static Camera& AddCamera(Vector3 position, Vector3 eulerDegrees)
    {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(eulerDegrees);
        return *go->AddComponent<Camera>();
    }

    // Covers x0 to x1 - 1 and y0 to y1 - 1. The rectangle must hold at least one pixel, since the
    // sum is divided by their number.
    static Color Average(const Texture2D& t, int x0, int y0, int x1, int y1)
    {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const Color c = t.GetPixel(x, y);
                sum = Color{sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            }
        return sum * (1.0f / static_cast<float>(n));
    }

    // Sums the gaps in red, green and blue, so it runs from 0 to 3 for ordinary colours; alpha is
    // left out.
    static float Difference(Color a, Color b)
    {
        return Mathf::Abs(a.r - b.r) + Mathf::Abs(a.g - b.g) + Mathf::Abs(a.b - b.b);
    }

    EngineHarness harness;
    RenderSystem* renderer = nullptr;

private:
    int m_captures = 0;
};

TEST_F(WindowTest, SceneWithGroundBoxSkyAndTextComesOutOnTheScreenshot)
{
    // Three units up, ten back and tilted 10 degrees down, which puts the box in the middle, the
    // ground along the bottom and the sky in the upper corners.
    AddCamera({0, 3, -10}, {10, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject::Create("Settings")->AddComponent<RenderSettings>();
    AddMesh("Ground", Mesh::Plane(400, 400), Color(0.25f, 0.55f, 0.2f), Vector3::zero());
    AddMesh("Box", Mesh::Box({2, 2, 2}), Color(0.9f, 0.2f, 0.1f), {0, 1, 0});
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Text* label = DefaultControls::CreateText("Label", canvas->transform(), "TILTRIDER", {600, 100});
    label->fontSize = 80;
    label->bold = true;
    label->color = Color::white();
    label->alignment = Text::Alignment::MiddleCenter;
    auto* labelRect = static_cast<RectTransform*>(label->transform());
    labelRect->SetAnchoredPosition({0, 250});  // canvas units above the centre

    const auto shot = Capture(4);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), kWidth);
    ASSERT_EQ(shot->height(), kHeight);

    // The corner is used because the label takes up the middle of the sky.
    const Color sky = Average(*shot, 0, kHeight - 20, 60, kHeight);
    const Color ground = Average(*shot, 0, 0, kWidth, 20);
    EXPECT_GT(Difference(sky, ground), 0.3f) << "sky and ground look alike";
    EXPECT_GT(sky.b, sky.g * 0.9f) << "the sky is not blue-ish";
    EXPECT_GT(ground.g, ground.b) << "the ground is not green";
    // The red box stands in the middle of the view.
    const Color middle = Average(*shot, kWidth / 2 - 4, kHeight / 2 - 30, kWidth / 2 + 4, kHeight / 2 - 20);
    EXPECT_GT(middle.r, middle.g + 0.2f);
    // White text in the upper middle, over the sky: some pixels are near white.
    int white = 0;
    // The label's own rectangle: 250 units up is 125 pixels above row 180, so it is centred on row
    // 305, and its 600 x 100 units make 300 x 50 pixels, rows 280 to 329.
    for (int y = kHeight - 80; y < kHeight - 30; ++y)
        for (int x = kWidth / 2 - 150; x < kWidth / 2 + 150; ++x) {
            const Color c = shot->GetPixel(x, y);
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f ? 1 : 0;
        }
    EXPECT_GT(white, 200) << "no text drawn";
    EXPECT_GT(renderer->lastFrameStats().drawCalls, 3);
    // The label is the one element that draws; the canvas holding it doesn't count.
    EXPECT_EQ(renderer->lastFrameStats().uiElements, 1);
}

// Unlit vertex-coloured meshes (the clouds) take their vertex colour times the material's, the
// same on every face whatever the sun, and fade into the fog with distance.
TEST_F(WindowTest, UnlitVertexColouredMeshesShowTheirColourAndFadeIntoTheFog)
{
    AddCamera({0, 0, 0}, {0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({80, 0, 0});  // from above: the faces seen are in the dark
    sun->AddComponent<Light>();
    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fogColor = Color(0.9f, 0.1f, 0.1f);
    settings->fogStartDistance = 50.0f;
    settings->fogEndDistance = 100.0f;
    const Color vertexColour(0.2f, 0.6f, 0.8f);
    // Gives the vertices one colour each, all the same. The array is written directly, so
    // MarkChanged has to follow.
    const auto coloured = [&](float size) {
        auto mesh = Mesh::Box({size, size, size});
        mesh->colors.assign(mesh->vertices.size(), vertexColour);
        mesh->MarkChanged();
        return mesh;
    };
    // Both boxes have x / z = 0.3 in size, one to each side. The near one, at 10, is well short of
    // the fog's start at 50. The far one is 40 deep around 200, so its front at 180 is already
    // past the end at 100.
    const struct {
        float x, z, size;
        Color expected;
    } cases[] = {
        {-3.0f, 10.0f, 2.0f, Color(0.2f, 0.3f, 0.8f)},  // near: the colours only (green halved)
        {60.0f, 200.0f, 40.0f, settings->fogColor},     // beyond the fog's end: the fog's colour
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("Cloud");
        go->transform()->SetPosition({c.x, 0.0f, c.z});
        go->AddComponent<MeshFilter>(coloured(c.size));
        Material& material = go->AddComponent<MeshRenderer>()->material;
        material.color = Color(1.0f, 0.5f, 1.0f);
        material.unlit = true;
        material.vertexColors = true;
    }
    const auto shot = Capture(3);
    ASSERT_NE(shot, nullptr);
    for (const auto& c : cases) {
        // The box's middle on the screen: a 60 degree view by default, so tan(30) = 0.577.
        const float halfWidth = kHeight * 0.5f / 0.57735f;
        // Half the height over tan(30) is 311.8 pixels, the distance at which one pixel is one
        // unit wide. The near box gives 320 - 0.3 * 311.8, column 226, and the far one column 413.
        const int x = static_cast<int>(kWidth * 0.5f + c.x / c.z * halfWidth);
        const int y = kHeight / 2;
        const Color seen = Average(*shot, x - 2, y - 2, x + 2, y + 2);
        // The tolerance covers all three channels together and leaves room for rounding and a
        // trace of fog.
        EXPECT_LT(Difference(seen, c.expected), 0.06f)
            << "at " << x << "," << y << ": " << seen.r << " " << seen.g << " " << seen.b;
    }
}

// Checks fills by looking at pixels inside and outside the kept share, then brings back a page
// hidden by its scale. The page is created after the bar and covers the screen, so if zero scale
// failed to hide it, the earlier pixels would be red.
TEST_F(WindowTest, FilledImagesShowTheirShareAndZeroScaleHidesAPage)
{
    AddCamera(Vector3::zero(), Vector3::zero()).clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color::black();
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    // Large enough to fill the window, so shares of the bar are also shares of the screen.
    Image* bar = DefaultControls::CreateImage("Bar", canvas->transform(), {1280, 720}, Color::green());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    Image* hiddenPage = DefaultControls::CreatePanel("Page", canvas->transform(), Color::red());
    hiddenPage->transform()->SetLocalScale(Vector3::zero());

    auto shot = Capture();
    ASSERT_NE(shot, nullptr);
    // A quarter of 640 pixels is kept, columns 0 to 159: column 80 is inside and column 320
    // outside.
    EXPECT_EQ(shot->GetPixel(kWidth / 8, kHeight / 2), Color::green());
    EXPECT_EQ(shot->GetPixel(kWidth / 2, kHeight / 2), Color::black());

    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillOrigin = static_cast<int>(Image::Origin360::Top);
    bar->SetFillAmount(0.25f);  // clockwise from the top: the upper right quarter
    shot = Capture();
    ASSERT_NE(shot, nullptr);
    // Sampled in the middle of a screen quarter, away from the cut lines. The upper right one is
    // kept, while its neighbours to the left and below must show the background.
    EXPECT_EQ(shot->GetPixel(kWidth * 3 / 4, kHeight * 3 / 4), Color::green());
    EXPECT_EQ(shot->GetPixel(kWidth / 4, kHeight * 3 / 4), Color::black());
    EXPECT_EQ(shot->GetPixel(kWidth * 3 / 4, kHeight / 4), Color::black());

    hiddenPage->transform()->SetLocalScale(Vector3::one());
    shot = Capture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(kWidth / 2, kHeight / 2), Color::red());
}

TEST_F(WindowTest, FillsCutFromEachOrigin)
{
    AddCamera(Vector3::zero(), Vector3::zero()).clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color::black();
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Image* bar = DefaultControls::CreateImage("Bar", canvas->transform(), {1280, 720}, Color::green());
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.25f);
    // A quarter is kept from one edge, so the samples sit 1/8 and 3/8 of the way in, the same
    // distance either side of the cut. Origin 0 is left or bottom, origin 1 right or top. For the
    // horizontal fill from the right the cut is at column 480, with 560 inside and 400 outside.
    const struct {
        Image::FillMethod method;
        int origin;
        int inX, inY;    // a pixel inside the kept quarter
        int outX, outY;  // and one just past it
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, kWidth / 8, kHeight / 2, kWidth * 3 / 8, kHeight / 2},
        {Image::FillMethod::Horizontal, 1, kWidth * 7 / 8, kHeight / 2, kWidth * 5 / 8, kHeight / 2},
        {Image::FillMethod::Vertical, 0, kWidth / 2, kHeight / 8, kWidth / 2, kHeight * 3 / 8},
        {Image::FillMethod::Vertical, 1, kWidth / 2, kHeight * 7 / 8, kWidth / 2, kHeight * 5 / 8},
    };
    // The bar is reused and its fill amount stays at 0.25; method and origin are both set again
    // for each case, so none depends on the one before.
    for (const auto& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        const auto shot = Capture();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetPixel(c.inX, c.inY), Color::green()) << "origin " << c.origin;
        EXPECT_EQ(shot->GetPixel(c.outX, c.outY), Color::black()) << "origin " << c.origin;
    }
}

TEST_F(WindowTest, OnlyAnOpaquePageOverTheWholeScreenHidesThe3DView)
{
    AddCamera({0, 0, -5}, Vector3::zero()).clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color::black();
    // The front face is 2.5 units from the camera, where the view is about 2.9 units high, so a
    // box of 5 fills the picture from top to bottom.
    AddMesh("Box", Mesh::Box({5, 5, 5}), Color::red(), Vector3::zero());
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Image* page = DefaultControls::CreatePanel("Page", canvas->transform(), Color::blue());
    // A child of the page in its centre. It shows that leaving out the 3D view doesn't leave out
    // what lies on top of the page, and it shrinks with the page's scale.
    DefaultControls::CreateImage("Badge", page->transform(), {100, 100}, Color::green());
    const struct {
        const char* page;
        Color color;
        Vector3 scale;
        bool sceneDrawn;
    } cases[] = {
        {"opaque, whole screen", Color::blue(), Vector3::one(), false},
        {"see-through", Color(0, 0, 1, 0.5f), Vector3::one(), true},
        {"smaller than the screen", Color::blue(), Vector3(0.5f, 0.5f, 1.0f), true},
    };
    // Colour and scale are both set every time, since the see-through case would otherwise pass
    // its alpha on to the next.
    for (const auto& c : cases) {
        page->color = c.color;
        page->transform()->SetLocalScale(c.scale);
        const auto shot = Capture();
        ASSERT_NE(shot, nullptr);
        // The triangle count tells whether the scene was drawn at all, which pixels can't show
        // when an opaque page covers it.
        EXPECT_EQ(renderer->lastFrameStats().triangles > 0, c.sceneDrawn) << c.page;
        EXPECT_EQ(shot->GetPixel(kWidth / 2, kHeight / 2), Color::green()) << c.page << ": what is on the page shows";
        // On the box, above the half-size page.
        const Color beside = shot->GetPixel(kWidth / 2, kHeight / 2 + 120);
        if (c.sceneDrawn)
            EXPECT_GT(beside.r, 0.0f) << c.page << ": the box shows through or beside the page";
        else
            EXPECT_EQ(beside, Color::blue()) << c.page;
    }
}

TEST_F(WindowTest, SpritesComeFromFilesAndRawImagesFromRegisteredTextures)
{
    AddCamera(Vector3::zero(), Vector3::zero()).clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color::black();
    // A 2 x 1 picture: red on the left, blue on the right.
    Texture2D picture(2, 1);
    picture.SetPixel(0, 0, Color::red());
    picture.SetPixel(1, 0, Color::blue());
    const auto file = harness.dataFolder() / "halves.png";
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // The stream is a temporary that closes at the end of the statement, so the picture is
    // completely on disk before a frame asks for it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Image* image = DefaultControls::CreateImage("Picture", canvas->transform(), {640, 720});
    // The two ways to name a picture: a sprite gives a file path, while the raw image below gives
    // the id returned by RegisterTexture.
    image->sprite.texture.name = file.string();
    // Half the canvas wide and moved 320 units left, the image covers columns 0 to 319; the raw
    // image mirrors it on the right, 320 to 639.
    static_cast<RectTransform*>(image->transform())->SetAnchoredPosition({-320, 0});
    auto* raw = DefaultControls::CreateRect("Raw", canvas->transform(), {640, 720})->gameObject()->AddComponent<RawImage>();
    static_cast<RectTransform*>(raw->transform())->SetAnchoredPosition({320, 0});
    auto registered = std::make_shared<Texture2D>(1, 1);
    registered->SetPixel(0, 0, Color::green());
    raw->texture.id = renderer->RegisterTexture(registered);

    const auto shot = Capture();
    ASSERT_NE(shot, nullptr);
    // The two texels are centred on columns 80 and 240. Samples at 40 and 280 lie outside them,
    // away from the middle where filtering could mix red and blue.
    EXPECT_EQ(shot->GetPixel(kWidth / 16, kHeight / 2), Color::red());
    EXPECT_EQ(shot->GetPixel(kWidth * 7 / 16, kHeight / 2), Color::blue());
    EXPECT_EQ(shot->GetPixel(kWidth * 3 / 4, kHeight / 2), Color::green());
}

// Over an opaque page, frames that look the same as the last are copied and changed parts drawn
// again: a box that moves leaves nothing behind, a picture whose pixels change under the same
// id shows its new colour, and frames with no change still show everything.
TEST_F(WindowTest, AStillPageRedrawsOnlyWhatChangedAndLosesNothing)
{
    AddCamera(Vector3::zero(), Vector3::zero()).clearFlags = Camera::ClearFlags::SolidColor;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    DefaultControls::CreatePanel("Page", canvas->transform(), Color::black());
    Image* boxImage = DefaultControls::CreateImage("Box", canvas->transform(), {100, 100}, Color::green());
    auto* box = static_cast<RectTransform*>(boxImage->transform());
    box->SetAnchoredPosition({-400, 0});
    auto* raw = DefaultControls::CreateRect("Raw", canvas->transform(), {100, 100})->gameObject()->AddComponent<RawImage>();
    static_cast<RectTransform*>(raw->transform())->SetAnchoredPosition({400, 0});
    auto picture = std::make_shared<Texture2D>(1, 1);
    picture->SetPixel(0, 0, Color::red());
    picture->Apply();
    raw->texture.id = renderer->RegisterTexture(picture);
    // The elements sit 400 units either side of the centre, which is 200 pixels.
    const int leftX = kWidth / 2 - 200, middleX = kWidth / 2, rightX = kWidth / 2 + 200, y = kHeight / 2;

    // Several frames without a change, so the renderer has had the chance to start reusing the
    // last one before the box moves.
    auto shot = Capture(4);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(leftX, y), Color::green());
    EXPECT_EQ(shot->GetPixel(rightX, y), Color::red());

    box->SetAnchoredPosition({0, 0});
    // A single frame: the move has to be right in the first picture after it, both where the box
    // was and where it now is.
    shot = Capture(1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(leftX, y), Color::black()) << "where the box was";
    EXPECT_EQ(shot->GetPixel(middleX, y), Color::green()) << "where it is";
    EXPECT_EQ(shot->GetPixel(rightX, y), Color::red()) << "the picture, not drawn again";

    // The id in `raw` stays as it is, so nothing in the canvas layout tells of the change; the
    // picture's new content has to be noticed through Apply.
    picture->SetPixel(0, 0, Color::blue());
    picture->Apply();
    shot = Capture(1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(rightX, y), Color::blue());
    EXPECT_EQ(shot->GetPixel(middleX, y), Color::green());

    // Three more frames with nothing altered, the last of which must still hold the results of
    // both changes.
    shot = Capture(3);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(leftX, y), Color::black());
    EXPECT_EQ(shot->GetPixel(middleX, y), Color::green());
    EXPECT_EQ(shot->GetPixel(rightX, y), Color::blue());
}

TEST_F(WindowTest, AReadOutChangingEveryFrameKeepsFewOldTexts)
{
    AddCamera(Vector3::zero(), Vector3::zero()).clearFlags = Camera::ClearFlags::SolidColor;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Text* speed = DefaultControls::CreateText("Speed", canvas->transform(), "", {1000, 200});
    speed->fontSize = 120;
    DefaultControls::CreateText("Title", canvas->transform(), "TILTRIDER", {1000, 200});
    for (int frame = 0; frame < 150; ++frame) {
        // Gives a text not seen before in each frame, from "100000 km/h" to "100149 km/h", so a
        // cache that never dropped any would hold 150 read-outs.
        speed->text = std::to_string(100000 + frame) + " km/h";
        harness.RunFrames(1);
    }
    // About 120 KB each: a couple of megabytes of old read-outs at most, not all 150; the
    // title, shown all along, is still there.
    EXPECT_LT(renderer->lastFrameStats().textTextures, 30);
    // At least the current read-out and the title must be kept, as both are on the screen.
    EXPECT_GE(renderer->lastFrameStats().textTextures, 2);
}

// A failed write must end in the Failed state and an error naming the path, rather than stay
// pending. Capture isn't used because it expects the picture to be written.
TEST_F(WindowTest, ScreenshotIntoAMissingFolderFailsWithAnError)
{
    const auto path = harness.dataFolder() / "no" / "such" / "folder" / "shot.png";
    renderer->RequestScreenshot(path);
    harness.RunFrames(1);
    EXPECT_EQ(renderer->screenshotState(), RenderSystem::ScreenshotState::Failed);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Screenshot could not be written to " + path.string()));
}

// The splash is presented before Create returns, before the first frame: its background, and a
// box at its place (rows count from the bottom). It is read from the window's back buffer, which
// Mesa's software driver leaves as it was presented.
TEST(WindowSplash, IsShownAsSoonAsTheWindowHasItsContext)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    EngineHarness harness;
    WindowOptions options = TestWindowOptions(320, 180);
    options.splashBackground = Color::FromBytes(16, 22, 44);
    // Place and size are shares of the window, with the place measured from the top left: this box
    // covers the right half of the upper half.
    options.splashBoxes = {{0.5f, 0.0f, 0.5f, 0.5f, Color::FromBytes(255, 176, 32)}};
    std::string error;
    auto window = RenderSystem::Create(options, &error);
    if (!window)
        GTEST_SKIP() << "no window: " << error;
    // Reads one pixel straight from OpenGL, as a screenshot would need a frame to run. It relies
    // on the window's context still being current after Create.
    const auto pixel = [](int x, int y) {
        std::array<unsigned char, 4> rgba{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);  // the window's own buffers, not the renderer's
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    // Column 240 of 320 and row 135 of 180 from the bottom are three quarters across and one
    // quarter down from the top, the middle of the box.
    const auto box = pixel(240, 135);        // top right quarter
    const auto background = pixel(80, 45);   // bottom left
    EXPECT_EQ(box[0], 255);
    EXPECT_EQ(box[1], 176);
    EXPECT_EQ(box[2], 32);
    EXPECT_EQ(background[0], 16);
    EXPECT_EQ(background[1], 22);
    EXPECT_EQ(background[2], 44);
}

} // namespace
