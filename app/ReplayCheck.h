#pragma once
// Rides a recorded career race again, headless, through the game's own simulation, and says how
// it came out as simulated, never as the file claims: whether it finished, its race seconds from
// the start lights to the finish line (counted in physics steps, as the replay's clock counts
// them), the place it was awarded, the career level and the bike. The local service server proves
// leaderboard times with it.
//
//   const ReplayCheck::Result r = ReplayCheck::Run(bytes, {.assets = folder});
//   if (!r) refuse(r.reason); else compare(r.outcome->raceSeconds, claimed);
//
// Guarantees: any bytes give a result and leave nothing behind (the run's data folder is a
// temporary one, removed afterwards); a run stops at the recording's length plus a margin, or at
// the wall-clock budget, whichever comes first. The engine is process-wide: one check at a time
// in a process, and never while another engine runs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ReplayCheck {

struct Limits {
    std::size_t maxFileBytes = 1u << 20;  // bytes; a career race of ten minutes is about 150 KB
    double maxRecordingSeconds = 30.0 * 60.0;  // game seconds the recording may cover
    double marginSeconds = 2.0;   // game seconds run past the recording for the finish's award
    double wallSeconds = 30.0;    // wall-clock seconds one check may take
};

struct Options {
    std::filesystem::path assets;  // the installed assets folder: level data, build settings
    Limits limits;
};

// The race as the simulation rode it.
struct Outcome {
    bool finished = false;       // crossed the finish line and was awarded within the run
    float raceSeconds = -1.0f;   // start lights to finish line, whole physics steps; -1 when not finished
    float stepSeconds = 0.02f;   // the resolution of raceSeconds (one physics step)
    int place = 0;               // awarded place, 1-based; 0 when not awarded
    int level = 0;               // career level number, 1-based (the scene "Level01" is 1)
    int bike = 0;                // the bike ridden (its engine and its model agree)
    std::string sceneName;
    int steps = 0;               // physics steps played
    double wallSeconds = 0.0;    // how long the check took
};

enum class Refusal {
    None,
    Malformed,   // not a replay file, damaged, or with a set-up no race of this build has
    NotCareer,   // a race, but not one of the career levels
    OverLimit,   // too big, too long, or over the wall-clock budget
    Diverged,    // the simulation left the recording (its checksums, inputs, final pose or ghost track)
};

struct Result {
    std::optional<Outcome> outcome;
    Refusal refusal = Refusal::None;
    std::string reason;  // set when outcome is empty
    explicit operator bool() const { return outcome.has_value(); }
};

Result Run(std::span<const std::uint8_t> bytes, const Options& options);

} // namespace ReplayCheck
