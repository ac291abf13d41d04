/*
 * Builds and tears down one run of the game and drives its main loop. Each frame reads the clock,
 * turns the elapsed time into scaled game time, catches up the fixed steps, and then passes
 * control between the world and the subsystems in a set order. Changed preferences are saved at
 * the end of each frame, on quit, on pause and at teardown.
 */
#include "platform/core/Engine.h"

#include "platform/core/Debug.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

#include <algorithm>

namespace {
Engine* g_current = nullptr;
} // namespace

// The engine that was current is remembered and put back by the destructor, so nested engines must
// be destroyed in reverse order of creation.
Engine::Engine(ApplicationInfo info, std::unique_ptr<Clock> clock)
    : m_info(std::move(info)), m_clock(std::move(clock)), m_previous(g_current)
{
    g_current = this;
    m_startSeconds = m_lastSeconds = m_clock->NowSeconds();
    m_preferences = std::make_unique<PreferenceStore>(m_info.persistentDataPath / PreferenceStore::kFileName);
    m_world = std::make_unique<World>();
    m_scenes = std::make_unique<SceneLoader>(*m_world);
}

Engine::~Engine()
{
    // Objects go first: their OnDisable and OnDestroy may still use scenes, preferences and
    // subsystems.
    m_world.reset();
    m_scenes.reset();
    m_preferences->SaveIfChanged();
    // Popped one by one because a vector does not promise the order in which it destroys its
    // elements.
    while (!m_subsystems.empty())
        m_subsystems.pop_back();
    g_current = m_previous;
}

Engine& Engine::Current()
{
    if (!g_current) {
        Debug::LogError("No engine is running.");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent()
{
    return g_current != nullptr;
}

void Engine::HoldPlayerFiles(bool held)
{
    if (held == m_playerFilesHeld)
        return;
    m_playerFilesHeld = held;
    m_preferences->Hold(held);
}

void Engine::AdvanceTime()
{
    const double now = m_clock->NowSeconds();
    const auto raw = static_cast<float>(std::max(0.0, now - m_lastSeconds));
    m_lastSeconds = now;
    TimeState& t = m_time;
    ++t.frameCount;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    t.realtimeSinceStartup = now - m_startSeconds;
    // With raw 0.3, a maximum of 0.1 and a time scale of 0.5, deltaTime is 0.05, while
    // unscaledDeltaTime stays 0.3.
    t.deltaTime = m_held ? 0.0f : std::min(raw, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
}

void Engine::RunFixedSteps()
{
    TimeState& t = m_time;
    // Each step overwrites deltaTime with the fixed step, so the frame's own value is put back
    // afterwards for Update.
    const float frameDelta = t.deltaTime;
    // Fixed steps catch the fixed clock up with scaled time; none while the time scale is 0.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
        t.inFixedTimeStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        m_world->RunFixedUpdate();
        for (auto& s : m_subsystems)
            s->FixedStep(t.fixedDeltaTime);
        t.inFixedTimeStep = false;
    }
    t.deltaTime = frameDelta;
}

void Engine::RunFrame()
{
    AdvanceTime();
    for (auto& s : m_subsystems)
        s->BeginFrame();
    // Read once, so a hold that changes during Update does not alter this frame's late updates.
    const bool held = m_held;
    if (!held) {
        m_world->RunPendingStarts();
        RunFixedSteps();
        // Objects created during the fixed steps get their Start before their first Update.
        m_world->RunPendingStarts();
        m_world->RunUpdate();
        m_world->RunRoutines(m_time);
    }
    for (auto& s : m_subsystems)
        s->AfterRoutines();
    m_world->RunLateUpdate(held);
    m_scenes->ProcessLoads();
    for (auto& s : m_subsystems)
        s->Render();
    m_world->RunEndOfFrame();
    m_preferences->SaveIfChanged();
    for (auto& s : m_subsystems)
        s->EndFrame();
    m_clock->FrameDone();
}

void Engine::Quit()
{
    if (m_quit)
        return;
    // Set before the broadcast, so a Quit call from OnApplicationQuit returns at once.
    m_quit = true;
    m_world->BroadcastApplicationQuit();
    m_preferences->SaveIfChanged();
}

void Engine::SetPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    m_world->BroadcastApplicationPause(paused);
    if (paused)
        m_preferences->SaveIfChanged();
}
