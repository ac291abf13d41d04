#pragma once
// The race side of a run of the program: --bike chooses the bike ridden (the player record's
// selectedbike when there is one, and the race's control record), --autopilot rides the player's
// bike, and every run, headless or in a window, ends with one line "result: {json}" on stdout:
// the scene, the game time, the top speed, the falls and respawns, the player's waypoint and laps
// done and the race's outcome, and the game's time scale at the end. A run that left its race
// for the menu reports the last race it played, as it stood when it was left.
// --record FILE writes the race's recording at the end; a headless --replay FILE ends with the
// recording and prints the same result line, or says on stderr where the replay left the recording
// (or that it ran on past the recording's length).

#include "app/CommandLine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "race/control/controlHub.h"

#include <string>

class Engine;
class Scene;
enum class LoadSceneMode;

class RaceRun {
public:
    // Call once the engine exists and before its first frame.
    RaceRun(const LaunchOptions& options, Engine& engine);
    ~RaceRun();
    RaceRun(const RaceRun&) = delete;
    RaceRun& operator=(const RaceRun&) = delete;

    // Call after the last frame, while the engine still runs: prints the result line, writes the --record file and stops listening to the engine. Returns the
    // process exit code: 0, or 1 when the recording could not be written or the replay diverged.
    int Finish();

    // The result as one line of JSON (without the "result: " prefix).
    std::string ResultJson() const;

    // A headless replay of a recording this long (seconds of game time) is stopped, and the run
    // fails, once it runs past that by more than kReplayOverrunSeconds.
    void LimitReplay(double seconds) { m_replaySeconds = seconds; }
    static constexpr double kReplayOverrunSeconds = 1.0;

    // Once a frame: in a headless autopilot run, answers the revive offer after a fall as a player
    // without a video would (close), and tells when the race is over so the run can end; in a
    // headless replay, tells when the recording has been played (or left).
    bool RaceOver();
    // Once a frame after the frame has run: keeps the result of the race open, so it can still
    // be reported once the race scene is gone.
    void Watch();

    int falls() const { return m_falls; }
    int respawns() const { return m_respawns; }

private:
    void OnSceneLoaded(Scene& scene);
    // The result fields of the open scene, without the closing brace and the time scale.
    std::string SceneResult() const;

    // While a race is over its result is kept every frame; while it runs, this often (frames).
    static constexpr int kKeepResultEveryFrames = 30;

    LaunchOptions m_options;
    Engine* m_engine;
    Event<>::Token m_hurtToken = 0;
    Event<>::Token m_respawnToken = 0;
    Event<Scene&, LoadSceneMode>::Token m_sceneToken = 0;
    int m_falls = 0;
    int m_respawns = 0;
    bool m_finished = false;
    bool m_reviveDeclined = false;
    Handle<controlHub> m_hub;  // the control record of the race scene open, if any
    std::string m_lastRace;    // the last race's result fields, kept while it was open
    int m_framesSinceKept = 0;
    double m_replaySeconds = 0.0;
    bool m_replayOverran = false;  // the headless replay ran past its recording and was stopped
};
