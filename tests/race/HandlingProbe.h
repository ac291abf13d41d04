#pragma once
// A bike on a wide open test road with its walls taken away, held at a chosen speed, for
// measuring how it answers the tilt: the yaw rate through a step of tilt and after its release.

#include "data/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "race/bike/AngleFindingmy.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/pro_bike5.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/RaceSceneBuilder.h"
#include "scenes/race/RaceSceneParts.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <vector>

// Keeps the bike's ground speed at `speed` m/s every physics step without turning it: the tyres
// and the steering alone decide where it goes.
class SpeedHold : public Component {
public:
    float speed = 0.0f;
    Rigidbody* body = nullptr;
    void FixedUpdate() override
    {
        if (!body || speed <= 0.0f)
            return;
        Vector3 v = body->velocity();
        Vector3 flat{v.x, 0.0f, v.z};
        const float now = flat.magnitude();
        if (now < 0.1f)
            flat = body->rotation() * Vector3::forward() * speed;
        else
            flat = flat * (speed / now);
        body->SetVelocity({flat.x, v.y, flat.z});
    }
};

class HandlingProbe {
public:
    static constexpr int kScene = 41;  // a build index no scene of the game uses

    // One sample per physics step.
    struct Sample {
        float time;         // s since the step began
        float yawRate;      // degrees per second, positive to the right
        float headingDeg;   // degrees
    };

    HandlingProbe(GameHarness& game, InputDriver& input, int bikeNumber) : m_game(game), m_input(input)
    {
        m_game.scenes().AddToBuild(kScene, "HandlingRoad", [bikeNumber](Scene&) {
            LevelData level;
            level.name = "HandlingRoad";
            level.mode = "freeride";
            level.roadWidth = 300.0f;
            level.sceneryCount = 0;
            level.controlPoints = {{0, 0, 0}, {0, 0, 3000}, {3000, 0, 3000}, {3000, 0, 0}};
            BikeCatalogue::commandLineBike = bikeNumber;
            RaceSceneParts parts;
            RaceSceneBuilder::Build(level, parts);
        });
    }

    ~HandlingProbe() { BikeCatalogue::commandLineBike.reset(); }
    HandlingProbe(const HandlingProbe&) = delete;
    HandlingProbe& operator=(const HandlingProbe&) = delete;

    // Opens the road and rolls the bike straight at `kmh`, past the start countdown.
    void Open(float kmh)
    {
        Autopilot::requested = false;
        m_game.Open(kScene);
        GameObject* you = GameObject::Find("YOU");
        body = you->GetComponent<Rigidbody>();
        bike = you->GetComponent<pro_bike5>();
        hub = controlHub::Find();
        for (GameObject* go : GameObject::FindGameObjectsWithTag("wall"))
            go->SetActive(false);
        // Wide turns point the bike away from the centre line; no wrong-way respawn here.
        if (AngleFindingmy::_inst)
            AngleFindingmy::_inst->SetEnabled(false);
        // The bike's own answer: no steering assist towards the road's centre.
        if (keyboardControls::_inst)
            keyboardControls::_inst->steeringAssist.enabled = false;
        hold = you->AddComponent<SpeedHold>();
        hold->body = body;
        hold->speed = kmh / 3.6f;
        m_input.Tilt(0.0f);
        m_game.RunFor(3.5);
    }

    // Holds the tilt `x` g for `holdSeconds`, then levels the phone for `releaseSeconds`.
    std::vector<Sample> Step(float x, float holdSeconds, float releaseSeconds)
    {
        std::vector<Sample> samples;
        const float start = Time::fixedTime();
        float lastHeading = Heading();
        float lastTime = start;
        bool released = false;
        m_input.Tilt(x);
        while (Time::fixedTime() - start < holdSeconds + releaseSeconds) {
            if (!released && Time::fixedTime() - start >= holdSeconds) {
                m_input.Tilt(0.0f);
                released = true;
            }
            m_game.RunFrames(1);
            const float now = Time::fixedTime();
            if (now <= lastTime)
                continue;
            const float heading = Heading();
            samples.push_back({now - start, Mathf::DeltaAngle(lastHeading, heading) / (now - lastTime), heading});
            lastHeading = heading;
            lastTime = now;
        }
        return samples;
    }

    float Heading() const
    {
        const Vector3 f = body->rotation() * Vector3::forward();
        return Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
    }

    Rigidbody* body = nullptr;
    pro_bike5* bike = nullptr;
    controlHub* hub = nullptr;
    SpeedHold* hold = nullptr;

private:
    GameHarness& m_game;
    InputDriver& m_input;
};
