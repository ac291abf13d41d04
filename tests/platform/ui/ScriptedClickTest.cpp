/*
 * Plays a text script against a small menu and checks which clicks by name get through. Buttons
 * hand their name to a Menu component, which records it and shows the hidden page when RaceBtn
 * arrives. The same click on Career is therefore refused before that and delivered after it, and
 * the driver's counters and the log must agree.
 */
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DefaultControls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A menu page in the way the game's menus work: buttons pass their name to one dispatcher, and
// pages are shown and hidden by their scale.
class Menu : public Component {
public:
    std::vector<std::string> actions;
    // Has to be set before RaceBtn is dispatched, which uses it without a check.
    Transform* modePage = nullptr;

    void ButtonName(const std::string& name)
    {
        actions.push_back(name);
        if (name == "RaceBtn")
            modePage->SetLocalScale(Vector3::one());
    }
};

} // namespace

TEST(ScriptedClick, ScriptFromTextClicksButtonsByName)
{
    EngineHarness harness;
    InputDriver driver(harness);
    Canvas* canvas = DefaultControls::CreateCanvas("MenuCanvas");
    auto* menu = canvas->gameObject()->AddComponent<Menu>();
    Button* race = DefaultControls::CreateButton("RaceBtn", canvas->transform(), "RACE", {240, 80});
    race->onClick.AddListener([menu] { menu->ButtonName("RaceBtn"); });
    auto* modePage = DefaultControls::CreatePanel("ModeSelection", canvas->transform())->transform();
    modePage->SetLocalScale(Vector3::zero());
    menu->modePage = modePage;
    Button* career = DefaultControls::CreateButton("Career", modePage, "CAREER", {240, 80});
    career->onClick.AddListener([menu] { menu->ButtonName("Career"); });

    // The order matters: the first Career click meets the hidden page, RaceBtn shows it, and the
    // second one succeeds after the wait.
    const auto parsed = InputScript::Parse("# the mode page is hidden at first\n"
                                           "click Career\n"
                                           "click RaceBtn\n"
                                           "wait 0.25\n"
                                           "click Career\n"
                                           "press Escape\n");
    ASSERT_TRUE(parsed) << parsed.error;
    LogCapture::Clear();
    // A refused click does not stop the script, so playing it still succeeds.
    ASSERT_TRUE(driver.Play(*parsed.script));

    // The refused click never reached the listener, so Career appears once.
    EXPECT_EQ(menu->actions, (std::vector<std::string>{"RaceBtn", "Career"}));
    EXPECT_EQ(driver.events().namedClicksDelivered(), 2);
    EXPECT_EQ(driver.events().namedClicksRefused(), 1);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "EventSystem: cannot click \"Career\": it is hidden (zero scale on \"ModeSelection\")."));
    // The script's last command has just pressed Escape, and the key still reads as down when Play
    // returns.
    EXPECT_TRUE(Input::GetKey(Input::backKey));

    // An unknown name gets a message of its own, distinct from that for a hidden button.
    EXPECT_FALSE(driver.Click("NoSuchButton"));
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error,
                                     "EventSystem: cannot click \"NoSuchButton\": there is no button, toggle or drop-down of that name."));
}
