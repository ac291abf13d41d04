/*
 * Plays a recorded race back through the live simulation and watches for the point where the two
 * part. Prepare swaps the player's record, bike and level for the replay's and parks the replay in
 * g_handover, from which the next ReplayPlayer takes it in Awake. From then on FixedUpdate applies
 * one recorded input step per physics step, while LateUpdate closes a recorded frame, repeats its
 * outside events and sets the clock to the next frame's length. A mismatch goes to Diverge, after
 * which no more inputs are applied. OnDestroy gives the player's state back unless another replay
 * is already pending.
 */
#include "race/replay/ReplayPlayer.h"

#include "data/GameDataHandler.h"
#include "game/DontDestoryV.h"
#include "game/ServiceCalls.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/EventSystem.h"
#include "race/bike/BikeCatalogue.h"
#include "race/control/controlHub.h"
#include "race/replay/ReplayClock.h"
#include "race/replay/ReplayRecorder.h"
#include "race/replay/ReplayScenes.h"
#include "race/replay/ReplayViewer.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

// Longest wall time one frame may owe the replay, seconds: a stalled window does not make the
// replay race to catch up.
constexpr double kMaxBudgetSeconds = 0.1;

// The replay waiting for its scene, and what the player had before it took over.
struct Handover {
    std::shared_ptr<const ReplayFile> pending;
    std::optional<GameData> playersRecord;
    // An empty value is also something to put back, so it is the active flag that tells whether
    // this has been saved.
    std::optional<int> commandLineBike;
    int currentLevel = 0;
    bool active = false;  // a replay has taken the record and the bike over
};
Handover g_handover;

// Before the scene is built, the player's record and the command line pick the bike model the
// scene builds; once it is built, the record says which bike the race gives the controller.
void TakeOver(const ReplayFile& replay, bool built)
{
    // Saved on the first call only. TakeOver runs again once the scene has loaded, and for a
    // replay prepared while another plays; by then these globals hold replay values, which must
    // not be kept as the player's.
    if (!g_handover.active) {
        g_handover.active = true;
        g_handover.commandLineBike = BikeCatalogue::commandLineBike;
        g_handover.currentLevel = DontDestoryV::currentLevel;
        // From here until the player's record is back, nothing reaches the player's files.
        Engine::Current().HoldPlayerFiles(true);
    }
    BikeCatalogue::commandLineBike = replay.bikeModel;
    DontDestoryV::currentLevel = replay.currentLevel;
    GameDataHandler* handler = GameDataHandler::Instance;
    if (!handler || !handler->GameData)
        return;
    // Tested apart from active because the first call may have found no record to copy. The copy
    // must come before the writes below.
    if (!g_handover.playersRecord)
        g_handover.playersRecord = *handler->GameData;
    handler->GameData->selectedbike = built ? replay.bike : replay.bikeModel;
    handler->GameData->myGameCoins = replay.coinsBefore;
    handler->GameData->totLvlsPlayed = replay.levelsUnlocked;
}

void GiveBack()
{
    if (!g_handover.active)
        return;
    // The record goes back before the hold on the player's files is lifted, so the replay's coins
    // and levels are out of it by the time the files can be written again.
    if (GameDataHandler* handler = GameDataHandler::Instance; handler && g_handover.playersRecord)
        handler->GameData = *g_handover.playersRecord;
    if (Engine::HasCurrent())
        Engine::Current().HoldPlayerFiles(false);
    BikeCatalogue::commandLineBike = g_handover.commandLineBike;
    DontDestoryV::currentLevel = g_handover.currentLevel;
    // Clearing the whole struct drops the active flag too: a repeated GiveBack does nothing, and
    // the next TakeOver saves afresh.
    g_handover = Handover{};
}

std::string AtSeconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

} // namespace

// Returns an empty string on success, otherwise the reason. The refusal check precedes TakeOver so
// that a refused replay leaves the player's state alone, and the pointer is moved only after
// TakeOver has read through it.
std::string ReplayPlayer::Prepare(std::shared_ptr<const ReplayFile> replay)
{
    if (!replay)
        return "there is no replay";
    if (std::string refusal = ReplayScenes::Refusal(*replay); !refusal.empty())
        return refusal;
    TakeOver(*replay, false);
    g_handover.pending = std::move(replay);
    return {};
}

// Empties the slot as it hands the replay out, so one player gets it and OnDestroy can read a
// filled slot as a further replay waiting.
std::shared_ptr<const ReplayFile> ReplayPlayer::TakePending()
{
    return std::exchange(g_handover.pending, nullptr);
}

bool ReplayPlayer::pending()
{
    return g_handover.pending != nullptr;
}

void ReplayPlayer::Awake()
{
    current = this;
    ServiceCalls::replayPlaying = true;
    m_replay = TakePending();
    if (!m_replay) {
        // Later methods dereference m_replay without a null check, so an empty replay stands in,
        // marked done from the start.
        m_replay = std::make_shared<const ReplayFile>();
        m_done = true;
        return;
    }
    Engine& engine = Engine::Current();
    Clock& clock = engine.clock();
    // The clock picks the mode. On a SteppedClock the replay runs unpaced, and the clock's own
    // step is kept for StopFeeding; on a ReplayClock it is paced against wall time.
    if (auto* stepped = dynamic_cast<SteppedClock*>(&clock))
        m_steppedClockStep = stepped->step();
    else
        m_paced = dynamic_cast<ReplayClock*>(&clock) != nullptr;
    if (m_replay->buildVersion != Application::version())
        Debug::LogWarning("Replay: recorded with build " + m_replay->buildVersion + ", this is build " +
                          Application::version() + "; it is checked as it plays");

    // The frames that follow repeat the recorded ones from the same clock readings.
    TimeState& t = engine.time();
    t.time = m_replay->startTime;
    t.fixedTime = m_replay->startFixedTime;
    t.fixedDeltaTime = m_replay->fixedDeltaTime;
    t.timeScale = 1.0f;
    // LateUpdate feeds the length of the frame after the one it closes, so the first frame's
    // length has to be set here.
    if (m_replay->frameSeconds.empty())
        m_done = true;
    else
        FeedClock(m_replay->frameSeconds[0]);

    m_respawnToken = controlHub::RespawnEvent.AddListener([this] { OnRespawn(); });
    m_sceneToken = engine.scenes().sceneLoaded.AddListener([this](Scene&, LoadSceneMode) { OnSceneLoaded(); });
}

void ReplayPlayer::OnSceneLoaded()
{
    // One scene load is enough; the zeroed token tells OnDestroy that this listener is already
    // gone.
    Engine::Current().scenes().sceneLoaded.RemoveListener(m_sceneToken);
    m_sceneToken = 0;
    // The race scene opened on its own has only now loaded the player's record.
    TakeOver(*m_replay, true);
    m_hub = controlHub::Find();
    if (m_hub)
        m_hub->currentbike = m_replay->bike;
}

void ReplayPlayer::Start()
{
    // A second chance to find the hub, since FixedUpdate plays nothing without one.
    if (!m_hub)
        m_hub = controlHub::Find();
    if (m_paced)
        gameObject()->AddComponent<ReplayViewer>();
}

void ReplayPlayer::FixedUpdate()
{
    if (m_done || diverged() || !m_hub)
        return;
    const ReplayFile& r = *m_replay;
    const auto k = static_cast<std::size_t>(m_step++);
    // Compared before this step's inputs go in, because the recording took its checksum at the
    // start of the step. Step 50 is checked against checksums[2]; steps beyond the last stored
    // checksum go unchecked.
    if (k % ReplayFile::kChecksumInterval == 0) {
        const std::size_t i = k / ReplayFile::kChecksumInterval;
        if (i < r.checksums.size() && r.checksums[i] != ReplayRecorder::BodiesChecksum()) {
            Diverge("the bodies left the recording at " + AtSeconds(static_cast<double>(k) * r.fixedDeltaTime));
            return;
        }
    }
    if (k >= r.steps.size()) {
        Diverge("the race ran on past the recorded inputs at " + AtSeconds(static_cast<double>(k) * r.fixedDeltaTime));
        return;
    }
    Apply(r.steps[k]);
}

// m_step already points past the step last applied, hence the minus one: after step 50 it is 51,
// and steps[50] is applied again.
void ReplayPlayer::Update()
{
    // What the inputs read this frame goes; the riders and the camera see the recorded inputs.
    if (!m_done && !diverged() && m_step > 0 && static_cast<std::size_t>(m_step) <= m_replay->steps.size())
        Apply(m_replay->steps[static_cast<std::size_t>(m_step - 1)]);
}

// Needs m_hub. FixedUpdate tests it, and Update relies on m_step being above zero, since the count
// moves only after that test. The tilt and the held-button fields of the step are not passed on.
void ReplayPlayer::Apply(const ReplayFile::Step& s)
{
    controlHub& hub = *m_hub;
    hub.Vertical = s.Vertical;
    hub.Horizontal = s.Horizontal;
    hub.VerticalMassShift = s.VerticalMassShift;
    hub.HorizontalMassShift = s.HorizontalMassShift;
    hub.ESPMode = s.ESPMode;
    hub.rearBrakeOn = s.rearBrakeOn;
    hub.restartBike = s.restartBike;
    hub.fullRestartBike = s.fullRestartBike;
    hub.reverse = s.reverse;
}

// Closes the frame that has just run, then chooses the next. m_frame is raised before RepeatEvents
// so that it counts from 1 as Event::frame does: once frameSeconds[0] is closed it is 1, and
// frameSeconds[1] is the next length to feed.
void ReplayPlayer::LateUpdate()
{
    if (m_done && !m_paced)
        return;
    if (m_frameIsRecorded && !m_done) {
        m_seconds += m_replay->frameSeconds[static_cast<std::size_t>(m_frame)];
        ++m_frame;
        RepeatEvents();
        if (m_frame >= framesTotal()) {
            m_done = true;
            CheckFinalPose();
        }
    }
    if (m_done || diverged()) {
        SetPresenting(true);
        if (m_paced) {
            Hold();
        } else {
            Time::SetTimeScale(1.0f);
            StopFeeding();
        }
        return;
    }
    m_frameIsRecorded = NextFrameDue();
    if (!m_frameIsRecorded) {
        Hold();
        return;
    }
    // Nothing but the viewer holds a replay: the race's own pause holds no frames back.
    Engine::Current().HoldWorld(false);
    Time::SetTimeScale(1.0f);
    FeedClock(m_replay->frameSeconds[static_cast<std::size_t>(m_frame)]);
}

void ReplayPlayer::Hold()
{
    // A frame the recording does not have: the world is held still while the wall clock goes on
    // (the viewer and the cameras move).
    m_frameIsRecorded = false;
    Engine::Current().HoldWorld(true);
    FeedClock(m_lastWallFrame);
}

// Decides whether the coming engine frame plays a recorded one. Unpaced, it does unless paused;
// paced, wall time is saved up in m_budget and spent on recorded frame lengths.
bool ReplayPlayer::NextFrameDue()
{
    if (!m_paced)
        return !paused;
    // The reading is renewed ahead of the skip and pause branches, so time spent in either is not
    // owed afterwards. The first call has no earlier reading and counts as zero.
    const double now = m_wall.NowSeconds();
    const double wall = m_lastWall < 0.0 ? 0.0 : std::min(now - m_lastWall, kMaxBudgetSeconds);
    m_lastWall = now;
    m_lastWallFrame = wall;
    if (skipping()) {
        SetPresenting(false);
        m_budget = 0.0;
        return true;
    }
    SetPresenting(true);
    if (!paused)
        m_budget = std::min(m_budget + wall * static_cast<double>(speed), kMaxBudgetSeconds);
    const double next = m_replay->frameSeconds[static_cast<std::size_t>(m_frame)];
    if (m_budget + 1e-6 < next)
        return false;
    // The remainder carries over. At speed 1 with 0.016 s wall frames, a 0.020 s recorded frame
    // waits at 0.016, plays at 0.032 and leaves 0.012. The tolerance above can let the difference
    // fall just below zero, hence the max.
    m_budget = std::max(m_budget - next, 0.0);
    return true;
}

// Adds up whole recorded frames until they cover the wanted time: 0.05 s over 0.02 s frames lands
// three frames on. The end of the recording limits it, and zero or less gives the current frame.
void ReplayPlayer::Skip(float seconds)
{
    double ahead = 0.0;
    int frame = m_frame;
    while (frame < framesTotal() && ahead < seconds)
        ahead += m_replay->frameSeconds[static_cast<std::size_t>(frame++)];
    m_skipToFrame = frame;
}

// Needs the events in frame order, as the loop stops at the first later one. Respawns are totalled
// and set against m_respawnsSeen, so one still missing is asked for again on later frames. A
// declined revive must match its exact frame, or the button would be clicked on every frame after
// it.
void ReplayPlayer::RepeatEvents()
{
    int respawnsDue = 0;
    bool declined = false;
    for (const ReplayFile::Event& e : m_replay->events) {
        if (static_cast<int>(e.frame) > m_frame)
            break;
        if (e.kind == ReplayFile::Event::Kind::Respawn)
            ++respawnsDue;
        else if (static_cast<int>(e.frame) == m_frame)
            declined = true;
    }
    // Respawns the race made itself (the wrong-way check) have happened again on their own; one
    // asked for from outside is asked for again, and takes effect at the bike's next step.
    if (m_respawnsSeen < respawnsDue)
        if (GameObject* bike = GameObject::Find("YOU"))
            bike->SendMessage("AfterFallRespon");
    if (declined)
        if (EventSystem* events = EventSystem::current())
            events->ClickByName("Btn_Close");
}

// Pairs the nth respawn of this run with the nth recorded one; n grows only on Respawn events, so
// a declined revive in between does not shift the pairing. An event without a known step is
// matched by count alone.
void ReplayPlayer::OnRespawn()
{
    const int seen = m_respawnsSeen++;
    int n = 0;
    for (const ReplayFile::Event& e : m_replay->events) {
        if (e.kind != ReplayFile::Event::Kind::Respawn || n++ != seen)
            continue;
        const std::uint32_t step = ReplayRecorder::StepNow(m_replay->startFixedTime, m_replay->fixedDeltaTime);
        if (e.step != ReplayFile::Event::kNoStep && e.step != step)
            Diverge("a respawn took effect at " + AtSeconds(static_cast<double>(step) * m_replay->fixedDeltaTime) +
                    ", recorded at " + AtSeconds(static_cast<double>(e.step) * m_replay->fixedDeltaTime));
        return;
    }
    Diverge("the bike respawned more often than recorded, at " + AtSeconds(m_seconds));
}

// Compares bit patterns, so the smallest rounding difference counts, and even 0.0 against -0.0 is
// a mismatch. Without a full seven-value pose or a body to read, nothing is checked.
void ReplayPlayer::CheckFinalPose()
{
    const std::vector<float>& pose = m_replay->finalPose;
    const GameObject* you = GameObject::Find("YOU");
    const Rigidbody* body = you ? you->GetComponent<Rigidbody>() : nullptr;
    if (pose.size() != 7 || !body)
        return;
    const Vector3 p = body->position();
    const Quaternion q = body->rotation();
    const float now[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    for (std::size_t i = 0; i < 7; ++i)
        if (std::bit_cast<std::uint32_t>(now[i]) != std::bit_cast<std::uint32_t>(pose[i])) {
            Diverge("the bike ended the race somewhere else");
            return;
        }
}

// Keeps the first reason only, since later mismatches tend to follow from it.
void ReplayPlayer::Diverge(const std::string& what)
{
    if (diverged())
        return;
    m_divergence = what;
    if (m_replay->buildVersion != Application::version())
        m_divergence += " (recorded with build " + m_replay->buildVersion + ", this is build " + Application::version() + ")";
    Debug::LogWarning("Replay: " + m_divergence);
}

void ReplayPlayer::FeedClock(double seconds)
{
    Clock& clock = Engine::Current().clock();
    if (auto* stepped = dynamic_cast<SteppedClock*>(&clock))
        stepped->SetStep(seconds);
    else if (auto* fed = dynamic_cast<ReplayClock*>(&clock))
        fed->Feed(seconds);
}

void ReplayPlayer::StopFeeding()
{
    if (!Engine::HasCurrent())
        return;
    Clock& clock = Engine::Current().clock();
    // Puts back the step saved in Awake, which FeedClock has been overwriting with recorded frame
    // lengths.
    if (auto* stepped = dynamic_cast<SteppedClock*>(&clock); stepped && m_steppedClockStep > 0.0)
        stepped->SetStep(m_steppedClockStep);
    else if (auto* fed = dynamic_cast<ReplayClock*>(&clock))
        fed->StopFeeding();
}

void ReplayPlayer::SetPresenting(bool presenting)
{
    if (GameWindow* window = Engine::Current().GetSubsystem<GameWindow>())
        window->SetPresenting(presenting);
}

void ReplayPlayer::OnDestroy()
{
    controlHub::RespawnEvent.RemoveListener(m_respawnToken);
    if (m_sceneToken && Engine::HasCurrent())
        Engine::Current().scenes().sceneLoaded.RemoveListener(m_sceneToken);
    if (Engine::HasCurrent()) {
        // The hold, the fed clock and the presenting switch belong to the engine and its window,
        // so they would outlast this player if left set.
        Engine::Current().HoldWorld(false);
        StopFeeding();
        SetPresenting(true);
    }
    // Watched again: the next player takes the replay over with the player's record still kept.
    if (!g_handover.pending)
        GiveBack();
    // If another player's Awake has since claimed current, the pointer and the flag are left to
    // it.
    if (current == this) {
        current = nullptr;
        ServiceCalls::replayPlaying = false;
    }
}
