#pragma once
// The first career level opened on its own in the headless game, with scripted input, and short
// ways to its control record, inputs and the player's bike.

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/pro_bike5.h"
#include "race/control/Autopilot.h"
#include "race/control/BikeControls_v.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"
#include "race/progress/BikeLapProgress.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <optional>

class BikeFixture : public ::testing::Test {
protected:
    // Frames from the scene's start until the countdown has set startRace: 3 s at 60 frames a second.
    static constexpr int kCountdownFrames = 3 * 60 + 2;
    static constexpr int kRecordScene = 40;  // a build index no scene of the game uses

    void TearDown() override { Autopilot::requested = false; }

    // Opens a career level (the first by default) riding `bike`, with or without the autopilot,
    // after a start that made the player's record as the boot scene does.
    void OpenRace(int bike = 1, bool autopilot = false, int level = 0)
    {
        game.scenes().AddToBuild(kRecordScene, "BikeFixtureRecord", [](Scene&) {
            GameObject* go = GameObject::Create("GameDataHandler");
            go->AddComponent<GameDataHandler>();
            Component::DontDestroyOnLoad(go);
        });
        game.Open(kRecordScene);
        ASSERT_TRUE(GameDataHandler::Instance && GameDataHandler::Instance->GameData);
        GameDataHandler::Instance->GameData->selectedbike = bike;
        Autopilot::requested = autopilot;
        game.Open(SceneCatalog::kFirstCareerScene + level);
        you = GameObject::Find("YOU");
        ASSERT_NE(you, nullptr);
        hub = controlHub::Find();
        bike5 = you->GetComponent<pro_bike5>();
        body = you->GetComponent<Rigidbody>();
        progress = you->GetComponent<BikeLapProgress>();
        GameObject* canvas = GameObject::Find("RaceCanvas");
        buttons = canvas ? canvas->GetComponent<BikeControls_v>() : nullptr;
        GameObject* pilotObject = GameObject::Find("Autopilot");
        pilot = pilotObject ? pilotObject->GetComponent<Autopilot>() : nullptr;
        ASSERT_TRUE(hub && bike5 && body && progress && buttons && keyboardControls::_inst);
        ASSERT_EQ(autopilot, pilot != nullptr);
    }

    // Speed along the bike's heading, m/s.
    float forwardSpeed() const { return Vector3::Dot(body->velocity(), body->rotation() * Vector3::forward()); }

    GameObject* you = nullptr;
    controlHub* hub = nullptr;
    pro_bike5* bike5 = nullptr;
    Rigidbody* body = nullptr;
    BikeLapProgress* progress = nullptr;
    BikeControls_v* buttons = nullptr;
    Autopilot* pilot = nullptr;
    GameHarness game;
    InputDriver input{game};
};
