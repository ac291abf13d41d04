// The race's pages in the real race scene: where each of the result pages' buttons leads in the
// menu, the coins won after the double reward, the race time, and the pause panel's sound switch
// that says what the menu's settings say.

#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "game/GroupedNumber.h"
#include "menu/MenuManagermy.h"
#include "menu/MenuProfile.h"
#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/WallClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/MyGamemanagermy.h"
#include "race/progress/RankManager.h"
#include "race/progress/TrackPointmy.h"
#include "scenes/SceneCatalog.h"
#include "services/hub/PluginManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RaceFinish.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts from a freshly booted game waiting in the menu. FinishCareerRace takes it to a
// finished race's page, and BackInTheMenu waits for the menu after a button has been pressed.
class ResultPages : public ::testing::Test {
public:
    void SetUp() override
    {
        // These statics outlive a test, so they are reset before the game opens and again in
        // TearDown.
        MenuEntryState::value = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
        // Records the daily bonus as claimed just now, so that it is not due when the menu comes
        // up.
        Preferences::SetInt(DailyBonus::kClaimKey, 1);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        GameData& record = *GameDataHandler::Instance->GameData;
        record.totLvlsPlayed = 4;
    }
    void TearDown() override
    {
        MenuEntryState::value = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
    }

    // Career level `level` (from 0), the player over its finish line and its page shown.
    void FinishCareerRace(int level)
    {
        // The chosen level and the scene index are set together: level 1 is the scene one after
        // the first career scene.
        DontDestoryV::currentLevel = level;
        game.scenes().LoadScene(SceneCatalog::kFirstCareerScene + level);
        // Waits for the build index to change, since the asked-for scene need not be active
        // straight after the call.
        ASSERT_TRUE(game.RunUntil([this, level] {
            return game.scenes().activeScene().buildIndex == SceneCatalog::kFirstCareerScene + level;
        }));
        game.RunFor(5.0);
        ASSERT_TRUE(CrossTheFinishLine(game));
        // Gives the result page time to appear after the line is crossed.
        game.RunFor(4.0);
        ASSERT_NE(MyGamemanagermy::_inst, nullptr);
    }
    void BackInTheMenu()
    {
        ASSERT_TRUE(game.RunUntilScene("MenuScene", 1200));
        // Lets the menu's pages settle, because Shown reads their scale and a page still growing
        // would be misjudged.
        game.RunFor(1.6);
        ASSERT_NE(MenuManagermy::inst, nullptr);
    }
    // Judges a page by its scale and not by its active flag. A null page counts as not shown.
    static bool Shown(const GameObject* page) { return page && page->transform()->localScale().x > 0.5f; }

    GameHarness game;
    // Declared after game because it is built from it; members are initialised in declaration
    // order.
    InputDriver input{game};
};

TEST_F(ResultPages, EachWayOutOfARaceLandsWhereItSays)
{
    enum class Lands { Home, TrackPage };
    struct Case {
        const char* name;
        int place;  // the player's place when the button is pressed
        // Takes the fixture, so a way out with several steps can use its helpers and its input.
        std::function<void(ResultPages&)> leave;
        Lands lands;
        int level;  // the career level chosen afterwards
    };
    // Makes the button press for a case. The race is looked up when the press runs, because no
    // race exists yet while the table is being built. The captured pointer is to a string literal,
    // so it stays valid.
    const auto press = [](const char* action) {
        return [action](ResultPages&) { MyGamemanagermy::_inst->ButtonClickInGame(action); };
    };
    // All cases race level 1. NEXT moves on to level 2 after second place but stays on 1 after
    // fifth, while HOME keeps level 1 even after a win.
    const Case cases[] = {
        {"HOME on the finish page", 1, press("lvlFinishToHome"), Lands::Home, 1},
        {"HOME on the failed page", 5, press("lvlFinishToHome"), Lands::Home, 1},
        {"HOME, then FRIENDS and BACK", 1,
         [](ResultPages& t) {
             MyGamemanagermy::_inst->ButtonClickInGame("lvlFinishToHome");
             t.BackInTheMenu();
             MenuProfile* profile = MenuManagermy::inst->homePage->GetComponentInChildren<MenuProfile>(true);
             ASSERT_NE(profile, nullptr);
             profile->OnFriendsClick();
             ASSERT_TRUE(t.game.RunUntilScene("FriendsScene"));
             t.game.RunFrames(2);
             ASSERT_TRUE(t.input.Click("Friends_Back"));
         },
         Lands::Home, 1},
        {"NEXT after a win", 2, press("next"), Lands::TrackPage, 2},
        {"NEXT after a loss", 5, press("next"), Lands::TrackPage, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier race left the menu's entry state on the level list.
        MenuEntryState::value = CurrentStateInMenu::lvlFinishtoNext;
        FinishCareerRace(1);
        // Overwrites the place the race itself gave, after the finish and before the button is
        // pressed, so each case decides between win and loss.
        RankManager::playerFinalRank = c.place;
        c.leave(*this);
        BackInTheMenu();
        EXPECT_EQ(Shown(MenuManagermy::inst->homePage), c.lands == Lands::Home);
        EXPECT_EQ(Shown(MenuManagermy::inst->mapPage), c.lands == Lands::TrackPage);
        // The level list must stay hidden in every case, although the entry state set above points
        // to it.
        EXPECT_FALSE(Shown(MenuManagermy::inst->levelspage));
        EXPECT_EQ(DontDestoryV::currentLevel, c.level);
    }
}

TEST_F(ResultPages, TheFinishPageShowsTheTimeAndTheDoubledCoinsAfterTheDoubleReward)
{
    FinishCareerRace(0);
    MyGamemanagermy& race = *MyGamemanagermy::_inst;
    const int won = MyGamemanagermy::DoubleRewardCoins;
    ASSERT_GT(won, 0);
    ASSERT_NE(race.txt_coinsWon, nullptr);
    EXPECT_EQ(race.txt_coinsWon->text, GroupedNumber(won));
    const GameObject* time = GameObject::Find("Panel_RT");
    ASSERT_NE(time, nullptr);
    const Transform* value = time->transform()->Find("Value");
    // A missing child gives a null label, so the ASSERT below reports it instead of the test
    // crashing here.
    const Text* label = value ? value->gameObject()->GetComponent<Text>() : nullptr;
    ASSERT_NE(label, nullptr);
    const std::string shown = label->text;
    EXPECT_NE(shown, "");
    EXPECT_NE(shown, "0:00.00") << "the race took time";

    // Passing true stands for a video watched to its end. With 500 coins won, the page must then
    // show 1000 while the toast names only the 500 added.
    race.DoubleRewardVideoWatched(true);
    EXPECT_EQ(race.txt_coinsWon->text, GroupedNumber(2 * won));
    EXPECT_EQ(PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text,
              GroupedNumber(won) + " Coins Added Successfully");
}

TEST_F(ResultPages, ThePausePanelAndTheSettingsSayTheSameOfTheSound)
{
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        // Stored before the menu is loaded again, so the label and icon read below come from this
        // value.
        Preferences::SetInt("soundOnoff", stored);
        game.scenes().LoadScene(SceneCatalog::kMenuScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        game.RunFrames(2);
        // Copied now, because loading the race replaces the menu these belong to.
        const std::string menuLabel = MenuManagermy::inst->soundtxt->text;
        const Sprite menuIcon = MenuManagermy::inst->soundIcon->sprite;
        FinishCareerRace(0);
        MyGamemanagermy& race = *MyGamemanagermy::_inst;
        race.OnSoundTextChanged();
        EXPECT_EQ(race.sound_txt->text, menuLabel);
        ASSERT_NE(race.soundIcon, nullptr);
        EXPECT_EQ(race.soundIcon->sprite, menuIcon);
        // Fixes the wording as well; comparing the two screens alone would pass if both showed the
        // same wrong label.
        EXPECT_EQ(race.sound_txt->text, stored == 1 ? "SOUND ON" : "SOUND OFF");
    }
}

} // namespace
