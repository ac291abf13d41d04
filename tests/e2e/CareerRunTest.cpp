// The game played from the boot scene as a player would: a fresh data folder, the daily bonus,
// "Career", the first level, the garage, the ride (by the autopilot, through the same inputs a
// player's fingers give), "next" back to the level list, quit, and a second start.

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "menu/MenuManagermy.h"
#include "menu/bonus/DailyBonus.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/serialization/JsonValue.h"
#include "race/MyGamemanagermy.h"
#include "race/control/Autopilot.h"
#include "race/progress/RankManager.h"
#include "scenes/SceneCatalog.h"
#include "scenes/race/LevelData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kPageSettleSeconds = 2.0;  // the longest entry animation brings its buttons in by then
constexpr int kRaceFrames = 60 * 300;       // five minutes of game time at most

// The event names of an analytics service's record, oldest first.
std::vector<std::string> EventNames(const std::filesystem::path& record)
{
    std::vector<std::string> names;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) {
        const JsonParseResult parsed = JsonValue::Parse(line);
        const JsonValue* event = parsed ? parsed.value->Find("event") : nullptr;
        names.push_back(event ? event->AsString() : "<damaged line>");
    }
    return names;
}

class CareerRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        Autopilot::requested = true;
        MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
        folder = std::filesystem::temp_directory_path() / ("tiltrider-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        Autopilot::requested = false;
        std::filesystem::remove_all(folder);
    }

    bool Click(GameHarness& game, InputDriver& input, const char* name)
    {
        game.RunFor(kPageSettleSeconds);
        return input.Click(name);
    }
    static bool Shown(const GameObject* page) { return page && page->transform()->localScale().x > 0.5f; }
    static GameData& Record() { return *GameDataHandler::Instance->GameData; }

    std::filesystem::path folder;
};

TEST_F(CareerRun, FirstLevelFromBootToTheNextUnlockAndBackAfterARestart)
{
    const auto level = LevelData::Load(TILTRIDER_SOURCE_DIR "/assets/levels/Level01.json");
    ASSERT_TRUE(level) << level.error;
    int coinsAfterRace = 0;
    int starsAfterRace = 0;
    int levelsAfterRace = 0;
    {
        // The game-analytics service records only with its keys.
        SceneCatalog::Options options;
        options.services.analytics.gameAnalyticsGameKey = "e2e-game-key";
        options.services.analytics.gameAnalyticsSecretKey = "e2e-game-secret";
        GameHarness game(folder, options);
        InputDriver input(game);
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        ASSERT_NE(GameDataHandler::Instance, nullptr);
        EXPECT_EQ(Record().totLvlsPlayed, 1) << "a first start is normalised before the menu";

        ASSERT_TRUE(Click(game, input, "ClaimDay0")) << "the daily bonus is due on a first start";
        const int coinsAfterBonus = Record().myGameCoins;
        EXPECT_EQ(coinsAfterBonus, DailyBonus::kDayCoins[0]);

        for (const char* button : {"RaceBtn", "Career", "0", "BikeSelection", "btn_raceStart"})
            ASSERT_TRUE(Click(game, input, button)) << button;
        ASSERT_TRUE(game.RunUntil([&] { return game.scenes().activeScene().buildIndex == SceneCatalog::kFirstCareerScene; }, 600));

        // The autopilot rides until the level-finish page opens; its buttons bounce in within 4 s.
        const auto finishPageShown = [] {
            const MyGamemanagermy* race = MyGamemanagermy::_inst;
            const GameObject* page = race ? race->LevelFinishPage_G : nullptr;
            return page && page->activeInHierarchy() && page->transform()->localScale().x > 0.5f;
        };
        ASSERT_TRUE(game.RunUntil(finishPageShown, kRaceFrames)) << "the race did not finish";
        const int place = RankManager::playerFinalRank;
        ASSERT_GE(place, 1);
        game.RunFor(4.0);
        ASSERT_TRUE(input.Click("Btn_Next"));
        ASSERT_TRUE(game.RunUntilScene("MenuScene", 1200));
        game.RunFor(kPageSettleSeconds);

        ASSERT_NE(MenuManagermy::inst, nullptr);
        // "next" opens the track page of the level to ride next: the second after a win, else the first again.
        EXPECT_TRUE(Shown(MenuManagermy::inst->mapPage)) << "\"next\" after a career race opens a track page";
        EXPECT_EQ(DontDestoryV::currentLevel, place <= 3 ? 1 : 0) << "place " << place;
        const int expectedStars = place <= 3 ? 4 - place : 0;
        const int expectedReward = place <= 3 ? level.value->rewards[static_cast<std::size_t>(place - 1)] : 500;
        EXPECT_EQ((*Record().winstarsInLvl)[0], expectedStars) << "place " << place;
        EXPECT_EQ(Record().totLvlsPlayed, place <= 3 ? 2 : 1) << "place " << place;
        EXPECT_EQ(Record().myGameCoins, coinsAfterBonus + expectedReward) << "place " << place;
        coinsAfterRace = Record().myGameCoins;
        starsAfterRace = (*Record().winstarsInLvl)[0];
        levelsAfterRace = Record().totLvlsPlayed;

        Application::Quit();
        game.RunFrames(1);
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "GameData.dat"));
    // The pages of that road reach the analytics services in order (offline, the social network
    // is never initialised, so its record stays empty).
    const std::vector<std::string> pages = {"Menu_Page", "Game_Page", "Level_Completed", "LC_page", "Menu_Page"};
    for (const char* service : {"firebase", "gameanalytics", "appsflyer"})
        EXPECT_EQ(EventNames(folder / "analytics" / (std::string(service) + ".jsonl")), pages) << service;
    EXPECT_TRUE(EventNames(folder / "analytics" / "facebook.jsonl").empty());

    GameHarness again(folder);
    again.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(again.RunUntilScene("MenuScene"));
    EXPECT_EQ(Record().myGameCoins, coinsAfterRace);
    EXPECT_EQ((*Record().winstarsInLvl)[0], starsAfterRace);
    EXPECT_EQ(Record().totLvlsPlayed, levelsAfterRace);
}

} // namespace
