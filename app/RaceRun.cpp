/*
 * Follows races through engine events and per-frame calls, and turns what it saw into a JSON
 * result line and a process exit code. Hub events raise the fall and respawn counters, and a scene
 * load that finds a control hub sets them back to zero. Watch keeps copying the open race's fields
 * into m_lastRace, which ResultJson falls back on when the hub is gone. RaceOver tells the frame
 * loop when a headless run may stop and leaves m_replayOverran for Finish, which has to run while
 * the engine still exists.
 */
#include "app/RaceRun.h"

#include "data/GameDataHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/serialization/JsonValue.h"
#include "platform/ui/EventSystem.h"
#include "race/bike/BikeCatalogue.h"
#include "race/bike/pro_bike5.h"
#include "race/control/Autopilot.h"
#include "race/control/controlHub.h"
#include "race/progress/BikeLapProgress.h"
#include "race/progress/RaceResults.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"

#include <cstdio>

namespace {

// Keeps the top speed of the bike it rides on, km/h.
class TopSpeedRecorder : public Component {
public:
    float topSpeedKmh = 0.0f;

    void FixedUpdate() override
    {
        // Sampled once per physics step; a step without a bike on this object leaves the peak as
        // it was.
        if (const pro_bike5* bike = GetComponent<pro_bike5>())
            topSpeedKmh = Mathf::Max(topSpeedKmh, bike->bikeSpeed);
    }
};

std::string Number(double value, int decimals)
{
    // snprintf cuts text that would not fit instead of writing past the buffer. Number(83.27, 1)
    // gives "83.3".
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

RaceRun::RaceRun(const LaunchOptions& options, Engine& engine) : m_options(options), m_engine(&engine)
{
    Autopilot::requested = options.autopilot;
    BikeCatalogue::commandLineBike = options.bike;
    m_hurtToken = controlHub::HurtClipEvent.AddListener([this] { ++m_falls; });
    m_respawnToken = controlHub::RespawnEvent.AddListener([this] { ++m_respawns; });
    m_sceneToken = engine.scenes().sceneLoaded.AddListener([this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

RaceRun::~RaceRun()
{
    // These events are static and outlive this object, and their listeners hold this, so they must
    // go before it does.
    controlHub::HurtClipEvent.RemoveListener(m_hurtToken);
    controlHub::RespawnEvent.RemoveListener(m_respawnToken);
    Autopilot::requested = false;
    BikeCatalogue::commandLineBike.reset();
}

void RaceRun::OnSceneLoaded(Scene&)
{
    // A scene without a hub, such as a menu, clears the handle but keeps the counters and
    // m_lastRace.
    m_hub = controlHub::Find();
    // The line reports the race that is open (or was left last): a new race counts afresh.
    if (m_hub) {
        m_falls = 0;
        m_respawns = 0;
    }
    if (m_options.bike) {
        // The scene has woken up (the race manager has read the record) and not started yet:
        // the bike controller picks its engine from the control record at its start.
        if (GameDataHandler* handler = GameDataHandler::Instance; handler && handler->GameData)
            handler->GameData->selectedbike = *m_options.bike;
        if (controlHub* hub = controlHub::Find())
            hub->currentbike = *m_options.bike;
    }
    // The recorder reads the speed from its own object, so it is added only where a pro_bike5
    // sits.
    if (GameObject* you = GameObject::Find("YOU"); you && you->GetComponent<pro_bike5>())
        you->AddComponent<TopSpeedRecorder>();
}

std::string RaceRun::ResultJson() const
{
    // An open race is read live; otherwise the kept one is used. If no race was ever kept, the
    // current scene's fields are reported. Both texts lack the closing brace, and the time scale
    // is the present one even for a kept race.
    std::string json = m_hub.Get() || m_lastRace.empty() ? SceneResult() : m_lastRace;
    json += ",\"time_scale\":" + Number(m_engine->time().timeScale, 2);
    return json + "}";
}

void RaceRun::Watch()
{
    const controlHub* hub = m_hub.Get();
    if (!hub)
        return;
    const GameObject* failed = hub->LevelFailedPopUp.Get();
    const bool over = hub->isLevelCompleted || (failed && failed->activeInHierarchy());
    // While the race runs, the 30th call stores a result, so the kept one is at most 29 calls old.
    // Once it is over, every call stores, so late changes to the outcome are caught.
    if (over || ++m_framesSinceKept >= kKeepResultEveryFrames) {
        m_framesSinceKept = 0;
        m_lastRace = SceneResult();
    }
}

std::string RaceRun::SceneResult() const
{
    const Scene* scene = m_engine->world().activeScene();
    float topSpeed = 0.0f;
    // These stay the JSON literal null when there is no player or no progress component.
    std::string waypoint = "null";
    std::string laps = "null";
    if (GameObject* you = GameObject::Find("YOU")) {
        if (const auto* recorder = you->GetComponent<TopSpeedRecorder>())
            topSpeed = recorder->topSpeedKmh;
        if (const auto* progress = you->GetComponent<BikeLapProgress>()) {
            waypoint = std::to_string(progress->segment());
            laps = std::to_string(progress->lapsDone());
        }
    }
    std::string json = "{\"scene\":" + JsonValue(scene ? scene->name : std::string()).ToString();
    json += ",\"seconds\":" + Number(m_engine->time().time, 2);
    json += ",\"max_speed_kmh\":" + Number(topSpeed, 1);
    json += ",\"falls\":" + std::to_string(m_falls);
    json += ",\"respawns\":" + std::to_string(m_respawns);
    json += ",\"waypoint\":" + waypoint;
    json += ",\"laps_done\":" + laps;
    // Without a hub the race fields are left out altogether, not written as null.
    if (const controlHub* hub = controlHub::Find()) {
        json += ",\"bike\":" + std::to_string(hub->currentbike);
        const RaceResults r = RaceResults::Summary();
        json += std::string(",\"finished\":") + (r.finished ? "true" : "false");
        json += ",\"position\":" + std::to_string(r.position);
        json += ",\"racers\":" + std::to_string(r.racers);
        json += ",\"stars\":" + std::to_string(r.stars);
        json += ",\"coins_won\":" + std::to_string(r.coinsWon);
        json += ",\"coins_total\":" + std::to_string(r.coinsTotal);
    }
    return json;
}

bool RaceRun::RaceOver()
{
    // This branch returns in every case, so the autopilot rules below never apply to a headless
    // replay.
    if (m_options.headless && !m_options.replay.empty()) {
        const ReplayPlayer* player = ReplayPlayer::current;
        // With 600 recorded frames this is true from 599 played, so a replay can end here before
        // done() is.
        if (player && (player->done() || player->diverged() || player->framesPlayed() + 1 >= player->framesTotal()))
            return true;
        // Whatever keeps a replay going past its recording (no race took it, or it never ends), it stops.
        if (m_engine->time().unscaledTime > m_replaySeconds + kReplayOverrunSeconds)
            m_replayOverran = true;
        return m_replayOverran;
    }
    if (!m_options.headless || !m_options.autopilot)
        return false;
    // The full summary looks the race up; only ask for it once the race may be over.
    const controlHub* hub = m_hub.Get();
    // m_reviveDeclined keeps the summary being asked for after the offer has been closed.
    if (!hub || !(hub->isLevelCompleted || hub->watchvedioRespornv || m_reviveDeclined))
        return false;
    const RaceResults r = RaceResults::Summary();
    if (r.fallen && !m_reviveDeclined) {
        // The click's result is stored, so a failed click is tried again next frame. The summary
        // was taken before the click, so its effect shows on a later call.
        if (EventSystem* events = EventSystem::current())
            m_reviveDeclined = events->ClickByName("Btn_Close");
    }
    return r.over;
}

int RaceRun::Finish()
{
    // A repeated call prints nothing and returns 0; the run's exit code is the first call's.
    if (m_finished)
        return 0;
    m_finished = true;
    m_engine->scenes().sceneLoaded.RemoveListener(m_sceneToken);
    int exitCode = 0;
    // Built once, so the recording and the printed line carry the same text.
    const std::string result = ResultJson();
    if (!m_options.record.empty()) {
        const ReplayRecorder* recorder = ReplayRecorder::current;
        if (!recorder) {
            std::fprintf(stderr, "tiltrider: no race was recorded for %s (no race scene was open)\n", m_options.record.c_str());
            // A failed recording only sets the code, and the result line can still be printed; the
            // replay failures below return before it.
            exitCode = 1;
        } else if (!recorder->Recording(result).Save(m_options.record)) {
            std::fprintf(stderr, "tiltrider: could not write the recording %s\n", m_options.record.c_str());
            exitCode = 1;
        }
    }
    if (m_options.headless && !m_options.replay.empty()) {
        const ReplayPlayer* player = ReplayPlayer::current;
        if (m_replayOverran) {
            std::fprintf(stderr, "tiltrider: the replay %s ran on past its recording (%s s) by more than %s s; stopped at %s s\n",
                         m_options.replay.c_str(), Number(m_replaySeconds, 2).c_str(), Number(kReplayOverrunSeconds, 0).c_str(),
                         Number(m_engine->time().unscaledTime, 2).c_str());
            return 1;
        }
        if (!player || player->diverged()) {
            std::fprintf(stderr, "tiltrider: the replay %s does not play on this build: %s\n", m_options.replay.c_str(),
                         player ? player->divergence().c_str() : "its race scene did not open");
            return 1;
        }
        // A replay stopped by RaceOver one frame short lands in the else branch and still counts
        // as a match.
        if (player->done())
            std::fprintf(stderr, "replay: matches the recording (%d frames, %d physics steps, the same final pose)\n",
                         player->framesTotal(), static_cast<int>(player->replay().steps.size()));
        else
            std::fprintf(stderr, "replay: matches the recording as far as it was played (%d of %d frames)\n",
                         player->framesPlayed(), player->framesTotal());
    }
    std::printf("result: %s\n", result.c_str());
    std::fflush(stdout);
    return exitCode;
}
