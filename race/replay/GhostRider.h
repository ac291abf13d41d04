#pragma once
// The player's best run on this level, riding along as a translucent bike that touches nothing:
// it follows the recorded run's track from the moment the start lights go out, so the player sees
// where the best run was at the same moment of the race, and the HUD shows the time gap to it (how much later, or
// earlier, the player reaches the point of the track where they are than the best run did).
// Career races only; the setting "ghostOnoff" (1 on, the default; 0 off) switches it off.

#include "platform/core/Component.h"
#include "race/replay/ReplayFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class BikeLapProgress;
class Text;

class GhostRider : public Component {
public:
    static constexpr const char* kSettingKey = "ghostOnoff";
    // The gap is shown once the player has ridden this far, metres.
    static constexpr float kGapFromMetres = 5.0f;
    // How see-through the ghost is: the alpha of its colour.
    static constexpr float kAlpha = 0.35f;

    // Whether the player wants a ghost in career races.
    static bool Enabled();
    static void SetEnabled(bool on);
    // The best run kept for this scene when it can ride as a ghost, else null.
    static std::shared_ptr<const ReplayFile> RunToRaceAgainst(const std::string& sceneName);
    // The run in a file when it is a finished run of this scene with a track to follow, else null
    // (a warning says why a file that cannot be read is left out).
    static std::shared_ptr<const ReplayFile> RunFrom(const std::filesystem::path& file, const std::string& sceneName);

    // scene data
    std::shared_ptr<const ReplayFile> run;
    Text* txt_gap = nullptr;              // "GHOST +1.25"
    BikeLapProgress* progress = nullptr;  // the player's

    // state
    // Seconds the player is behind the best run where they are now (negative: ahead); empty
    // before the gap is shown.
    std::optional<float> gapSeconds() const { return m_gap; }

    // Seconds from the best run's scene start after which it was `metres` along the race, or
    // empty when it never got that far.
    std::optional<float> SecondsToReach(float metres) const;

    // engine hooks
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // Puts the ghost where the best run was this long after its scene started.
    void Follow(double bestSeconds);
    // raceSeconds: since this race's start; bestStart: the best run's start after its scene's.
    void ShowGap(double raceSeconds, double bestStart);
    double SampleSeconds() const;  // seconds between two ghost samples

    double m_startFixedTime = 0.0;  // the fixed-step time when the scene had loaded, seconds
    int m_step = 0;                 // physics steps since the scene loaded
    int m_raceStartStep = -1;       // the step at which this race started
    std::optional<float> m_gap;
};
