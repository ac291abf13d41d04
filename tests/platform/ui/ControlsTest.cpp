/*
 * Drives toggles, toggle groups and drop-downs through simulated taps and named clicks as well as
 * direct setter calls, and checks state, visible result and notifications together. Listeners
 * append each reported value to a vector, so a test sees both the order of changes and the absence
 * of a notification. The fixture supplies the engine, the input driver and one canvas that the
 * controls are placed on.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Members are built in declaration order: the harness first, then the driver that refers to it.
// The constructor's body makes the canvas last, once both exist.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() { canvas = DefaultControls::CreateCanvas("Canvas"); }

    // The vector is held by pointer in the listener, so it must live as long as the toggle can
    // still report changes. The y offset counts from the middle of the canvas.
    Toggle* AddToggle(const char* name, float y, std::vector<bool>* events)
    {
        Toggle* t = DefaultControls::CreateToggle(name, canvas->transform(), name, {300, 60});
        static_cast<RectTransform*>(t->transform())->SetAnchoredPosition({0, y});
        t->onValueChanged.AddListener([events](bool on) { events->push_back(on); });
        return t;
    }

    EngineHarness harness;
    InputDriver driver{harness};
    Canvas* canvas = nullptr;
};

} // namespace

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark)
{
    std::vector<bool> events;
    Toggle* sound = AddToggle("Sound", 0, &events);
    Graphic* check = sound->graphic.Get();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->enabled());

    // The toggle is 300 wide around x = 640, so it starts at 490 and the tap lands at 520.
    driver.Tap(640 - 150 + 30, 360);  // on the box at the toggle's left end
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(driver.Click("Sound"));
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    // The first call changes the state silently; the second finds it already on and so reports
    // nothing either.
    sound->SetIsOnWithoutNotify(true);
    sound->SetIsOn(true);
    EXPECT_EQ(events.size(), 2u);

    sound->interactable = false;
    EXPECT_FALSE(driver.Click("Sound"));
    EXPECT_TRUE(sound->isOn());
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn)
{
    std::vector<bool> first, second;
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = AddToggle("English", 100, &first);
    Toggle* b = AddToggle("French", -100, &second);
    // Switching on before joining means the group starts with one toggle on; the event this causes
    // is cleared below so that only the clicks are recorded.
    a->SetIsOn(true);
    a->SetGroup(group);
    b->SetGroup(group);
    first.clear();

    EXPECT_TRUE(driver.Click("French"));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});

    // Clicking the one that is on leaves it on.
    EXPECT_TRUE(driver.Click("French"));
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(second.size(), 1u);

    // With this set, a click on the toggle that is on may leave the group with none.
    group->allowSwitchOff = true;
    EXPECT_TRUE(driver.Click("French"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, DropdownChoosesFromItsListAndShowsTheCaption)
{
    Dropdown* language = DefaultControls::CreateDropdown("Language", canvas->transform(), {"English", "French", "German"}, {300, 60});
    std::vector<int> events;
    language->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    harness.RunFrames(1);
    Text* caption = language->captionText.Get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "English");

    EXPECT_TRUE(driver.Click("Language"));
    // The tap below needs the open list. The control is 60 high, so its lower edge is at 360 - 30
    // = 330; 40 more skips the first row and 20 reaches the middle of the second, at y = 270.
    ASSERT_TRUE(language->isExpanded());
    // The list opens below the drop-down: item 1 is the second row under its lower edge.
    driver.Tap(640, 360 - 30 - 40 - 20);
    EXPECT_EQ(language->value(), 1);
    EXPECT_EQ(caption->text, "French");
    EXPECT_FALSE(language->isExpanded());
    EXPECT_EQ(events, std::vector<int>{1});

    EXPECT_TRUE(driver.Click("Language"));
    // A row's object is named after its index and text, which lets it be clicked by name.
    EXPECT_TRUE(driver.Click("Item 2: German"));
    EXPECT_EQ(language->value(), 2);
    harness.RunFrames(1);
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);

    // Clicking the drop-down again closes the list unchanged.
    EXPECT_TRUE(driver.Click("Language"));
    EXPECT_TRUE(driver.Click("Language"));
    EXPECT_FALSE(language->isExpanded());
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
}

TEST_F(ControlsTest, DropdownValueIsClampedAndNotifiesOnlyOnChange)
{
    Dropdown* d = DefaultControls::CreateDropdown("Quality", canvas->transform(), {"Low", "High"}, {300, 60});
    std::vector<int> events;
    d->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    // With two options 7 is cut to 1 and -3 to 0, and each changes the value. Setting 1 again
    // changes nothing, so the events are 1 and 0.
    d->SetValue(7);
    EXPECT_EQ(d->value(), 1);
    d->SetValue(1);
    d->SetValue(-3);
    EXPECT_EQ(d->value(), 0);
    // The caption follows even a silent change.
    d->SetValueWithoutNotify(1);
    Text* caption = d->captionText.Get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "High");
    EXPECT_EQ(events, (std::vector<int>{1, 0}));
    // An empty list leaves the value at 0 and the caption blank.
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text, "");
}
