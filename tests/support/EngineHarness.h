#pragma once
// A headless engine for tests: a fresh temporary data folder, a clock stepped at 60 frames a
// second, and helpers that run frames. Log lines are captured (LogCapture) and kept off the
// console unless TILTRIDER_TEST_LOG is set.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <filesystem>
#include <memory>

class EngineHarness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // A new data folder; pass one to restart the engine on the same files.
    explicit EngineHarness(std::filesystem::path dataFolder = {});
    ~EngineHarness();

    Engine& engine() { return *m_engine; }
    World& world() { return m_engine->world(); }
    SceneLoader& scenes() { return m_engine->scenes(); }
    SteppedClock& clock() { return *m_clock; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

    void RunFrames(int frames);
    // Runs whole frames until at least `seconds` of wall time have passed.
    void RunFor(double seconds);
    // Runs frames until pred() holds or maxFrames ran; returns whether it held.
    template <typename Pred>
    bool RunUntil(Pred pred, int maxFrames = 6000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred())
                return true;
            m_engine->RunFrame();
        }
        return pred();
    }

    // Shuts the engine down (OnDestroy for all, preferences written) and starts a new one on the
    // same data folder, as a restart of the game would.
    void Restart();

    // Hands the engine to a subsystem set-up function after construction (input, physics, ...).
    std::function<void(Engine&)> onEngineCreated;

private:
    void Create();

    std::filesystem::path m_dataFolder;
    bool m_ownsFolder = false;
    SteppedClock* m_clock = nullptr;
    std::unique_ptr<Engine> m_engine;
};
