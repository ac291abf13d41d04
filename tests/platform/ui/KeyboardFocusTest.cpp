// The keyboard's focus: arrows to the nearest control in their direction, Tab in reading order,
// Return presses, the back key presses the top-most back button, covered and hidden controls are
// skipped, and a pop-up's closing gives the focus back.

#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A canvas at the reference resolution, so canvas units are screen pixels. A grid of buttons:
//
//   TopLeft     TopRight       (y 560)
//   MidLeft     MidRight       (y 360)
//        Bottom                (y 160)
class KeyboardFocus : public ::testing::Test {
protected:
    // The buttons are made in reading order, and a frame is run so that each test starts with the
    // grid in place and nothing focused.
    KeyboardFocus()
    {
        canvas = DefaultControls::CreateCanvas("Canvas");
        Add("TopLeft", {400, 560});
        Add("TopRight", {880, 560});
        Add("MidLeft", {400, 360});
        Add("MidRight", {880, 360});
        Add("Bottom", {640, 160});
        harness.RunFrames(1);
    }

    // Without a parent the button goes straight onto the canvas. As in the grid, the centre counts
    // from the parent's lower left corner.
    Button* Add(const std::string& name, Vector2 center, Transform* parent = nullptr)
    {
        Button* b = DefaultControls::CreateButton(name, parent ? parent : canvas->transform(), name, {200, 100});
        auto* rt = static_cast<RectTransform*>(b->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(center);
        b->onClick.AddListener([this, name] { ++clicks[name]; });
        return b;
    }

    // One complete key press: a frame with the key down, then one with it up. The second frame
    // makes the next press of the same key a new one and not a continued hold.
    void Key(KeyCode key)
    {
        driver.Hold(key);
        harness.RunFrames(1);
        driver.Release(key);
        harness.RunFrames(1);
    }

    // An empty string stands for no focus, so tests can compare names without checking for null.
    std::string Focused() const
    {
        const GameObject* go = EventSystem::current()->selectedGameObject();
        return go ? go->name : "";
    }

    EngineHarness harness;
    InputDriver driver{harness};
    Canvas* canvas = nullptr;
    std::map<std::string, int> clicks;
};

} // namespace

TEST_F(KeyboardFocus, ArrowsMoveToTheNearestControlInTheirDirection)
{
    EXPECT_EQ(Focused(), "");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "TopLeft") << "the first key brings the focus up on the first control";
    EXPECT_TRUE(clicks.empty());
    // Each step starts where the one before ended. A target need not be in line: Bottom is reached
    // diagonally from MidRight. Going up from Bottom at (640, 160), MidLeft and MidRight are both
    // 240 across and 200 up, which is the tie.
    const struct {
        KeyCode key;
        const char* to;
    } steps[] = {
        {KeyCode::RightArrow, "TopRight"}, {KeyCode::DownArrow, "MidRight"}, {KeyCode::DownArrow, "Bottom"},
        {KeyCode::DownArrow, "Bottom"},  // nothing further down: the focus stays
        {KeyCode::UpArrow, "MidLeft"},   // equally near on both sides: the first found
        {KeyCode::LeftArrow, "MidLeft"}, {KeyCode::UpArrow, "TopLeft"},
    };
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.to) << KeyCodeName(s.key);
    }
}

TEST_F(KeyboardFocus, TabGoesInReadingOrderAndShiftTabBack)
{
    // The first Tab only brings the focus up on TopLeft, so the loop expects TopRight next; after
    // Bottom the order wraps round to TopLeft.
    Key(KeyCode::Tab);
    for (const char* next : {"TopRight", "MidLeft", "MidRight", "Bottom", "TopLeft"}) {
        Key(KeyCode::Tab);
        EXPECT_EQ(Focused(), next);
    }
    // Shift stays down through both frames of the Tab press. Going back from TopLeft wraps to
    // Bottom.
    driver.Hold(KeyCode::LeftShift);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Bottom");
    driver.Release(KeyCode::LeftShift);
}

TEST_F(KeyboardFocus, ReturnPressesTheFocusedControlAndAPointerEndsKeyboardUse)
{
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["TopRight"], 1);
    // Entries appear only for clicked or looked-up names, so a size of 1 shows that no other
    // button was pressed.
    EXPECT_EQ(clicks.size(), 1u);
    // No button reaches (10, 10), so the focus is lost to the pointer itself and not to another
    // control.
    driver.Tap(10, 10);
    harness.RunFrames(1);
    EXPECT_EQ(Focused(), "");
}

TEST_F(KeyboardFocus, CoveredHiddenAndNonNavigableControlsAreSkipped)
{
    Add("Hidden", {640, 360})->transform()->SetLocalScale(Vector3::zero());
    Add("NotByKeys", {640, 460})->navigation = Selectable::Navigation::None;
    Button* off = Add("Disabled", {640, 260});
    off->interactable = false;
    // A pop-up's backdrop over the whole screen with one button of its own.
    Image* popup = DefaultControls::CreatePanel("Popup", canvas->transform());
    Add("OnPopup", {640, 360}, popup->transform());
    harness.RunFrames(1);
    // With a single control in reach, each further Tab wraps round to it.
    for (int i = 0; i < 4; ++i) {
        Key(KeyCode::Tab);
        EXPECT_EQ(Focused(), "OnPopup");
    }
}

TEST_F(KeyboardFocus, BackKeyPressesTheTopMostBackButtonAndTheFocusReturns)
{
    // At y 660 this button comes before the grid in reading order, so three Tabs pass PageBack and
    // TopLeft and end on TopRight.
    Add("PageBack", {100, 660})->backButton = true;
    for (int i = 0; i < 3; ++i)
        Key(KeyCode::Tab);
    ASSERT_EQ(Focused(), "TopRight");

    Image* popup = DefaultControls::CreatePanel("Popup", canvas->transform());
    // The listener keeps a handle instead of a raw pointer, and checks that the object is still
    // there before it hides it.
    Handle<GameObject> shown(popup->gameObject());
    Button* close = Add("PopupClose", {640, 300}, popup->transform());
    close->backButton = true;
    close->onClick.AddListener([shown] {
        if (GameObject* go = shown.Get())
            go->transform()->SetLocalScale(Vector3::zero());
    });
    harness.RunFrames(2);
    EXPECT_EQ(Focused(), "PopupClose") << "the pop-up's control takes the focus";

    // The back key runs the button's click listener, which scales the pop-up to zero; that is what
    // sets the focus free again.
    Key(KeyCode::Escape);
    EXPECT_EQ(clicks["PopupClose"], 1);
    EXPECT_EQ(clicks["PageBack"], 0) << "only the top-most back button";
    harness.RunFrames(1);
    EXPECT_EQ(Focused(), "TopRight") << "back where it was before the pop-up";

    // With the pop-up hidden, PageBack is the top-most back button left.
    Key(KeyCode::Escape);
    EXPECT_EQ(clicks["PageBack"], 1);
}
