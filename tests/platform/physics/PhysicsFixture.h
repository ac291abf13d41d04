#pragma once
// The shared set-up of the physics tests: a headless engine with a PhysicsWorld whose frames are
// exactly one fixed step (0.02 s) long, and a component that records the contact callbacks.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // s

    PhysicsTest()
    {
        harness.engine().AddSubsystem(std::make_unique<PhysicsWorld>());
        harness.clock().SetStep(kStep);
        harness.RunFrames(1);  // the engine's first frame has no length and runs no step
    }

    PhysicsWorld& physics() { return *harness.engine().GetSubsystem<PhysicsWorld>(); }
    // Runs frames of one physics step each.
    void Steps(int steps) { harness.RunFrames(steps); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    EngineHarness harness;
};

// Records "enter:<other>", "exit:<other>" and "hit:<other>" for every callback it receives.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;

    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.name()); }
    void OnCollisionEnter(Collider& other) override { events.push_back("hit:" + other.name()); }

    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};
