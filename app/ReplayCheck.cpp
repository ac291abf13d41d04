#include "app/ReplayCheck.h"

#include "app/BuildSettings.h"
#include "app/EngineSetup.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "race/bike/BikeCatalogue.h"
#include "race/control/controlHub.h"
#include "race/progress/RankManager.h"
#include "race/progress/TrackPointmy.h"
#include "race/replay/ReplayFile.h"
#include "race/replay/ReplayPlayer.h"
#include "race/replay/ReplayRecorder.h"
#include "scenes/SceneCatalog.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// The physics step every race of this build runs at, seconds.
constexpr float kStepSeconds = TimeState{}.fixedDeltaTime;
// A headless run's frame, seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;

// What the watch saw of the race, kept outside the scene so it outlives it.
struct Watched {
    int steps = 0;
    int startStep = -1;   // the first step with the start lights out
    int finishStep = -1;  // the first step with the player over the finish line
    bool awarded = false;
    int place = 0;
    int bike = -1;
    // The ghost track the run's file shows to others, checked sample by sample against the ride.
    const std::vector<ReplayFile::GhostSample>* ghost = nullptr;
    std::size_t ghostChecked = 0;
    int ghostMismatchStep = -1;  // the first step whose sample differs from the file's
};

// How far a ghost sample of the file may lie from the ride's own. The check samples the bike a
// few components later in the physics step than the recorder did: the pose is the same, but the
// distance along the race may already be this step's (where the progress moves on to the next
// segment it jumps by a few metres). In the samples' units: centimetres, decimetres along the
// race, tenths of a degree of heading.
constexpr std::int32_t kGhostCentimetres = 150;
constexpr std::int32_t kGhostDecimetres = 100;
constexpr std::int32_t kGhostTenthsOfDegree = 150;

bool Near(const ReplayFile::GhostSample& ridden, const ReplayFile::GhostSample& file)
{
    const auto within = [](std::int32_t a, std::int32_t b, std::int32_t limit) {
        return std::abs(static_cast<long long>(a) - b) <= limit;
    };
    // Headings are kept from 0 to 3600: 3599 and 1 are two tenths apart.
    const long long yaw = std::abs(static_cast<long long>(ridden.yaw) - file.yaw) % 3600;
    return within(ridden.x, file.x, kGhostCentimetres) && within(ridden.y, file.y, kGhostCentimetres) &&
           within(ridden.z, file.z, kGhostCentimetres) && within(ridden.distance, file.distance, kGhostDecimetres) &&
           std::min(yaw, 3600 - yaw) <= kGhostTenthsOfDegree;
}

// On "gameScenario": counts the physics steps and notes the step the start lights went out and
// the step the player crossed the finish line, as the recorder counts them (at the start of a
// step; nothing sets those flags during the fixed steps), and the place the finish awarded.
class RaceClockWatch : public Component {
public:
    Watched* out = nullptr;

    void FixedUpdate() override
    {
        const controlHub* hub = controlHub::Find();
        if (!out || !hub)
            return;
        const int k = out->steps++;
        // Sampled as the recorder samples: at the start of every kGhostInterval-th step.
        if (k % ReplayFile::kGhostInterval == 0 && out->ghost && out->ghostChecked < out->ghost->size()) {
            ReplayFile::GhostSample sample;
            if (ReplayRecorder::SampleBike(sample) && !Near(sample, (*out->ghost)[out->ghostChecked]) && out->ghostMismatchStep < 0)
                out->ghostMismatchStep = k;
            ++out->ghostChecked;
        }
        if (hub->startRace && out->startStep < 0)
            out->startStep = k;
        if (hub->isLevelCompleted && out->finishStep < 0)
            out->finishStep = k;
    }

    void LateUpdate() override
    {
        if (!out || out->awarded)
            return;
        const GameObject* you = GameObject::Find("YOU");
        const TrackPointmy* tracker = you ? you->GetComponent<TrackPointmy>() : nullptr;
        if (tracker && tracker->awarded()) {
            out->awarded = true;
            out->place = RankManager::playerFinalRank;
        }
        if (const controlHub* hub = controlHub::Find())
            out->bike = hub->currentbike;
    }
};

ReplayCheck::Result Refuse(ReplayCheck::Refusal refusal, std::string reason)
{
    ReplayCheck::Result r;
    r.refusal = refusal;
    r.reason = std::move(reason);
    return r;
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// A data folder of its own for every check: nothing of one check is seen by the next.
std::filesystem::path NewDataFolder()
{
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("tiltrider-check-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// The set-up a career race of this build can have; empty when it can, else what is wrong.
ReplayCheck::Result CheckSetUp(const ReplayFile& replay, const SceneLoader& scenes, const ReplayCheck::Limits& limits)
{
    using ReplayCheck::Refusal;
    if (scenes.NameOf(replay.sceneIndex) != replay.sceneName || replay.sceneName.empty())
        return Refuse(Refusal::Malformed, "its scene (" + std::to_string(replay.sceneIndex) + " '" + replay.sceneName +
                                              "') is no scene of this build");
    if (replay.sceneIndex < SceneCatalog::kFirstCareerScene || replay.sceneIndex >= SceneCatalog::kQuickRaceScene)
        return Refuse(Refusal::NotCareer, "its scene '" + replay.sceneName + "' is not a career level");
    if (replay.currentLevel != replay.sceneIndex - SceneCatalog::kFirstCareerScene)
        return Refuse(Refusal::Malformed, "its level (" + std::to_string(replay.currentLevel + 1) + ") is not its scene's");
    if (replay.bike < 0 || replay.bike >= BikeCatalogue::kBikeCount)
        return Refuse(Refusal::Malformed, "its bike " + std::to_string(replay.bike) + " is no bike of the game");
    if (replay.bike != replay.bikeModel)
        return Refuse(Refusal::Malformed, "its bike's engine (" + std::to_string(replay.bike) + ") and model (" +
                                              std::to_string(replay.bikeModel) + ") differ");
    if (replay.fixedDeltaTime != kStepSeconds)
        return Refuse(Refusal::Malformed, "its physics step is not the game's");
    if (replay.Seconds() > limits.maxRecordingSeconds)
        return Refuse(Refusal::OverLimit, "it lasts " + Seconds(replay.Seconds()) + ", longer than " +
                                              Seconds(limits.maxRecordingSeconds));
    return {};
}

} // namespace

ReplayCheck::Result ReplayCheck::Run(std::span<const std::uint8_t> bytes, const Options& options)
{
    const auto began = std::chrono::steady_clock::now();
    const auto wallSeconds = [&began] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    const Limits& limits = options.limits;
    if (bytes.size() > limits.maxFileBytes)
        return Refuse(Refusal::OverLimit, "the file has " + std::to_string(bytes.size()) + " bytes, more than " +
                                              std::to_string(limits.maxFileBytes));
    const ReplayFile::ReadResult read = ReplayFile::Decode(bytes);
    if (!read)
        return Refuse(Refusal::Malformed, read.error);
    const ReplayFile& replay = *read.replay;

    auto settings = BuildSettings::Load(options.assets / "build_settings.json");
    if (!settings)
        return Refuse(Refusal::Malformed, "the checker has no build settings: " + settings.error);

    const std::filesystem::path data = NewDataFolder();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    if (ec)
        return Refuse(Refusal::OverLimit, "the checker cannot make its data folder: " + ec.message());

    ApplicationInfo info = ApplicationInfo::FromEnvironment(options.assets);
    info.persistentDataPath = data;
    info.productName = settings.value->productName;
    info.identifier = settings.value->identifier;
    info.version = settings.value->version;
    info.internetReachability = NetworkReachability::NotReachable;
    info.openUrlsInBrowser = false;

    Result result;
    Watched watched;
    {
        Engine engine(std::move(info), std::make_unique<SteppedClock>(kFrameSeconds));
        EngineSetup::AddGameSubsystems(engine);
        SceneCatalog::RegisterAll(engine.scenes(), {.nextScene = settings.value->nextScene, .services = {}});
        result = CheckSetUp(replay, engine.scenes(), limits);
        if (result.refusal == Refusal::None) {
            // The place is read as the finish awards it; a place left from another run means nothing.
            RankManager::playerFinalRank = 0;
            watched.ghost = &replay.ghost;
            const auto token = engine.scenes().sceneLoaded.AddListener([&watched](Scene&, LoadSceneMode) {
                if (GameObject* scenario = GameObject::Find("gameScenario"))
                    scenario->AddComponent<RaceClockWatch>()->out = &watched;
            });
            ReplayPlayer::Prepare(std::make_shared<const ReplayFile>(replay));
            engine.scenes().LoadScene(replay.sceneIndex);

            const auto recordedFrames = static_cast<long long>(replay.frameSeconds.size());
            const auto marginFrames = static_cast<long long>(limits.marginSeconds / kFrameSeconds);
            for (long long frame = 0;; ++frame) {
                if (wallSeconds() > limits.wallSeconds) {
                    result = Refuse(Refusal::OverLimit, "the check ran out of its " + Seconds(limits.wallSeconds) +
                                                            " at " + Seconds(static_cast<double>(watched.steps) * kStepSeconds));
                    break;
                }
                engine.RunFrame();
                const ReplayPlayer* player = ReplayPlayer::current;
                if (frame > 0 && !player) {
                    result = Refuse(Refusal::Malformed, "its race scene did not open");
                    break;
                }
                if (player && player->diverged()) {
                    result = Refuse(Refusal::Diverged, player->divergence());
                    break;
                }
                // Past the recording, the finish may still be awarding the place it rode.
                if ((player && player->done() && watched.awarded) || frame >= recordedFrames + marginFrames)
                    break;
            }
            engine.scenes().sceneLoaded.RemoveListener(token);
            // A ghost track that is not the ride would show others a race nobody rode.
            if (result.refusal == Refusal::None && watched.ghostMismatchStep >= 0)
                result = Refuse(Refusal::Diverged, "its ghost track leaves the race at " +
                                                       Seconds(static_cast<double>(watched.ghostMismatchStep) * kStepSeconds));
            else if (result.refusal == Refusal::None && watched.ghostChecked < replay.ghost.size())
                result = Refuse(Refusal::Malformed, "its ghost track goes on past the race");
            if (result.refusal == Refusal::None) {
                Outcome o;
                o.sceneName = replay.sceneName;
                o.level = replay.sceneIndex - SceneCatalog::kFirstCareerScene + 1;
                o.bike = watched.bike >= 0 ? watched.bike : replay.bike;
                o.steps = watched.steps;
                o.stepSeconds = kStepSeconds;
                o.finished = watched.awarded && watched.finishStep >= 0 && watched.startStep >= 0;
                o.place = watched.awarded ? watched.place : 0;
                // The same sum as the recording's own (its start and finish as float seconds).
                const auto at = [](int step) { return static_cast<float>(static_cast<double>(step) * kStepSeconds); };
                if (o.finished)
                    o.raceSeconds = at(watched.finishStep) - at(watched.startStep);
                result.outcome = o;
            }
        }
        engine.Quit();
    }
    ReplayPlayer::TakePending();
    std::filesystem::remove_all(data, ec);
    if (result.outcome)
        result.outcome->wallSeconds = wallSeconds();
    return result;
}
