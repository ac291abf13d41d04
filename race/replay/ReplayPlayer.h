#pragma once
// Plays a recorded race back through the same simulation, on "gameScenario" in place of the
// recorder: every physics step it hands the bike controller the recorded inputs, every frame it
// gives the clock the recorded frame length, and it repeats what reached the race from outside
// (a revive, a declined revive) at the end of the frame it was asked for in; a respawn then takes
// effect at the bike's next physics step, which must be the recorded one. The bodies are checked against the
// recording's checksums as it goes; a replay that runs differently (another build, a changed
// level) stops and says so instead of showing a wrong race.
//
// While it plays, the player's record in memory is the recording's (its coins, bike and unlocked
// levels) and nothing reaches the player's files (save, preferences, cloud slot); the player's own
// record comes back when the scene goes.
//
// In a window the frames follow the wall clock: pause, slow motion and skipping ahead hold or
// hurry the recorded frames but never change them. Headless it plays as fast as it can.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "race/replay/ReplayFile.h"

#include <memory>
#include <string>

class Scene;
class controlHub;
enum class LoadSceneMode;

class ReplayPlayer : public Component {
public:
    // Playback speeds a viewer offers: slow motion and normal.
    static constexpr float kSlowMotion = 0.25f;

    static inline ReplayPlayer* current = nullptr;

    // The next race scene built plays this replay; call before loading its scene. A replay that
    // may not be opened (ReplayScenes::Refusal) is refused, and the reason, naming the field at
    // fault, comes back; "" when it waits for its scene. From here until the replay's scene goes,
    // the player's files are held (Engine::HoldPlayerFiles).
    static std::string Prepare(std::shared_ptr<const ReplayFile> replay);
    // The replay waiting for its scene, taken by the scene's player.
    static std::shared_ptr<const ReplayFile> TakePending();
    static bool pending();

    // state
    const ReplayFile& replay() const { return *m_replay; }
    int framesPlayed() const { return m_frame; }
    int framesTotal() const { return static_cast<int>(m_replay->frameSeconds.size()); }
    double secondsPlayed() const { return m_seconds; }
    // Physics time played, seconds: what the race clock (ReplayFile::RaceClock) reads.
    double physicsSecondsPlayed() const { return static_cast<double>(m_step) * m_replay->fixedDeltaTime; }
    // Every recorded frame has been played.
    bool done() const { return m_done; }
    // The simulation has left the recording; the message says where.
    bool diverged() const { return !m_divergence.empty(); }
    const std::string& divergence() const { return m_divergence; }
    // True in a window: frames follow the wall clock, times speed.
    bool paced() const { return m_paced; }

    // playback; speed and skipping only matter in a window
    float speed = 1.0f;   // 1 normal, kSlowMotion slow
    bool paused = false;  // the world is held between two recorded frames
    // Plays the next `seconds` of the recording at once, without drawing them.
    void Skip(float seconds);
    bool skipping() const { return m_skipToFrame > m_frame; }

    // engine hooks
    bool lateUpdatesWhileHeld() const override { return true; }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    void Apply(const ReplayFile::Step& step);
    void RepeatEvents();
    // A respawn happened: it must be the next recorded one, at its physics step.
    void OnRespawn();
    void CheckFinalPose();
    void Diverge(const std::string& what);
    // Sets the length of the next frame: a recorded one, or 0 to hold the game still.
    void FeedClock(double seconds);
    void StopFeeding();
    void Hold();
    bool NextFrameDue();
    void SetPresenting(bool presenting);

    std::shared_ptr<const ReplayFile> m_replay;
    controlHub* m_hub = nullptr;
    Event<>::Token m_respawnToken = 0;
    Event<Scene&, LoadSceneMode>::Token m_sceneToken = 0;
    int m_step = 0;          // physics steps played
    int m_frame = 0;         // recorded frames played
    double m_seconds = 0.0;  // game time played
    int m_respawnsSeen = 0;
    bool m_frameIsRecorded = true;  // the frame running now is a recorded one (not a hold)
    bool m_done = false;
    bool m_paced = false;
    double m_steppedClockStep = 0.0;  // the stepped clock's own step, put back at the end
    double m_budget = 0.0;            // wall seconds owed to the replay
    double m_lastWall = -1.0;
    double m_lastWallFrame = 0.0;     // wall seconds the last frame took
    int m_skipToFrame = 0;
    RealClock m_wall;
    std::string m_divergence;
};
