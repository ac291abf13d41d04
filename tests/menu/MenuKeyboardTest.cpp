// The menu played with the keyboard alone: the focus walks to a control with Tab, Return presses
// it, the back key goes back a page, all the way from the home page into a career race.

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/EventSystem.h"
#include "tests/menu/MenuFixture.h"

namespace {

class MenuKeyboard : public MenuFixture {
protected:
    void Key(KeyCode key)
    {
        input.Hold(key);
        game.RunFrames(1);
        input.Release(key);
        game.RunFrames(1);
    }
    // Tabs (after letting the page's entry settle) until the named control has the focus.
    bool FocusOn(const std::string& name)
    {
        game.RunFor(kSettleSeconds);
        for (int i = 0; i < 40; ++i) {
            const GameObject* focused = EventSystem::current()->selectedGameObject();
            if (focused && focused->name == name)
                return true;
            Key(KeyCode::Tab);
        }
        return false;
    }
    bool Press(const std::string& name)
    {
        if (!FocusOn(name))
            return false;
        Key(KeyCode::Return);
        return true;
    }
};

} // namespace

TEST_F(MenuKeyboard, FromTheHomePageIntoACareerRaceAndBack)
{
    ASSERT_TRUE(Press("RaceBtn"));
    EXPECT_TRUE(Shown(menu().ModeSelection));
    ASSERT_TRUE(Press("Career"));
    EXPECT_TRUE(Shown(menu().levelspage));
    ASSERT_TRUE(Press("0"));
    EXPECT_TRUE(Shown(menu().mapPage));
    ASSERT_TRUE(Press("BikeSelection"));
    EXPECT_TRUE(Shown(menu().bikeSelectionPage));

    // The back key leaves the garage for the map page, and the focus comes along.
    game.RunFor(kSettleSeconds);
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown(menu().mapPage));
    EXPECT_FALSE(Shown(menu().bikeSelectionPage));

    ASSERT_TRUE(Press("BikeSelection"));
    ASSERT_TRUE(Press("btn_raceStart"));
    EXPECT_EQ(LoadedRaceScene(), SceneCatalog::kFirstCareerScene);
}

TEST_F(MenuKeyboard, TheBackKeyClosesPopupsAndAsksBeforeQuitting)
{
    ASSERT_TRUE(Press("Btn_Store"));
    ASSERT_TRUE(Shown(menu().store));
    game.RunFor(kSettleSeconds);
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown(menu().store));

    // On the home page the back key is the device's: offline, the exit dialog asks.
    game.RunFor(kSettleSeconds);
    Key(KeyCode::Escape);
    const GameObject* dialog = GameObject::Find("Native_Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->activeInHierarchy()) << "the home page's back asks whether to quit";
    EXPECT_FALSE(Shown(menu().ExitPage));
    Key(KeyCode::Escape);
    EXPECT_FALSE(dialog->activeInHierarchy()) << "and the back key again says no";
    EXPECT_FALSE(Application::isQuitting());
}

// Every page the home page opens goes back to it with the back key, as its BACK button does;
// none of them asks whether to quit the game.
TEST_F(MenuKeyboard, TheBackKeyLeavesEveryPageOfTheHomePageForTheHomePage)
{
    const struct {
        const char* button;
        GameObject* MenuManagermy::*page;
    } pages[] = {
        {"RaceBtn", &MenuManagermy::ModeSelection},
        {"HomeToBikeSelection", &MenuManagermy::bikeSelectionPage},
        {"Btn_Replays", &MenuManagermy::replaysPage},
    };
    for (const auto& entry : pages) {
        ASSERT_TRUE(Press(entry.button)) << entry.button;
        ASSERT_TRUE(Shown(menu().*entry.page)) << entry.button;
        game.RunFor(kSettleSeconds);
        Key(KeyCode::Escape);
        EXPECT_FALSE(Shown(menu().*entry.page)) << entry.button;
        EXPECT_TRUE(Shown(menu().homePage)) << entry.button;
        const GameObject* dialog = GameObject::Find("Native_Dialog");
        EXPECT_FALSE(dialog && dialog->activeInHierarchy()) << entry.button << " asked whether to quit";
    }
}
