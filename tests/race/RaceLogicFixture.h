#pragma once
// A small race scene for the race logic: the control record, the race manager with its pages,
// the ranking, a straight centre line of waypoints along +z with its orientation markers, the
// player's bike "YOU" with its tracker and direction probe, and computer riders that stand where
// a test puts them. The game is booted first, so the record, the sound manager and the pop-up
// templates exist as they do after the menu. No bike controller: a recorder on "YOU" counts the
// respawn requests.

#include "data/GameDataHandler.h"
#include "game/CurrentStateInMenu.h"
#include "game/DontDestoryV.h"
#include "menu/MenuManagermy.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "race/MyGamemanagermy.h"
#include "race/control/controlHub.h"
#include "race/progress/RankManager.h"
#include "race/progress/TrackPointmy.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Collider;
class Text;

// Counts the respawn requests sent to its object.
class RespawnRecorder final : public Component {
public:
    int respawns = 0;
    void OnMessage(std::string_view name, std::string_view) override
    {
        if (name == "AfterFallRespon")
            ++respawns;
    }
};

struct MiniRace {
    enum class Mode { Career, QuickRace, FreeRide };
    Mode mode = Mode::Career;
    int computerRiders = 3;
    int waypoints = 30;
    float spacing = 10.0f;  // metres between waypoints along +z
};

class RaceLogicFixture : public ::testing::Test {
protected:
    static constexpr int kRaceScene = 3;
    static constexpr int kLevelRewards[3] = {1000, 600, 300};

    void SetUp() override;
    void TearDown() override;

    // Builds and opens the race scene.
    void OpenRace();
    // Puts a racer on the centre line `metres` from the first waypoint, facing along it, or
    // facing back when `backwards`.
    void Place(GameObject* racer, float metres, bool backwards = false);
    // The player touches the finish line.
    void CrossFinishLine();
    // Counts the log lines of a service call, skipped or forwarded, e.g. "SetReachedPage Level_Failed".
    static int ServiceCallCount(const std::string& call);

    static GameData& record() { return *GameDataHandler::Instance->GameData; }
    // Whether a pop-up copy (or any object held by a handle) exists and is shown.
    static bool Shown(const Handle<GameObject>& object)
    {
        const GameObject* go = object.Get();
        return go && go->activeSelf();
    }

    GameHarness game;
    InputDriver input{game};
    MiniRace race;

    // the scene's parts, valid while the race scene is open
    controlHub* hub = nullptr;
    MyGamemanagermy* manager = nullptr;
    RankManager* ranking = nullptr;
    GameObject* you = nullptr;
    TrackPointmy* tracker = nullptr;
    RespawnRecorder* respawns = nullptr;
    GameObject* wrongWay = nullptr;
    GameObject* finishPage = nullptr;
    GameObject* pausePopUp = nullptr;
    GameObject* doubleReward = nullptr;
    Collider* finishLine = nullptr;
    Text* rewardText = nullptr;
    Text* resultText = nullptr;
    Text* lapText = nullptr;
    Text* playerRankText = nullptr;
    std::vector<GameObject*> riders;

private:
    void Build();
};
