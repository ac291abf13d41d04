#pragma once
// The menu scene after a boot, with a player record the test sets, stub race scenes that only
// tell which build index was loaded, and scripted input.

#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "menu/MenuManagermy.h"
#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/WallClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MenuFixture : public ::testing::Test {
protected:
    static constexpr double kSettleSeconds = 1.6;

    void SetUp() override
    {
        MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        for (int index = SceneCatalog::kFirstCareerScene; index <= SceneCatalog::kFreeRideScene; ++index)
            game.scenes().AddToBuild(index, "RaceStub" + std::to_string(index), [](Scene&) {});
        SetRecord(0, 1, {});
        // The daily bonus was claimed just now, so its panel stays out of the way.
        Preferences::SetInt(DailyBonus::kClaimKey, 1);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
        Reopen();
    }
    void TearDown() override
    {
        MenuManagermy::FromToBikeSelectionis = CurrentStateInMenu::None;
        DontDestoryV::currentLevel = 0;
    }

    // A record as a normalised save would hold it.
    void SetRecord(int coins, int levelsUnlocked, std::vector<int> stars, std::vector<int> bikes = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0})
    {
        GameData& r = record();
        r.myGameCoins = coins;
        r.totLvlsPlayed = levelsUnlocked;
        stars.resize(15, 0);
        r.winstarsInLvl = stars;
        r.bikes = bikes;
        r.selectedbike = 0;
    }
    // Opens the menu scene again, as a return from a race does.
    void Reopen()
    {
        game.scenes().LoadScene(SceneCatalog::kMenuScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        game.RunFrames(2);
    }
    // Lets the page animations bring the buttons in (the longest takes 1.5 s), then clicks.
    bool Click(const char* name)
    {
        game.RunFor(kSettleSeconds);
        return input.Click(name);
    }
    // Runs until the loading bar has brought in another scene; its build index, or -1.
    int LoadedRaceScene()
    {
        game.RunUntil([this] { return game.scenes().activeScene().name != "MenuScene"; }, 300);
        const Scene& scene = game.scenes().activeScene();
        return scene.name == "MenuScene" ? -1 : scene.buildIndex;
    }

    static GameData& record() { return *GameDataHandler::Instance->GameData; }
    static MenuManagermy& menu() { return *MenuManagermy::inst; }
    static bool Shown(const GameObject* page) { return page && page->transform()->localScale().x > 0.5f; }

    GameHarness game;
    InputDriver input{game};
};
