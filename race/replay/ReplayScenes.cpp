#include "race/replay/ReplayScenes.h"

#include "data/GameDataHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "race/bike/BikeCatalogue.h"
#include "race/replay/ReplayFile.h"

#include <cstdio>

namespace {

// A recording may hold this many more seconds of physics steps than of frames: the steps of a
// frame are taken from the time it adds to the fixed-step clock, which starts up to a step ahead.
constexpr double kStepSlackSeconds = 1.0;

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// The recording's lengths: frames and physics steps that tell the same race, start and finish within it.
// Checksums and ghost samples beyond the steps are never read, and inputs that end early are
// caught as the replay plays.
std::string LengthRefusal(const ReplayFile& r)
{
    if (r.frameSeconds.empty())
        return "it holds no frames";
    if (r.steps.empty())
        return "it holds no physics steps";
    const double frames = r.Seconds();
    const double steps = static_cast<double>(r.steps.size()) * r.fixedDeltaTime;
    if (steps > frames + kStepSlackSeconds)
        return "its physics steps (" + std::to_string(r.steps.size()) + ", " + Seconds(steps) +
               ") outlast its frames (" + Seconds(frames) + ")";
    if (r.startSeconds > steps)
        return "its start time " + Seconds(r.startSeconds) + " lies beyond its physics steps (" + Seconds(steps) + ")";
    if (r.finished && !(r.finishSeconds >= 0.0f && r.finishSeconds <= steps && r.finishSeconds >= r.startSeconds))
        return "its finish time " + Seconds(r.finishSeconds) + " lies outside its race (" + Seconds(steps) + ")";
    return {};
}

} // namespace

void ReplayScenes::Add(RaceScene scene)
{
    const int index = scene.buildIndex;
    m_scenes.insert_or_assign(index, std::move(scene));
}

const ReplayScenes::RaceScene* ReplayScenes::Find(int buildIndex)
{
    const auto it = m_scenes.find(buildIndex);
    if (it == m_scenes.end())
        return nullptr;
    // Described by an earlier engine's build, not by this one.
    if (!Engine::HasCurrent() || Engine::Current().scenes().NameOf(buildIndex) != it->second.name)
        return nullptr;
    return &it->second;
}

std::string ReplayScenes::Refusal(const ReplayFile& r)
{
    const RaceScene* scene = Find(r.sceneIndex);
    if (!scene)
        return "its scene index " + std::to_string(r.sceneIndex) + " is no race scene of this build";
    if (r.sceneName != scene->name)
        return "its scene name " + Quoted(r.sceneName) + " is not the name of race scene " +
               std::to_string(r.sceneIndex) + " (" + Quoted(scene->name) + ")";
    const int levels = static_cast<int>(GameDataHandler::kCareerLevelCount);
    if (scene->careerLevel && r.currentLevel != *scene->careerLevel)
        return "its level " + std::to_string(r.currentLevel) + " is not the level of " + scene->name + " (" +
               std::to_string(*scene->careerLevel) + ")";
    if (r.currentLevel < 0 || r.currentLevel >= levels)
        return "its level " + std::to_string(r.currentLevel) + " is no career level (0 to " + std::to_string(levels - 1) + ")";
    const std::string bikes = " (0 to " + std::to_string(BikeCatalogue::kBikeCount - 1) + ")";
    if (r.bike < 0 || r.bike >= BikeCatalogue::kBikeCount)
        return "its bike " + std::to_string(r.bike) + " is no bike of this build" + bikes;
    if (r.bikeModel < 0 || r.bikeModel >= BikeCatalogue::kBikeCount)
        return "its bike model " + std::to_string(r.bikeModel) + " is no bike of this build" + bikes;
    // 0 is a record not yet normalised, which the race treats as level 1 unlocked.
    if (r.levelsUnlocked < 0 || r.levelsUnlocked > levels)
        return "its unlocked levels " + std::to_string(r.levelsUnlocked) + " are not 0 to " + std::to_string(levels);
    if (r.coinsBefore < 0)
        return "its coins " + std::to_string(r.coinsBefore) + " are below 0";
    const int racers = scene->racerCount ? scene->racerCount() : -1;
    if (racers < 0)
        return "the level of " + scene->name + " does not read";
    if (r.position < 0 || r.position > racers + 1)
        return "its place " + std::to_string(r.position) + " is no place among the " + std::to_string(racers + 1) +
               " riders of " + scene->name;
    return LengthRefusal(r);
}
