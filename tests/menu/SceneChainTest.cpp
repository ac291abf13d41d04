/*
 * These tests start the game at a chosen scene and follow it through real scene loads: boot to
 * hand-over to menu, and menu to base scene and back. Along the way they check what must hold
 * across a load, such as the splash, the loading bar, the music, the sound switch, the saved
 * record and the objects that outlive a scene. Most of the state they read sits behind static
 * members such as LoadingBar::inst and GameDataHandler::Instance, so a scene has to be opened
 * before those are used.
 */
#include "data/GameDataFile.h"
#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "game/GroupedNumber.h"
#include "game/LoadingBar.h"
#include "game/SoundManager.h"
#include "menu/MenuManagermy.h"
#include "menu/bonus/DailyBonus.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "scenes/start/SplashScreen.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingBar, ProgressTexts)
{
    struct Case {
        float progress;
        const char* text;
    };
    // The text follows the progress up to 0.85 and then jumps: 0.85 gives 85 %, while 0.86 and 0.9
    // both give 100 %. The last row has 0.125 × 100 = 12.5, which becomes 12 and not 13.
    const Case cases[] = {
        {0.0f, "Loading... 0 %"},   {0.3f, "Loading... 30 %"},   {0.5f, "Loading... 50 %"},
        {0.85f, "Loading... 85 %"}, {0.86f, "Loading... 100 %"}, {0.9f, "Loading... 100 %"},
        {0.125f, "Loading... 12 %"},  // ties round to even
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadingBar::ProgressText(c.progress), c.text) << c.progress;
}

class SceneChain : public ::testing::Test {
protected:
    GameHarness game;
};

TEST_F(SceneChain, BootHandsOverToTheMenu)
{
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    // The hand-over scene waits half a second.
    EXPECT_GE(Time::time(), 0.5f);
    game.RunFrames(1);
    EXPECT_NE(LoadingBar::inst, nullptr);
}

// The window is never blank while the game starts: the boot and hand-over scenes show the title
// and a loading indicator that moves, from the frame they open in.
TEST_F(SceneChain, TheStartShowsTheSplashFromItsFirstFrame)
{
    game.scenes().LoadScene(SceneCatalog::kBootScene);
    for (const char* scene : {"BootScene", SceneCatalog::kHandOverSceneName}) {
        ASSERT_TRUE(game.RunUntilScene(scene)) << scene;
        const GameObject* page = GameObject::Find("SplashCanvas/SplashPage");
        ASSERT_NE(page, nullptr) << scene;
        EXPECT_TRUE(page->activeInHierarchy()) << scene;
        const GameObject* title = GameObject::Find("SplashCanvas/SplashPage/Title");
        // A missing title gives a null text here, so the assertion below reports it instead of the
        // test crashing.
        const Text* titleText = title ? title->GetComponent<Text>() : nullptr;
        ASSERT_NE(titleText, nullptr) << scene;
        EXPECT_EQ(titleText->text, SplashScreen::kTitle) << scene;
        // The block is looked up anew on each call, because a scene change replaces the page it
        // belongs to. If it is missing, both readings are 0 and the check for movement fails.
        const auto blockX = [] {
            GameObject* block = GameObject::Find("SplashCanvas/SplashPage/LoadTrack/LoadBlock");
            return block ? static_cast<RectTransform*>(block->transform())->anchoredPosition().x : 0.0f;
        };
        const float before = blockX();
        game.RunFrames(3);
        // The three frames may already have led into the next scene, where the position would
        // belong to another page, so movement is judged only while the same scene is active.
        if (game.scenes().activeScene().name == scene) {
            EXPECT_NE(blockX(), before) << scene << ": the indicator moves";
        }
    }
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    EXPECT_EQ(GameObject::Find("SplashCanvas"), nullptr) << "the menu draws its own pages";
}

// However quick the load, the loading page and its bar stay up for a moment.
TEST_F(SceneChain, TheLoadingPageIsSeenForAMoment)
{
    game.Open(SceneCatalog::kMenuScene);
    game.RunFrames(1);
    LoadingBar* bar = LoadingBar::inst;
    ASSERT_NE(bar, nullptr);
    bar->LoadScene(SceneCatalog::kBaseScene);
    // Half of the minimum time has passed, so the menu must still be active and the bar should be
    // near the middle, which the limits 0.2 and 0.8 allow for.
    game.RunFor(0.5 * LoadingBar::kMinimumShowSeconds);
    EXPECT_EQ(game.scenes().activeScene().name, "MenuScene");
    EXPECT_GT(bar->loadbar->fillAmount(), 0.2f);
    EXPECT_LT(bar->loadbar->fillAmount(), 0.8f) << "the bar fills over the moment";
    EXPECT_TRUE(game.RunUntilScene("BaseScene", 60));
    EXPECT_GE(Time::realtimeSinceStartup(), LoadingBar::kMinimumShowSeconds);
}

TEST_F(SceneChain, ReturningFromARaceKeepsTheLevelAndOneOfEachSurvivor)
{
    game.Open(SceneCatalog::kMenuScene);
    // The level is static and is set once before the round trips, so anything in the scene
    // start-up that resets it would show at the end.
    DontDestoryV::currentLevel = 4;
    const DontDestoryV* first = DontDestoryV::Instance;
    // Several rounds are made because a second survivor would come from loading the menu again
    // while the first one still lives; leftovers would then add up with each round.
    for (int round = 0; round < 3; ++round) {
        // The loading bar is read through its static pointer in each round, not kept from an
        // earlier menu scene.
        LoadingBar::inst->LoadScene(SceneCatalog::kBaseScene);
        ASSERT_TRUE(game.RunUntilScene("BaseScene"));
        game.scenes().LoadScene(SceneCatalog::kMenuScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        game.RunFrames(2);
    }
    EXPECT_EQ(DontDestoryV::currentLevel, 4);
    // The count below would also be 1 if a newcomer had replaced the old object, so the pointer is
    // compared as well to show that the first one stayed.
    EXPECT_EQ(DontDestoryV::Instance, first);
    EXPECT_EQ(game.world().FindObjectsOfType<DontDestoryV>().size(), 1u);
    EXPECT_EQ(game.world().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SceneChain, MenuMusicRestartsOnEveryReturnAndStopsElsewhere)
{
    game.Open(SceneCatalog::kMenuScene);
    AudioSource* music = SoundManager::Instance()->music_audio_source;
    // The music gets well past its beginning, so that the check for less than 0.1 s after the
    // return can tell a restart from a resumed or uninterrupted track.
    game.RunFor(2.0);
    ASSERT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), 1.5f);

    game.scenes().LoadScene(SceneCatalog::kBaseScene);
    game.RunFrames(2);
    EXPECT_FALSE(music->isPlaying());

    game.scenes().LoadScene(SceneCatalog::kMenuScene);
    game.RunFrames(2);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 0.1f) << "from the beginning";
}

TEST(SoundSwitch, OffAtStartSilencesFromTheFirstFrame)
{
    GameHarness game;
    // The switch is stored before the scene opens, so the sound manager finds it off when it
    // starts, and no frame is run before the checks.
    Preferences::SetInt("soundOnoff", 0);
    game.Open(SceneCatalog::kMenuScene);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(SoundManager::Instance()->music_audio_source->mute());

    Preferences::SetInt("soundOnoff", 1);
    // The changed preference is applied through this call; afterwards both the listener's volume
    // and the mute flag of the music source must have followed.
    SoundManager::Instance()->SetAudioSourceStatus();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(SoundManager::Instance()->music_audio_source->mute());
}

TEST(SoundManager, EffectIndexesOutOfRangePlayNothing)
{
    GameHarness game;
    game.Open(SceneCatalog::kMenuScene);
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(6);
    sound->PlaySound(-1);
    EXPECT_FALSE(sound->sound_audio_source->isPlaying());
    // A valid index follows on the same source, which shows that the silence before it came from
    // the indexes and not from a source that cannot play.
    sound->PlaySound(static_cast<int>(SoundManager::SoundEnum::Coins));
    EXPECT_TRUE(sound->sound_audio_source->isPlaying());
}

} // namespace

namespace {

TEST(Boot, TheRecordIsLoadedAndSavedOnFirstStart)
{
    GameHarness game;
    game.Open(SceneCatalog::kBootScene);
    ASSERT_NE(GameDataHandler::Instance, nullptr);
    ASSERT_TRUE(GameDataHandler::Instance->GameData.has_value());
    // The file is looked for right after the boot scene opens, before the chain to the menu has
    // run, so saving must not wait for a later scene.
    EXPECT_TRUE(std::filesystem::exists(game.dataFolder() / "GameData.dat"));
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    EXPECT_NE(GameDataHandler::Instance, nullptr) << "the record's owner survives into the menu";
}

TEST(MenuOnItsOwn, PlaysTheSavedProgressAndPaysTheBonus)
{
    struct Case {
        bool saved;
        int coins;
        int levelsUnlocked;
    };
    // Without a file the menu must show 0 coins and one open level; with one it must show the
    // saved 1234 coins and three open levels.
    const Case cases[] = {
        {false, 0, 1},     // a first start: the fresh record is normalised
        {true, 1234, 3},
    };
    for (const Case& c : cases) {
        // Each case has its own harness, because the record must be in the data folder before the
        // menu scene opens.
        GameHarness game;
        if (c.saved) {
            GameData r;
            r.myGameCoins = c.coins;
            r.totLvlsPlayed = c.levelsUnlocked;
            r.bikes = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            r.winstarsInLvl = std::vector<std::int32_t>(15, 0);
            ASSERT_TRUE(GameDataFile::Write(game.dataFolder() / "GameData.dat", r));
        }
        game.Open(SceneCatalog::kMenuScene);
        game.RunFrames(2);
        ASSERT_NE(GameDataHandler::Instance, nullptr) << c.saved;
        ASSERT_TRUE(GameDataHandler::Instance->GameData) << c.saved;
        const MenuManagermy& menu = *MenuManagermy::inst;
        EXPECT_EQ(menu.txt_totalcoins->text, GroupedNumber(c.coins)) << c.saved;
        ASSERT_EQ(menu.locks_lvls.size(), 15u);
        // A lock is shown from the first level that is not unlocked: with 3 unlocked, locks 0 to 2
        // are hidden and 3 to 14 are visible.
        for (int level = 0; level < 15; ++level)
            EXPECT_EQ(menu.locks_lvls[static_cast<std::size_t>(level)]->activeSelf(), level >= c.levelsUnlocked)
                << c.saved << " level " << level;

        InputDriver input{game};
        game.RunFor(2.0);
        ASSERT_TRUE(input.Click("ClaimDay0")) << c.saved;
        // The first day's claim adds 500 to what the record held, so the two cases end at 500 and
        // 1734.
        EXPECT_EQ(GameDataHandler::Instance->GameData->myGameCoins, c.coins + 500) << c.saved;
        EXPECT_EQ(Preferences::GetInt(DailyBonus::kClaimKey), 1) << c.saved;
    }
}

} // namespace
