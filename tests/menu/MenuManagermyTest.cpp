/*
 * Follows the menu from its entry state through the pages and the garage to the loaded race scene,
 * and also checks the sound switch, the free-coins reward and the number formatter. The navigation
 * tests share the static FromToBikeSelectionis, which outlives a reload of the menu and tells it
 * which page to open and where the garage's back button leads. The fixture resets it before and
 * after each test. ButtonName dispatches an action at once, while Click first lets the page
 * animations finish. The GroupedNumber test needs no scene.
 */
#include "game/GroupedNumber.h"
#include "game/SoundManager.h"
#include "menu/MenuManagermy.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menu/MenuFixture.h"

namespace {

using State = CurrentStateInMenu;

class MenuNavigation : public MenuFixture {};

// The state is set before Reopen because the menu acts on it as it starts. Opening the menu does
// not use the value up, so it must read the same afterwards.
TEST_F(MenuNavigation, EntryStateChoosesTheFirstPageAndKeepsItsValue)
{
    struct Case {
        State entry;
        bool home, modes, map;  // the map page: the track page of the chosen career level
        bool clicked;  // the dispatch at start plays the button click
    };
    const Case cases[] = {
        {State::None, true, false, false, false},
        {State::lvlfinistoquickrace, false, true, false, true},
        {State::lvlFinishtoNext, false, false, true, true},
    };
    for (const Case& c : cases) {
        MenuManagermy::FromToBikeSelectionis = c.entry;
        Reopen();
        EXPECT_EQ(Shown(menu().homePage), c.home) << static_cast<int>(c.entry);
        EXPECT_EQ(Shown(menu().ModeSelection), c.modes) << static_cast<int>(c.entry);
        EXPECT_EQ(Shown(menu().mapPage), c.map) << static_cast<int>(c.entry);
        EXPECT_FALSE(Shown(menu().levelspage)) << static_cast<int>(c.entry);
        // Reopen has run only two frames since the scene came up, so a click played at the start
        // is still sounding. Running more frames before this line could let it end.
        EXPECT_EQ(SoundManager::Instance()->sound_audio_source->isPlaying(), c.clicked) << static_cast<int>(c.entry);
        EXPECT_EQ(MenuManagermy::FromToBikeSelectionis, c.entry);
    }
}

TEST_F(MenuNavigation, RideLoadsTheSceneOfTheModeAndRemembersTheBike)
{
    // Fifteen unlocked levels are needed to open row 14, the last one clicked below. Bikes 0 and 2
    // are owned, bike 1 is not.
    SetRecord(0, 15, {}, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    Reopen();
    struct Case {
        const char* name;
        std::vector<const char*> path;  // clicks from the home page to the garage
        int scene;
    };
    // A career row loads build index row + 3: row 4 gives 7 and row 14 gives 17. Quick race and
    // free ride take the two indices after the last career scene.
    const Case cases[] = {
        {"quick race", {"RaceBtn", "quickRace"}, 18},
        {"free ride", {"RaceBtn", "Freeride"}, 19},
        {"career level 4", {"RaceBtn", "Career", "4", "BikeSelection"}, 7},
        {"career level 14", {"RaceBtn", "Career", "14", "BikeSelection"}, 17},
    };
    for (const Case& c : cases) {
        // The case before stored bike 2, so without this reset the check for bike 2 below could
        // pass on the old value. The reopening then leaves the race stub that case ended in.
        record().selectedbike = 0;
        Reopen();
        for (const char* button : c.path)
            ASSERT_TRUE(Click(button)) << c.name << ": " << button;
        // Two steps from bike 0 pass over the unowned bike 1 and stop at bike 2.
        ASSERT_TRUE(Click("Nextbike"));
        ASSERT_TRUE(Click("Nextbike"));
        ASSERT_TRUE(Click("btn_raceStart")) << c.name;
        EXPECT_EQ(MenuManagermy::FromToBikeSelectionis, State::None) << c.name;
        EXPECT_EQ(record().selectedbike, 2) << c.name;
        EXPECT_EQ(LoadedRaceScene(), c.scene) << c.name;
    }
}

TEST_F(MenuNavigation, BackFromTheGarageReturnsWhereItWasOpened)
{
    struct Case {
        const char* entry;  // dispatched to open the garage
        State before;       // entry state set before, for the returns from a race
        const char* page;
    };
    const Case cases[] = {
        {"HomeToBikeSelection", State::None, "home"},     {"ModesToBikeSelection", State::None, "modes"},
        {"LevelsToBikeSelection", State::None, "levels"}, {"MapsToBikeSelection", State::None, "map"},
        {"quickRace", State::None, "modes"},              {"Freeride", State::None, "modes"},
        {"BikeSelection", State::None, "map"},            {"BikeSelection", State::lvlFinishtoNext, "map"},
    };
    for (const Case& c : cases) {
        Reopen();
        MenuManagermy& m = menu();
        // With all four pages hidden first, a page seen after the back button was brought up by it
        // and not left over.
        for (GameObject* page : {m.homePage, m.ModeSelection, m.levelspage, m.mapPage})
            MenuManagermy::SetScaleZero(page);
        // Set after Reopen on purpose: set earlier, lvlFinishtoNext would make the menu open the
        // map page as it starts.
        MenuManagermy::FromToBikeSelectionis = c.before;
        m.ButtonName(c.entry);
        ASSERT_TRUE(Shown(m.bikeSelectionPage)) << c.entry;
        ASSERT_TRUE(Click("BikeSelectToBack")) << c.entry;
        const std::string page = c.page;
        GameObject* expected = page == "home" ? m.homePage : page == "modes" ? m.ModeSelection
                             : page == "levels" ? m.levelspage : m.mapPage;
        EXPECT_TRUE(Shown(expected)) << c.entry;
        EXPECT_FALSE(Shown(m.bikeSelectionPage)) << c.entry;
        EXPECT_FALSE(m.gargeActive) << c.entry;
        // Back also clears the state, so the next visit to the garage does not inherit this one's
        // return page.
        EXPECT_EQ(MenuManagermy::FromToBikeSelectionis, State::None) << c.entry;
    }
}

TEST_F(MenuNavigation, BackToTheModesOrTheMapRunsThatPagesEntry)
{
    menu().ButtonName("quickRace");
    ASSERT_TRUE(Click("BikeSelectToBack"));
    GameObject* career = GameObject::Find("Career");
    ASSERT_NE(career, nullptr);
    // Click waits before it presses, not after, so this reads the button at the very start of its
    // entry animation. The two seconds that follow outlast the longest animation, 1.5 s.
    EXPECT_LT(career->transform()->localScale().x, 0.5f) << "the mode buttons start again from nothing";
    game.RunFor(2.0);
    EXPECT_NEAR(career->transform()->localScale().x, 1.0f, 1e-3f);

    menu().ButtonName("MapsToBikeSelection");
    ASSERT_TRUE(Click("BikeSelectToBack"));
    GameObject* ride = GameObject::Find("BikeSelection");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->transform()->localScale().x, 0.0f);
    game.RunFor(2.0);
    EXPECT_NEAR(ride->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(MenuNavigation, BrowsingGaragesIgnoreTheRaceEntryAndHideTheStartGroup)
{
    menu().ButtonName("HomeToBikeSelection");
    EXPECT_FALSE(Shown(menu().BikeSeltStarBtn));
    // This is the map page's way into the garage for a race. During a browsing visit it must
    // change nothing, and the kept state still leads back to the home page.
    menu().ButtonName("BikeSelection");
    EXPECT_FALSE(menu().gargeActive);
    EXPECT_EQ(MenuManagermy::FromToBikeSelectionis, State::HomeToBikeSelection);
    // A race-bound garage after a browsing visit still offers the ride button.
    menu().ButtonName("BikeSelectToBack");
    menu().ButtonName("quickRace");
    EXPECT_TRUE(Shown(menu().BikeSeltStarBtn));
    EXPECT_TRUE(Shown(menu().btn_raceStart));
}

TEST_F(MenuNavigation, SoundSwitchFollowsTheStoredValue)
{
    struct Case {
        int stored;
        int afterSwitch;
        const char* label;  // after the switch; "" for unchanged
    };
    // The switch swaps 1 and 0. Any other stored value, here 2, is neither changed nor given a
    // label.
    const Case cases[] = {{1, 0, "SOUND OFF"}, {0, 1, "SOUND ON"}, {2, 2, ""}};
    for (const Case& c : cases) {
        Preferences::SetInt("soundOnoff", c.stored);
        Reopen();
        Text* label = menu().soundtxt;
        // A marker text the menu never writes: if it is still there, the label was not touched.
        label->text = "unchanged";
        menu().OnSoundTextChanged();
        if (c.stored == 2) {
            EXPECT_EQ(label->text, "unchanged");
        }
        menu().ButtonName("sound");
        EXPECT_EQ(Preferences::GetInt("soundOnoff"), c.afterSwitch);
        // An empty label has the terminating zero as its first character, which counts as false,
        // so the marker is expected to survive.
        EXPECT_EQ(label->text, *c.label ? c.label : "unchanged") << c.stored;
        // The speaker beside it says the same: crossed off when the sound is off.
        if (*c.label) {
            ASSERT_TRUE(menu().soundIcon);
            const Sprite& expected = c.afterSwitch == 0 ? menu().soundOffPicture : menu().soundOnPicture;
            EXPECT_EQ(menu().soundIcon->sprite.texture.name, expected.texture.name) << c.stored;
        }
    }
    // If both pictures had the same name, the icon check above would pass with the wrong one.
    EXPECT_NE(menu().soundOnPicture.texture.name, menu().soundOffPicture.texture.name);
}

TEST_F(MenuNavigation, UnknownActionsAndTheAbsentVideoChangeNothing)
{
    const int coins = record().myGameCoins;
    menu().ButtonName("career");  // names are case-sensitive
    EXPECT_TRUE(Shown(menu().homePage));
    // No video is loaded here, so asking for one pays nothing. The callback alone decides: false
    // leaves the coins, true adds 500 and refreshes the total on screen.
    menu().ButtonName("watchvedio");
    EXPECT_EQ(record().myGameCoins, coins);
    menu().FreeCoinsVideoWatched(false);
    EXPECT_EQ(record().myGameCoins, coins);
    menu().FreeCoinsVideoWatched(true);
    EXPECT_EQ(record().myGameCoins, coins + 500);
    EXPECT_EQ(menu().txt_totalcoins->text, std::to_string(coins + 500));
}

TEST(GroupedNumber, SetsThousandsApart)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The sign must not count as a digit, or -100 would become "-,100". The smallest 64-bit value
    // is included because its magnitude does not fit the signed type, so simply negating it would
    // overflow.
    const Case cases[] = {
        {0, "0"},          {950, "950"},           {1000, "1,000"},   {12500, "12,500"},
        {999999, "999,999"}, {1000000, "1,000,000"}, {-1500, "-1,500"}, {-100, "-100"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupedNumber(c.value), c.text) << c.value;
}

} // namespace
