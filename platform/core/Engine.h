#pragma once
// One run of the game: the world of objects, scenes, time, preferences, the application's
// identity and the subsystems that join the main loop. Exactly one engine is current at a time;
// the static facades (Time, SceneManager, Preferences, Application, GameObject::Find) read it.

#include "platform/core/Application.h"
#include "platform/core/EngineSubsystem.h"
#include "platform/core/Time.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class PreferenceStore;
class SceneLoader;
class World;

class Engine {
public:
    explicit Engine(ApplicationInfo info, std::unique_ptr<Clock> clock = std::make_unique<SteppedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& world() { return *m_world; }
    SceneLoader& scenes() { return *m_scenes; }
    PreferenceStore& preferences() { return *m_preferences; }
    TimeState& time() { return m_time; }
    Clock& clock() { return *m_clock; }
    ApplicationInfo& info() { return m_info; }

    // Subsystems join the main loop in the order they were added and are destroyed in reverse
    // order, after the world. A subsystem that names a SubsystemInterface (a base class of its own)
    // is found as that interface too.
    template <typename T>
    T& AddSubsystem(std::unique_ptr<T> subsystem)
    {
        T& ref = *subsystem;
        m_subsystemByType[std::type_index(typeid(T))] = subsystem.get();
        if constexpr (requires { typename T::SubsystemInterface; })
            m_subsystemByType[std::type_index(typeid(typename T::SubsystemInterface))] =
                static_cast<typename T::SubsystemInterface*>(subsystem.get());
        m_subsystems.push_back(std::move(subsystem));
        return ref;
    }
    template <typename T>
    T* GetSubsystem() const
    {
        const auto it = m_subsystemByType.find(std::type_index(typeid(T)));
        return it == m_subsystemByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame of the main loop, timed by the clock.
    void RunFrame();
    // While held, frames keep the world still: the subsystems run (input, interface events,
    // tweens, sound, drawing), scene loads and the late updates of components that ask for it
    // happen, but no game time passes and no fixed step, Start, Update or routine runs. A replay
    // holds the world between its recorded frames, so pausing it never changes the race.
    void HoldWorld(bool held) { m_held = held; }
    bool worldHeld() const { return m_held; }
    // While held, nothing reaches the player's own files: the preferences keep what is changed
    // meanwhile in memory only and drop it when the hold ends, and the progress save and the
    // cloud upload ask playerFilesHeld() and refuse to write. A replay holds them for as long as
    // it plays, whatever scene it reaches.
    void HoldPlayerFiles(bool held);
    bool playerFilesHeld() const { return m_playerFilesHeld; }

    // application lifetime
    void Quit();
    bool quitRequested() const { return m_quit; }
    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    // Desktop: the window holds the keyboard focus (it starts with it).
    void SetFocused(bool focused) { m_focused = focused; }
    bool focused() const { return m_focused; }
    std::vector<std::string>& openedUrls() { return m_openedUrls; }

private:
    void AdvanceTime();
    void RunFixedSteps();

    ApplicationInfo m_info;
    std::unique_ptr<Clock> m_clock;
    TimeState m_time;
    double m_startSeconds = 0.0;
    double m_lastSeconds = 0.0;
    bool m_quit = false;
    bool m_paused = false;
    bool m_focused = true;
    bool m_held = false;
    bool m_playerFilesHeld = false;
    std::vector<std::string> m_openedUrls;

    std::vector<std::unique_ptr<EngineSubsystem>> m_subsystems;
    std::unordered_map<std::type_index, EngineSubsystem*> m_subsystemByType;
    std::unique_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<World> m_world;
    std::unique_ptr<SceneLoader> m_scenes;
    Engine* m_previous = nullptr;
};
