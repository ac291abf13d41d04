/*
 * Turns a running race into a ReplayFile and keeps it on disk. Awake stamps the clocks and the
 * scene, Start adds bike, level and coins; from then on FixedUpdate appends one Step per physics
 * step and Update one length per frame, so the sizes of those two lists are the step and frame
 * counts the rest refers to. LateUpdate turns what happened during the frame into events, and
 * OnRespawn gives a respawn its physics step. Active() gates these recording hooks, and OnDestroy
 * hands the result to KeepRun.
 */
#include "race/replay/ReplayRecorder.h"

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "game/ServiceCalls.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "race/MyGamemanagermy.h"
#include "race/bike/pro_bike5.h"
#include "race/control/BikeControls_v.h"
#include "race/control/controlHub.h"
#include "race/control/keyboardControls.h"
#include "race/progress/BikeLapProgress.h"
#include "race/progress/RankManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace {

static_assert(keyboardControls::kTiltSteering == 3.0f, "replay files store steering from the tilt with this factor");

// FNV-1a over 32-bit words.
class Fnv {
public:
    void Add(std::uint32_t word)
    {
        // Low byte first whatever the machine's byte order, so a word hashes alike everywhere:
        // 0x01020304 goes in as 04, 03, 02, 01.
        for (int i = 0; i < 4; ++i) {
            m_hash ^= (word >> (8 * i)) & 0xffu;
            m_hash *= 16777619u;
        }
    }
    // Hashes the bits, not the value: 0.0f and -0.0f compare equal but give different checksums.
    void Add(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
    void Add(Vector3 v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint32_t value() const { return m_hash; }

private:
    std::uint32_t m_hash = 2166136261u;
};

// Rounds to whole steps of 1/perUnit: 12.346 at 100 per unit becomes 1235. NaN and infinities
// become 0, and the limits keep the cast within std::int32_t, where an out-of-range value would be
// undefined behaviour.
std::int32_t Quantise(float value, float perUnit)
{
    const double v = std::round(static_cast<double>(value) * perUnit);
    return static_cast<std::int32_t>(std::fmax(-2.0e9, std::fmin(2.0e9, std::isfinite(v) ? v : 0.0)));
}

} // namespace

std::filesystem::path ReplayRecorder::BestRunPath(const std::string& sceneName)
{
    // Scene names are the game's own ("Level01", "QuickRace"); anything else is kept out of the path.
    std::string safe;
    // Plain ASCII ranges, so the locale has no say; dots, separators and spaces drop out:
    // "../Level 01" becomes "Level01".
    for (const char c : sceneName)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            safe += c;
    return std::filesystem::path(Application::persistentDataPath()) / kFolder / ("best-" + safe + ".trpl");
}

std::filesystem::path ReplayRecorder::LastRunPath()
{
    return std::filesystem::path(Application::persistentDataPath()) / kFolder / kLastRun;
}

// The hash depends on order, so a recording and its replay must get the bodies from the world in
// the same order. Adding a non-kinematic body to a scene changes the result even if the others
// move as before.
std::uint32_t ReplayRecorder::BodiesChecksum()
{
    Fnv hash;
    for (const Rigidbody* body : Engine::Current().world().FindObjectsOfType<Rigidbody>()) {
        if (body->isKinematic())
            continue;
        hash.Add(body->position());
        const Quaternion q = body->rotation();
        hash.Add(q.x);
        hash.Add(q.y);
        hash.Add(q.z);
        hash.Add(q.w);
        hash.Add(body->velocity());
        hash.Add(body->angularVelocity());
    }
    return hash.value();
}

// Positions are stored in hundredths, angles and lap distance in tenths: 3.456 becomes 346, an
// angle of 271.26 becomes 2713. Without the bike, out is left untouched.
bool ReplayRecorder::SampleBike(ReplayFile::GhostSample& out)
{
    const GameObject* you = GameObject::Find("YOU");
    if (!you)
        return false;
    const Vector3 p = you->transform()->position();
    const Vector3 angles = you->transform()->eulerAngles();
    out.x = Quantise(p.x, 100.0f);
    out.y = Quantise(p.y, 100.0f);
    out.z = Quantise(p.z, 100.0f);
    out.pitch = Quantise(angles.x, 10.0f);
    out.yaw = Quantise(angles.y, 10.0f);
    out.roll = Quantise(angles.z, 10.0f);
    const BikeLapProgress* progress = you->GetComponent<BikeLapProgress>();
    out.distance = progress ? Quantise(progress->distance(), 10.0f) : 0;
    return true;
}

void ReplayRecorder::Awake()
{
    current = this;
    // The scene has just been built: the time the next frame starts from.
    const TimeState& t = Engine::Current().time();
    m_file.startTime = t.time;
    m_file.startFixedTime = t.fixedTime;
    m_file.fixedDeltaTime = t.fixedDeltaTime;
    m_file.buildVersion = Application::version();
    if (const Scene* scene = Engine::Current().world().activeScene()) {
        m_file.sceneIndex = Mathf::Max(scene->buildIndex, 0);
        m_file.sceneName = scene->name;
    }
    m_respawnToken = controlHub::RespawnEvent.AddListener([this] { OnRespawn(); });
}

// Counts from 0, and rounds because the division seldom comes out whole. With 0.02 s steps and a
// start at 10.00, a clock at 10.10 gives 5: between steps that is the step to come, inside one it
// is taken back to 4. Pass the start time and step length the scene began with, or the count
// shifts.
std::uint32_t ReplayRecorder::StepNow(double startFixedTime, float fixedDeltaTime)
{
    const TimeState& t = Engine::Current().time();
    long long steps = std::llround((t.fixedTime - startFixedTime) / static_cast<double>(fixedDeltaTime));
    if (t.inFixedTimeStep)
        --steps;  // the fixed clock already stands at the end of the step running
    return static_cast<std::uint32_t>(std::max(steps, 0LL));
}

// Either completes the event LateUpdate noted for a requested respawn, by filling in its step, or
// adds a new event for one nobody asked for. Clearing m_respawnAsked here lets LateUpdate note the
// next request.
void ReplayRecorder::OnRespawn()
{
    if (!Active())
        return;
    const std::uint32_t step = StepNow(m_file.startFixedTime, m_file.fixedDeltaTime);
    // A respawn asked for between two steps was noted when it was asked; it has now taken effect.
    if (std::exchange(m_respawnAsked, false) && !m_file.events.empty() && m_file.events.back().step == ReplayFile::Event::kNoStep) {
        m_file.events.back().step = step;
        return;
    }
    // A respawn the race made inside a step (it happens again by itself in a replay).
    m_file.events.push_back({static_cast<std::uint32_t>(Mathf::Max(static_cast<int>(m_file.frameSeconds.size()), 1)),
                             ReplayFile::Event::Kind::Respawn, step});
}

void ReplayRecorder::Start()
{
    m_hub = controlHub::Find();
    if (GameObject* you = GameObject::Find("YOU")) {
        m_body = Handle<Rigidbody>(you->GetComponent<Rigidbody>());
        m_bike = Handle<pro_bike5>(you->GetComponent<pro_bike5>());
    }
    m_file.bike = m_hub ? Mathf::Clamp(m_hub->currentbike, 0, 99) : 0;
    m_file.bikeModel = Mathf::Clamp(bikeModel, 0, 99);
    m_file.currentLevel = Mathf::Clamp(DontDestoryV::currentLevel, 0, 999);
    // Without a manager this stays false, so a race of unknown kind is not submitted to the
    // leaderboard.
    const MyGamemanagermy* manager = MyGamemanagermy::_inst;
    m_career = manager && !manager->isQuickrace && !manager->isfreeRide;
    if (const GameDataHandler* handler = GameDataHandler::Instance; handler && handler->GameData) {
        m_file.coinsBefore = handler->GameData->myGameCoins;
        m_file.levelsUnlocked = Mathf::Clamp(handler->GameData->totLvlsPlayed, 0, 999);
    }
}

// Whichever list fills first, frames and steps both stop. Once false it stays false, as the lists
// only grow and m_stopped is not reset.
bool ReplayRecorder::Active() const
{
    return !m_stopped && m_file.frameSeconds.size() < ReplayFile::kMaxFrames &&
           m_file.steps.size() < ReplayFile::kMaxSteps;
}

// The samples are taken before the step is appended, so k is the index of the step about to run,
// and checksum n describes the bodies as they stand before step n * kChecksumInterval.
void ReplayRecorder::FixedUpdate()
{
    if (!Active() || !m_hub)
        return;
    const std::size_t k = m_file.steps.size();
    if (k % ReplayFile::kChecksumInterval == 0)
        m_file.checksums.push_back(BodiesChecksum());
    if (k % ReplayFile::kGhostInterval == 0) {
        ReplayFile::GhostSample sample;
        if (SampleBike(sample))
            m_file.ghost.push_back(sample);
    }
    // A negative startSeconds means not started, so only the first step that sees startRace writes
    // it. The time is counted in steps, not frames: step 150 at 0.02 s gives 3 s.
    if (m_hub->startRace && m_file.startSeconds < 0.0f)
        m_file.startSeconds = static_cast<float>(static_cast<double>(k) * m_file.fixedDeltaTime);
    if (m_hub->isLevelCompleted && !m_file.finished) {
        m_file.finished = true;
        m_file.finishSeconds = static_cast<float>(static_cast<double>(k) * m_file.fixedDeltaTime);
    }
    const controlHub& hub = *m_hub;
    ReplayFile::Step s;
    s.Vertical = hub.Vertical;
    s.Horizontal = hub.Horizontal;
    s.VerticalMassShift = hub.VerticalMassShift;
    s.HorizontalMassShift = hub.HorizontalMassShift;
    s.ESPMode = hub.ESPMode;
    s.rearBrakeOn = hub.rearBrakeOn;
    s.restartBike = hub.restartBike;
    s.fullRestartBike = hub.fullRestartBike;
    s.reverse = hub.reverse;
    s.tiltX = Input::acceleration().x;
    s.forwardHeld = keyboardControls::isForwardmove;
    s.backHeld = keyboardControls::isbreak;
    s.rearBrakeHeld = BikeControls_v::isFrntBreak;
    s.restartHeld = BikeControls_v::is_restart;
    // Appended even when no input is given, because the place in the list is the step's number.
    m_file.steps.push_back(s);
}

void ReplayRecorder::Update()
{
    if (!Active())
        return;
    // The size after this is the running frame's number, counted from 1, which LateUpdate puts
    // into its events.
    m_file.frameSeconds.push_back(Time::deltaTime());
}

void ReplayRecorder::LateUpdate()
{
    if (!Active() || !m_hub)
        return;
    const GameObject* failed = m_hub->LevelFailedPopUp.Get();
    const bool failedShown = failed && failed->activeInHierarchy();
    // Only the page's appearance counts, so m_failedShown must keep the last frame's value until
    // after this test; a page open for 100 frames gives one event. It is added before the respawn
    // below, which then stays last in the list, where OnRespawn looks.
    if (failedShown && !m_failedShown)
        m_file.events.push_back({static_cast<std::uint32_t>(m_file.frameSeconds.size()),
                                 ReplayFile::Event::Kind::ReviveDeclined, StepNow(m_file.startFixedTime, m_file.fixedDeltaTime)});
    // A respawn asked for from outside during this frame (the revive video's reward): the replay
    // asks at the end of the same frame, and it takes effect at the same step.
    if (const pro_bike5* bike = m_bike.Get(); bike && bike->respawnRequested() && !m_respawnAsked) {
        // Keeps a request that stays up over several frames from being noted twice.
        m_respawnAsked = true;
        m_file.events.push_back({static_cast<std::uint32_t>(Mathf::Max(static_cast<int>(m_file.frameSeconds.size()), 1)),
                                 ReplayFile::Event::Kind::Respawn});
    }
    m_failedShown = failedShown;
    if (!m_raceOver && (m_hub->isLevelCompleted || failedShown)) {
        m_raceOver = true;
        m_overAt = Time::time();
    }
    // Measured in scaled time, so a stopped game does not use it up: a race over at 95 s is
    // recorded until the first frame at 105 s or later.
    if (m_raceOver && Time::time() - m_overAt >= kAfterRaceSeconds)
        m_stopped = true;
    // The end of every frame may be the end of the run.
    m_file.position = Mathf::Clamp(RankManager::playerFinalRank, 0, 999);
    if (const Rigidbody* body = m_body.Get()) {
        const Vector3 p = body->position();
        const Quaternion q = body->rotation();
        m_file.finalPose = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    }
}

ReplayFile ReplayRecorder::Recording(const std::string& resultLine) const
{
    // A copy, so the run can be taken while the race goes on recording into m_file.
    ReplayFile file = m_file;
    file.resultLine = resultLine;
    return file;
}

void ReplayRecorder::KeepRun()
{
    // A scene left before the start lights went out holds no race worth keeping.
    if (m_file.steps.size() < static_cast<std::size_t>(ReplayFile::kChecksumInterval))
        return;
    const ReplayFile run = Recording();
    std::error_code ec;
    // With an error code this does not throw; a folder that cannot be made shows up as the failed
    // save below.
    std::filesystem::create_directories(LastRunPath().parent_path(), ec);
    if (!run.Save(LastRunPath()))
        Debug::LogWarning("Replay: could not write " + LastRunPath().string());
    if (!run.finished)
        return;
    // Comes before the comparison with the best run, so a slower finish is submitted too. Levels
    // count from 0 in the file and from 1 here.
    if (m_career)
        ServiceCalls::SubmitProvenTime(run.currentLevel + 1, run.RaceSeconds(), run.position, run.bike, run.Encode());
    const std::filesystem::path best = BestRunPath(run.sceneName);
    const ReplayFile::ReadResult old = ReplayFile::Load(best);
    // A tie keeps the older file. A best run that does not load, or is unfinished, counts as
    // beaten.
    if (old && old.replay->finished && old.replay->RaceSeconds() <= run.RaceSeconds())
        return;
    if (!run.Save(best))
        Debug::LogWarning("Replay: could not write " + best.string());
}

void ReplayRecorder::OnDestroy()
{
    // The listener holds a bare this, so it must be removed before the recorder is gone.
    controlHub::RespawnEvent.RemoveListener(m_respawnToken);
    // Another recorder may have taken the place in its own Awake; only this one's entry is
    // cleared.
    if (current == this)
        current = nullptr;
    KeepRun();
}
