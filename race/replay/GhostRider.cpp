/*
 * Loads a recorded best run and moves a tinted bike along its samples in step with the current
 * race. RunFrom filters the file, Awake and Start prepare the bike, FixedUpdate notes the physics
 * step at which the race began, and LateUpdate turns that step into a moment of the recording.
 * Follow then places the bike at that moment and ShowGap compares the player's distance with the
 * recorded distances. Both read the same sample list, so they depend on the recording's own step
 * length.
 */
#include "race/replay/GhostRider.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "race/control/controlHub.h"
#include "race/progress/BikeLapProgress.h"
#include "race/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr Color kGhostTint{0.55f, 0.8f, 1.0f, GhostRider::kAlpha};

// Stored positions are hundredths of a metre: 1234 becomes 12.34.
Vector3 PositionOf(const ReplayFile::GhostSample& s)
{
    return {static_cast<float>(s.x) / 100.0f, static_cast<float>(s.y) / 100.0f, static_cast<float>(s.z) / 100.0f};
}

// Stored angles are tenths of a degree: 905 becomes 90.5.
Quaternion RotationOf(const ReplayFile::GhostSample& s)
{
    return Quaternion::Euler(static_cast<float>(s.pitch) / 10.0f, static_cast<float>(s.yaw) / 10.0f,
                             static_cast<float>(s.roll) / 10.0f);
}

} // namespace

bool GhostRider::Enabled()
{
    return Preferences::GetInt(kSettingKey, 1) != 0;
}

void GhostRider::SetEnabled(bool on)
{
    Preferences::SetInt(kSettingKey, on ? 1 : 0);
}

std::shared_ptr<const ReplayFile> GhostRider::RunToRaceAgainst(const std::string& sceneName)
{
    if (!Enabled())
        return nullptr;
    return RunFrom(ReplayRecorder::BestRunPath(sceneName), sceneName);
}

std::shared_ptr<const ReplayFile> GhostRider::RunFrom(const std::filesystem::path& file, const std::string& sceneName)
{
    // The error code keeps the existence test from throwing. A level without a best run is normal,
    // so it gives null without a warning.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return nullptr;
    ReplayFile::ReadResult read = ReplayFile::Load(file);
    if (!read) {
        Debug::LogWarning("Ghost: the run " + file.string() + " is not used: " + read.error);
        return nullptr;
    }
    // Two samples are the least that make a path to move along.
    if (!read.replay->finished || read.replay->sceneName != sceneName || read.replay->ghost.size() < 2)
        return nullptr;
    return std::make_shared<const ReplayFile>(std::move(*read.replay));
}

void GhostRider::Awake()
{
    // Its first frame begins from the same fixed-step time as the best run's did.
    m_startFixedTime = Engine::Current().time().fixedTime;
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        Color c = r->material.color;
        // Each colour channel ends halfway to the tint, so a red of 1.0 becomes 0.775, while the
        // alpha is replaced outright.
        r->material.color = Color{(c.r + kGhostTint.r) * 0.5f, (c.g + kGhostTint.g) * 0.5f, (c.b + kGhostTint.b) * 0.5f,
                                  kGhostTint.a};
        r->material.unlit = true;
    }
    if (txt_gap)
        txt_gap->text = "";
}

void GhostRider::Start()
{
    if (!run || run->ghost.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    Follow(0.0);
}


double GhostRider::SampleSeconds() const
{
    return static_cast<double>(run->fixedDeltaTime) * ReplayFile::kGhostInterval;
}

void GhostRider::FixedUpdate()
{
    // Counted as the recorder counts its steps: the best run's start lights went out at the
    // step it recorded, this race's at the first step that finds the race started.
    const controlHub* hub = controlHub::Find();
    // Taken before the increment, so a race found started in the very first step gets step 0. It
    // is set once and then kept.
    if (m_raceStartStep < 0 && hub && hub->startRace)
        m_raceStartStep = m_step;
    ++m_step;
}

void GhostRider::LateUpdate()
{
    if (!run)
        return;
    const double sceneSeconds = std::max(Time::time() - m_startFixedTime, 0.0);
    const double bestStart = std::max(static_cast<double>(run->startSeconds), 0.0);
    // If the best run waited 4 s for its lights, the ghost replays those 4 s and then holds there
    // until this race starts. A negative recorded start sets no such limit.
    if (m_raceStartStep < 0) {
        // On the grid until this race starts too.
        Follow(run->startSeconds < 0.0f ? sceneSeconds : std::min(sceneSeconds, bestStart));
        return;
    }
    // With steps of 0.02 s and a start at step 150, scene time 5 s is race time 2 s. A best run
    // that started at 4 s is then shown at its sixth second.
    const double raceSeconds = sceneSeconds - static_cast<double>(m_raceStartStep) * run->fixedDeltaTime;
    Follow(bestStart + raceSeconds);
    ShowGap(raceSeconds, bestStart);
}

void GhostRider::Follow(double bestSeconds)
{
    const std::vector<ReplayFile::GhostSample>& g = run->ghost;
    const double at = bestSeconds / SampleSeconds();
    // Times outside the recording stay on its first or last sample: with 10 samples, position 12.3
    // gives i = 9 and j = 9.
    const auto i = static_cast<std::size_t>(std::clamp(std::floor(at), 0.0, static_cast<double>(g.size() - 1)));
    const std::size_t j = std::min(i + 1, g.size() - 1);
    const float t = static_cast<float>(std::clamp(at - static_cast<double>(i), 0.0, 1.0));
    transform()->SetPosition(Vector3::Lerp(PositionOf(g[i]), PositionOf(g[j]), t));
    transform()->SetRotation(Quaternion::Slerp(RotationOf(g[i]), RotationOf(g[j]), t));
}

std::optional<float> GhostRider::SecondsToReach(float metres) const
{
    const std::vector<ReplayFile::GhostSample>& g = run->ghost;
    const float target = metres * 10.0f;  // samples hold decimetres
    for (std::size_t i = 1; i < g.size(); ++i) {
        // Looks for the first pair that moves forward and reaches the target. For 11 m the target
        // is 110; between samples of 100 and 120 the share is 0.5. Pairs without progress are
        // skipped, which also keeps the division from meeting zero.
        const auto a = static_cast<float>(g[i - 1].distance);
        const auto b = static_cast<float>(g[i].distance);
        if (b < target || b <= a)
            continue;
        const float share = Mathf::Clamp((target - a) / (b - a), 0.0f, 1.0f);
        return static_cast<float>((static_cast<double>(i - 1) + share) * SampleSeconds());
    }
    return std::nullopt;
}

void GhostRider::ShowGap(double raceSeconds, double bestStart)
{
    const controlHub* hub = controlHub::Find();
    if (!progress || (hub && hub->isLevelCompleted))
        return;  // the gap at the finish stays on show
    // Past this distance, a place the best run never reached leaves the previous gap standing.
    if (progress->distance() < kGapFromMetres) {
        m_gap.reset();
    } else if (const std::optional<float> ghostSeconds = SecondsToReach(progress->distance())) {
        // Both times count from their own start: 12 s here against a ghost arriving at scene
        // second 15 after a start at 4 gives +1, one second behind.
        m_gap = static_cast<float>(raceSeconds - (static_cast<double>(*ghostSeconds) - bestStart));
    }
    if (!txt_gap)
        return;
    if (!m_gap) {
        txt_gap->text = "";
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "GHOST %+.2f", static_cast<double>(*m_gap));
    txt_gap->text = text;
    txt_gap->color = *m_gap > 0.0f ? Color{1.0f, 0.45f, 0.35f, 1.0f} : Color{0.45f, 1.0f, 0.55f, 1.0f};
}
