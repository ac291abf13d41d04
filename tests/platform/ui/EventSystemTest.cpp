/*
 * Sends taps, drags, mouse presses and clicks by name at buttons and panels, and checks which
 * object receives them. The fixture's buttons count their clicks in one map keyed by name, so a
 * test can assert both who was clicked and who was not. Clicks by name go through the same driver
 * but report a refusal as a false result and a logged error with the reason. Input takes effect as
 * frames run, so tests that write the input state or append a script themselves must advance the
 * harness before looking at the outcome.
 */
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// A canvas at the reference resolution, so canvas units are screen pixels; the centre of the
// screen is (640, 360).
class EventSystemTest : public ::testing::Test {
protected:
    // Runs after the harness and the driver have been built, since members are initialised before
    // the body.
    EventSystemTest() { canvas = DefaultControls::CreateCanvas("Canvas"); }

    // A 200 x 100 button centred at `center` (pixels) that counts its clicks under its name.
    Button* AddButton(const std::string& name, Transform* parent, Vector2 center = {640, 360})
    {
        Button* b = DefaultControls::CreateButton(name, parent, name, {200, 100});
        auto* rt = static_cast<RectTransform*>(b->transform());
        // Anchoring to the parent's lower left makes the anchored position count from that corner,
        // which is what lets a test give the centre in pixels.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(center);
        // The entry in the map is made by the first click or lookup; a missing one reads as 0.
        b->onClick.AddListener([this, name] { ++clicks[name]; });
        return b;
    }

    void TapCenter() { driver.Tap(640, 360); }

    EngineHarness harness;
    InputDriver driver{harness};
    Canvas* canvas = nullptr;
    std::map<std::string, int> clicks;
};

} // namespace

TEST_F(EventSystemTest, ClickGoesToTheTopMostButton)
{
    // Both buttons sit at the same place, so only their order among the siblings decides: the
    // later one is on top.
    AddButton("Below", canvas->transform());
    AddButton("Above", canvas->transform());
    TapCenter();
    EXPECT_EQ(clicks["Above"], 1);
    EXPECT_EQ(clicks["Below"], 0);

    // Sorting order decides between canvases, whichever was made first.
    Canvas* popups = DefaultControls::CreateCanvas("Popups", {1280, 720}, 5);
    AddButton("OnPopupCanvas", popups->transform());
    // Made last but sorted at -1, this canvas would win if creation order counted.
    Canvas* lower = DefaultControls::CreateCanvas("Lower", {1280, 720}, -1);
    AddButton("OnLowerCanvas", lower->transform());
    TapCenter();
    EXPECT_EQ(clicks["OnPopupCanvas"], 1);
    EXPECT_EQ(clicks["Above"], 1);
    EXPECT_EQ(clicks["OnLowerCanvas"], 0);
}

TEST_F(EventSystemTest, HiddenOrInactiveButtonsNeverClickAndDoNotCover)
{
    // Each case hides the page or the button in its own way and gives the reason expected in the
    // log. The reason names the object with the zero scale when that is an ancestor, and leaves
    // the name out when it is the button itself.
    struct Case {
        const char* what;
        std::function<void(GameObject& page, GameObject& button)> hide;
        const char* refusal;
    };
    // One flat axis is enough to hide: the second case sets only y to zero.
    const Case cases[] = {
        {"page at scale zero", [](GameObject& page, GameObject&) { page.transform()->SetLocalScale(Vector3::zero()); },
         "it is hidden (zero scale on \"Page\")"},
        {"page flat in y", [](GameObject& page, GameObject&) { page.transform()->SetLocalScale({1, 0, 1}); },
         "it is hidden (zero scale on \"Page\")"},
        {"button at scale zero", [](GameObject&, GameObject& b) { b.transform()->SetLocalScale(Vector3::zero()); },
         "it is hidden (zero scale)"},
        {"page inactive", [](GameObject& page, GameObject&) { page.SetActive(false); }, "it is inactive"},
        {"button inactive", [](GameObject&, GameObject& b) { b.SetActive(false); }, "it is inactive"},
    };
    AddButton("Base", canvas->transform());
    for (const Case& c : cases) {
        Image* page = DefaultControls::CreatePanel("Page", canvas->transform());
        page->raycastTarget = false;  // only the button on it could cover Base
        Button* onPage = AddButton("OnPage", page->transform());
        c.hide(*page->gameObject(), *onPage->gameObject());
        // Base is clicked once in each case, so its count has to start again from zero.
        clicks.clear();
        TapCenter();
        EXPECT_EQ(clicks["OnPage"], 0) << c.what;
        EXPECT_EQ(clicks["Base"], 1) << c.what;

        // Several cases expect the same message; without clearing, one left by an earlier case
        // could satisfy the check.
        LogCapture::Clear();
        EXPECT_FALSE(driver.Click("OnPage")) << c.what;
        EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, std::string("EventSystem: cannot click \"OnPage\": ") + c.refusal + "."))
            << c.what;
        EXPECT_EQ(clicks["OnPage"], 0) << c.what;
        // The next case makes a new Page and OnPage, so the old ones are removed and a frame is
        // run before their names are used again.
        Component::Destroy(page->gameObject());
        harness.RunFrames(1);
    }
}

TEST_F(EventSystemTest, ShownPageCoversWhatIsBelowIt)
{
    AddButton("Base", canvas->transform());
    Image* page = DefaultControls::CreatePanel("Page", canvas->transform());
    page->transform()->SetLocalScale(Vector3::zero());
    TapCenter();
    EXPECT_EQ(clicks["Base"], 1);
    // The page was made after Base, so once it has a size again it lies on top.
    page->transform()->SetLocalScale(Vector3::one());
    TapCenter();
    EXPECT_EQ(clicks["Base"], 1);  // the page's backdrop caught the tap
}

TEST_F(EventSystemTest, ReleaseOffThePressedButtonDoesNotClick)
{
    AddButton("Left", canvas->transform(), {300, 360});
    AddButton("Right", canvas->transform(), {900, 360});
    // A click needs press and release on the same button; (640, 600) is outside both.
    driver.Drag({300, 360}, {640, 600}, 0.1f);  // off onto nothing
    driver.Drag({300, 360}, {900, 360}, 0.1f);  // onto another button
    EXPECT_EQ(clicks["Left"], 0);
    EXPECT_EQ(clicks["Right"], 0);

    // Left spans 200 to 400 in x and 310 to 410 in y, so both ends of this drag of about 89 pixels
    // lie on it.
    driver.Drag({260, 340}, {340, 380}, 0.1f);  // moved, but released on the same button
    EXPECT_EQ(clicks["Left"], 1);
}

TEST_F(EventSystemTest, MouseClickWorksLikeATap)
{
    AddButton("Play", canvas->transform());
    InputState& state = driver.state();
    state.mousePresent = true;
    state.mousePosition = {640, 360};
    // Press and release each get a frame of their own, so that the button is seen held down before
    // it goes up.
    state.SetMouseButton(0, true);
    harness.RunFrames(1);
    state.SetMouseButton(0, false);
    harness.RunFrames(1);
    EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(EventSystemTest, NonInteractableButtonDoesNotClickAndStillCovers)
{
    AddButton("Below", canvas->transform());
    Button* locked = AddButton("Locked", canvas->transform());
    locked->interactable = false;
    TapCenter();
    EXPECT_EQ(clicks["Locked"], 0);
    // The tap is swallowed by the locked button instead of falling through to the one below.
    EXPECT_EQ(clicks["Below"], 0);
    EXPECT_EQ(locked->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(locked->targetGraphic()->drawColor(), locked->colors.disabledColor);

    LogCapture::Clear();
    EXPECT_FALSE(driver.Click("Locked"));
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "EventSystem: cannot click \"Locked\": it is not interactable."));

    locked->interactable = true;
    TapCenter();
    EXPECT_EQ(clicks["Locked"], 1);
}

TEST_F(EventSystemTest, ButtonShowsPressedWhileHeld)
{
    Button* b = AddButton("Throttle", canvas->transform());
    // A drag that ends where it starts is a press held for half a second. Ten frames later it is
    // still held, as 0.1 s takes six frames.
    driver.script().Append(InputScript().Drag({640, 360}, {640, 360}, 0.5f));
    harness.RunFrames(10);
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(b->targetGraphic()->drawColor(), b->colors.pressedColor);
    // The click is counted on release, so the script has to run out first.
    harness.RunUntil([&] { return driver.script().finished(); });
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(clicks["Throttle"], 1);
}

TEST_F(EventSystemTest, HitAreaFollowsTheScaledCanvas)
{
    AddButton("Right", canvas->transform(), {840, 360});
    // Twice the reference size doubles the scale: the button's centre moves to (1680, 720) and it
    // covers 1480 to 1880 in x, which leaves (840, 360) outside.
    driver.state().screenWidth = 2560;
    driver.state().screenHeight = 1440;
    driver.Tap(840, 360);  // where the button would be unscaled
    EXPECT_EQ(clicks["Right"], 0);
    driver.Tap(1680, 720);
    EXPECT_EQ(clicks["Right"], 1);
    // A click by name needs no coordinates and so still works at the new scale.
    EXPECT_TRUE(driver.Click("Right"));
    EXPECT_EQ(clicks["Right"], 2);
}

TEST_F(EventSystemTest, DragEventsReachTheTriggerPastTheThreshold)
{
    Image* area = DefaultControls::CreatePanel("SwipeArea", canvas->transform());
    auto* trigger = area->gameObject()->AddComponent<EventTrigger>();
    int begins = 0, drags = 0, ends = 0, downs = 0, ups = 0;
    Vector2 dragged;
    trigger->pointerDown.AddListener([&](const PointerEventData&) { ++downs; });
    trigger->pointerUp.AddListener([&](const PointerEventData&) { ++ups; });
    trigger->beginDrag.AddListener([&](const PointerEventData&) { ++begins; });
    trigger->drag.AddListener([&](const PointerEventData& e) {
        ++drags;
        // Adding up the deltas shows that no part of the movement is lost, including the part that
        // began the drag.
        dragged += e.delta;
    });
    trigger->endDrag.AddListener([&](const PointerEventData& e) {
        ++ends;
        EXPECT_EQ(e.position, Vector2(1000.0f, 300.0f));
        // The press position stays where the pointer went down, however far the drag goes.
        EXPECT_EQ(e.pressPosition, Vector2(200.0f, 300.0f));
    });

    driver.Drag({200, 300}, {205, 300}, 0.1f);  // inside the threshold: a press, no drag
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    driver.Drag({200, 300}, {1000, 300}, 0.1f);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(drags, 6);  // one a frame over 0.1 s; the first move also began the drag
    // Six steps of 800 / 6 do not add up exactly in floats, hence the tolerance.
    EXPECT_NEAR(dragged.x, 800.0f, 1e-2f);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST_F(EventSystemTest, PointerOverUiIsReported)
{
    AddButton("Play", canvas->transform());
    // Each hold lasts about 12 frames. Frame 3 falls into the first, over the button, and frame 18
    // into the second, at (50, 50), where there is no UI to hit.
    driver.script().Append(InputScript().Drag({640, 360}, {640, 360}, 0.2f).Drag({50, 50}, {50, 50}, 0.2f));
    harness.RunFrames(3);
    EXPECT_TRUE(driver.events().IsPointerOverGameObject());
    harness.RunFrames(15);
    EXPECT_FALSE(driver.events().IsPointerOverGameObject());
}
