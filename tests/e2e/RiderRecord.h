#pragma once
// The player's record for test riders that open race scenes straight away: a scene of its own, at
// a build index no scene of the game uses, holding the record's owner across the races.

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/support/GameHarness.h"

constexpr int kRecordScene = 40;
constexpr int kLongestRaceFrames = 60 * 400;  // the slowest level takes under three minutes

inline void OpenRiderRecord(GameHarness& game)
{
    game.scenes().AddToBuild(kRecordScene, "RiderRecord", [](Scene&) {
        GameObject* go = GameObject::Create("GameDataHandler");
        go->AddComponent<GameDataHandler>();
        Component::DontDestroyOnLoad(go);
    });
    game.Open(kRecordScene);
}
