#pragma once
// Records the race it is part of, on "gameScenario" right after the input source: every physics
// step it copies the control record's inputs (with the tilt and the held buttons they came from)
// as the bike controller will read them, every frame the frame's length, and what reaches the
// race from outside (a revive, a declined revive) with the frame it was asked for in and the physics
// step it took effect at. When the race scene goes, the run is kept in
// the data folder's replays/: always as the last run, and as the level's best run when it
// finished faster than the best so far. A finished career run also goes, with its time, place
// and bike, to the games services' proven-time leaderboard of its level (online only).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "race/replay/ReplayFile.h"

#include <filesystem>
#include <optional>

class Rigidbody;
class pro_bike5;
class controlHub;

class ReplayRecorder : public Component {
public:
    // The folder of the data folder that holds the kept runs, and their names in it.
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kLastRun = "last.trpl";
    // Recording stops this long after the race is over (finished or failed), seconds.
    static constexpr float kAfterRaceSeconds = 10.0f;

    static inline ReplayRecorder* current = nullptr;

    // scene data: the bike model the scene built
    int bikeModel = 0;

    // The file of the level's best run in the data folder: replays/best-<scene name>.trpl
    static std::filesystem::path BestRunPath(const std::string& sceneName);
    static std::filesystem::path LastRunPath();

    // The run so far, its outcome as it stands, with the result line given.
    ReplayFile Recording(const std::string& resultLine = {}) const;
    int stepsRecorded() const { return static_cast<int>(m_file.steps.size()); }

    // A checksum of every moving body's pose and speed: what a replay must meet at the same step.
    static std::uint32_t BodiesChecksum();
    // The player's bike as a ghost sample; false without the bike.
    static bool SampleBike(ReplayFile::GhostSample& out);
    // The physics step taking effect now, counted from the scene's first step: inside a step, that
    // step; between steps, the next one.
    static std::uint32_t StepNow(double startFixedTime, float fixedDeltaTime);

    // engine hooks
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Active() const;
    void OnRespawn();
    // Keeps the run as the last one and, when it beats the best on this level, as the best.
    void KeepRun();

    ReplayFile m_file;
    controlHub* m_hub = nullptr;
    Handle<Rigidbody> m_body;
    Handle<pro_bike5> m_bike;
    bool m_respawnAsked = false;  // a respawn asked for between steps has not taken effect yet
    Event<>::Token m_respawnToken = 0;
    bool m_raceOver = false;
    double m_overAt = 0.0;  // scaled time the race was over
    bool m_stopped = false;
    bool m_failedShown = false;
    bool m_career = false;  // a career race: a finished run goes to the level's proven-time board
};
