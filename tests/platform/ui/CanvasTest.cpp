/*
 * Checks the UI's layout arithmetic without running a frame: the canvas scale for a screen size,
 * the order of visible elements, the placement of nested rectangles and the cutting of a sliced
 * image. Each test first starts an EngineHarness, which must outlive the objects, and builds a
 * canvas and its elements through DefaultControls. It then changes their fields and asks for the
 * derived values, which follow the current fields and the screen size passed in.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>

TEST(Canvas, ScaleFactorFollowsTheMatchedSide)
{
    EngineHarness harness;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas", {1280.0f, 720.0f});
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width's ratio to the reference, 1 the height's, and values between blend
    // them as powers. At 1280 x 1440 the ratios are 1 and 2, so 0.5 gives the square root of 2,
    // where a plain average would give 1.5. A screen of no size gives 1, not 0.
    const Case cases[] = {
        {{1280, 720}, 0.0f, 1.0f},  {{2560, 1440}, 0.0f, 2.0f}, {{2560, 1440}, 1.0f, 2.0f},
        {{1280, 1440}, 0.0f, 1.0f}, {{1280, 1440}, 1.0f, 2.0f}, {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
        {{640, 720}, 0.0f, 0.5f},   {{0, 0}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // The width ratio is 2560 / 1280 = 2, and both sides are divided by it: 1600 / 2 = 800.
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_EQ(canvas->SizeOn({2560, 1600}), Vector2(1280.0f, 800.0f));
}

TEST(Canvas, ExpandKeepsTheWholeReferenceOnScreenAtAnyAspect)
{
    EngineHarness harness;
    // No scale mode is set here, so this tests what CreateCanvas gives by default.
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas", {1280.0f, 720.0f});
    struct Case {
        Vector2 screen;
        Vector2 size;  // canvas units
    };
    // The smaller of the two ratios wins. For 800 x 600 they are 0.625 and 0.833, so the size is
    // 1280 x 960; for 1200 x 500 the height's 0.694 is smaller and the width grows to 1728.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}},  {{2560, 1440}, {1280, 720}}, {{800, 600}, {1280, 960}},
        {{1200, 500}, {1728, 720}},  {{2560, 1080}, {1706.67f, 720}}, {{800, 480}, {1280, 768}},
    };
    for (const Case& c : cases) {
        const Vector2 size = canvas->SizeOn(c.screen);
        EXPECT_NEAR(size.x, c.size.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(size.y, c.size.y, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(size.x, 1280.0f - 0.01f);
        EXPECT_GE(size.y, 720.0f - 0.01f);
    }
}

TEST(Canvas, ElementsAreListedInHierarchyOrderWithoutHiddenSubtrees)
{
    EngineHarness harness;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Image* page = DefaultControls::CreatePanel("Page", canvas->transform());
    DefaultControls::CreateImage("A", page->transform(), {10, 10});
    Image* hidden = DefaultControls::CreatePanel("Hidden", canvas->transform());
    DefaultControls::CreateImage("UnderHidden", hidden->transform(), {10, 10});
    // A scale of zero hides the panel and all below it, though both objects stay active; Off is
    // left out for the other reason, being inactive.
    hidden->transform()->SetLocalScale(Vector3::zero());
    Image* off = DefaultControls::CreateImage("Off", canvas->transform(), {10, 10});
    off->gameObject()->SetActive(false);
    DefaultControls::CreateImage("B", canvas->transform(), {10, 10});

    std::vector<std::string> names;
    for (const Canvas::Element& e : canvas->CollectVisibleElements({1280, 720}))
        names.push_back(e.rectTransform->gameObject()->name);
    // A parent comes before its children and a subtree before the next sibling. B, created last,
    // shows that the walk goes on after the skipped ones.
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Page", "A", "B"}));
}

TEST(RectTransform, PlacesChildrenByAnchorsPivotScaleAndRotation)
{
    EngineHarness harness;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    RectTransform* panel = DefaultControls::CreateRect("Panel", canvas->transform(), {400, 200});
    // Anchors and pivot at the lower left put that corner of the panel at (100, 50) on the canvas,
    // so it reaches to (500, 250).
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    panel->SetAnchoredPosition({100, 50});
    RectTransform* corner = DefaultControls::CreateRect("Corner", panel, {20, 20});
    // Anchored and pivoted at the upper right, the child's far corner coincides with the panel's;
    // its near corner lies 20 units back on both axes.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});

    const Affine2D toCanvas = corner->localToCanvas();
    const Rect r = corner->rect();
    EXPECT_EQ(toCanvas.Apply(r.max()), Vector2(500.0f, 250.0f));
    EXPECT_EQ(toCanvas.Apply(r.min()), Vector2(480.0f, 230.0f));

    // Scale acts about the pivot: the panel's lower left corner stays, the far corner moves in.
    panel->SetLocalScale({0.5f, 0.5f, 1.0f});
    // The far corner was (400, 200) from the pivot; halved and added to (100, 50) it is (300,
    // 150).
    EXPECT_EQ(corner->localToCanvas().Apply(corner->rect().max()), Vector2(300.0f, 150.0f));

    // A quarter turn counter-clockwise about the panel's pivot.
    panel->SetLocalScale(Vector3::one());
    // The scale is reset first so that the turn acts alone. The offset (400, 200) becomes (-200,
    // 400), and with the pivot at (100, 50) the corner lands on (-100, 450).
    panel->SetLocalEulerAngles({0, 0, 90});
    const Vector2 p = corner->localToCanvas().Apply(corner->rect().max());
    EXPECT_NEAR(p.x, -100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 450.0f, 1e-3f);
}

TEST(Image, FillAmountIsClampedAndNativeSizeComesFromTheSprite)
{
    EngineHarness harness;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Image* bar = DefaultControls::CreateImage("Bar", canvas->transform(), {10, 10});
    bar->SetFillAmount(1.7f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    bar->SetFillAmount(-0.2f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    bar->sprite = Sprite{{"ui/bar", 0}, {256, 32}};
    bar->SetNativeSize();
    EXPECT_EQ(bar->rectTransform()->sizeDelta(), Vector2(256.0f, 32.0f));
}

// A sliced image keeps its corners at their size and stretches the rest; a rectangle smaller than
// two corners shrinks them so the parts never overlap; an image that is not sliced has no parts.
TEST(Image, SlicesKeepTheCornersAndCoverTheRectangle)
{
    EngineHarness harness;
    Canvas* canvas = DefaultControls::CreateCanvas("Canvas");
    Image* plate = DefaultControls::CreateImage("Plate", canvas->transform(), {10, 10});
    plate->sprite = Sprite{{"ui/panel", 0}, {64, 64}, 16};
    std::array<Image::Slice, 9> parts;
    // The sprite has a border, but that alone does not slice the image: the type decides.
    EXPECT_EQ(plate->Slices({0, 0, 200, 100}, parts), 0) << "a simple image";
    plate->type = Image::Type::Sliced;
    // The corner's side on the canvas is set apart from the sprite's border of 16 pixels, which
    // only decides the part of the picture it shows.
    plate->sliceSize = 20;
    struct Case {
        Rect rect;
        int count;
        float corner;  // the lower left part's side
    };
    // At width 40 the middle column has no width and is dropped, leaving 2 columns of 3 rows. At
    // width 30 the corners become 15 in both directions, so they stay square.
    const Case cases[] = {
        {{0, 0, 200, 100}, 9, 20},   // every part
        {{10, 5, 40, 100}, 6, 20},   // exactly two corners wide: no middle column
        {{0, 0, 30, 100}, 6, 15},    // narrower than two corners: they shrink to half the width
        {{0, 0, 0, 100}, 0, 0},      // nothing to cover
    };
    for (const Case& c : cases) {
        // The array is reused between cases, so only the first count entries belong to this one.
        const int count = plate->Slices(c.rect, parts);
        ASSERT_EQ(count, c.count) << c.rect.width;
        if (count == 0)
            continue;
        float area = 0.0f;
        const Image::Slice* lowerLeft = nullptr;
        const Image::Slice* upperRight = nullptr;
        for (int i = 0; i < count; ++i) {
            const Image::Slice& part = parts[static_cast<std::size_t>(i)];
            area += part.rect.width * part.rect.height;
            if (part.rect.x == c.rect.x && part.rect.y == c.rect.y)
                lowerLeft = &part;
            if (part.uv.x + part.uv.width == 1.0f && part.uv.y + part.uv.height == 1.0f)
                upperRight = &part;
        }
        // A gap would lower the sum and an overlap would raise it. For 200 x 100: corners 1600,
        // edges 6400 and 2400, middle 9600, together 20000.
        EXPECT_FLOAT_EQ(area, c.rect.width * c.rect.height) << c.rect.width;
        ASSERT_NE(lowerLeft, nullptr) << c.rect.width;
        EXPECT_EQ(lowerLeft->rect, (Rect{c.rect.x, c.rect.y, c.corner, c.corner})) << c.rect.width;
        EXPECT_EQ(lowerLeft->uv, (Rect{0, 0, 0.25f, 0.25f})) << "the picture's corner, 16 of 64 pixels";
        EXPECT_NE(upperRight, nullptr) << c.rect.width;
        // With six parts the first one must not be marked as the middle.
        EXPECT_EQ(parts[0].centre, c.count == 9) << "the middle comes first, when there is one";
    }
}
