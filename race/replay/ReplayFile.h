#pragma once
// A recorded race: what the bike was told every physics step, how long every frame lasted, what
// happened from outside the simulation (a revive, a declined revive), checksums of the bodies to
// catch a replay that runs away from the recording, and a coarse track of the bike for ghosts.
// With the race's set-up (scene, bike, level, coins, build) that is enough to run the same race
// again through the same simulation.
//
// On disk: a 20-byte header (magic "TRPL", format version, the payload's size unpacked and
// packed, the CRC-32 of the unpacked payload), then the payload deflated. Inside, every stream
// is delta-coded (each value as the difference to the one before, in variable-length bytes), so
// the inputs a rider holds steady cost next to nothing. The reader takes any bytes: a damaged,
// truncated, foreign or hostile file gives a clear error and no replay.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ReplayReadResult;

struct ReplayFile {
    // Format 2 adds the physics step of every outside event; format 1 files still read.
    static constexpr std::uint16_t kFormatVersion = 2;
    static constexpr std::uint16_t kOldestFormatVersion = 1;
    // limits the reader holds every file to
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr std::size_t kMaxPayloadBytes = 64u << 20;
    static constexpr std::size_t kMaxFrames = 2'000'000;  // over nine hours at 60 frames a second
    static constexpr std::size_t kMaxSteps = 2'000'000;   // eleven hours at 50 steps a second
    static constexpr std::size_t kMaxTextBytes = 1024;
    static constexpr float kMaxFrameSeconds = 1.0f;
    // A checksum of the bodies is taken at the start of every this many physics steps.
    static constexpr int kChecksumInterval = 25;
    // A ghost sample is taken at the start of every this many physics steps.
    static constexpr int kGhostInterval = 5;

    // The control record's inputs for one physics step, and the device and buttons they came from.
    struct Step {
        float Vertical = 0.0f;
        float Horizontal = 0.0f;
        float VerticalMassShift = 0.0f;
        float HorizontalMassShift = 0.0f;
        bool ESPMode = false;
        bool rearBrakeOn = false;
        bool restartBike = false;
        bool fullRestartBike = false;
        bool reverse = false;
        float tiltX = 0.0f;  // g, the phone's sideways tilt
        bool forwardHeld = false;
        bool backHeld = false;
        bool rearBrakeHeld = false;
        bool restartHeld = false;

        bool operator==(const Step&) const = default;
    };

    // Something from outside the simulation: asked for by the end of frame `frame` (counted from 1
    // after the load), taking effect at physics step `step` (counted from 0; a respawn asked
    // between two steps takes effect at the start of the next). kNoStep: not known (format 1).
    struct Event {
        enum class Kind : std::uint8_t { Respawn = 1, ReviveDeclined = 2 };
        static constexpr std::uint32_t kNoStep = 0xffffffffu;
        std::uint32_t frame = 0;
        Kind kind = Kind::Respawn;
        std::uint32_t step = kNoStep;

        bool operator==(const Event&) const = default;
    };

    // Where the bike was, for a ghost: centimetres, tenths of a degree, decimetres along the race.
    struct GhostSample {
        std::int32_t x = 0, y = 0, z = 0;
        std::int32_t pitch = 0, yaw = 0, roll = 0;
        std::int32_t distance = 0;

        bool operator==(const GhostSample&) const = default;
    };

    // set-up
    std::string buildVersion;
    int sceneIndex = 0;
    std::string sceneName;
    int bike = 0;             // the bike number the race gave the controller (its engine)
    int bikeModel = 0;        // the bike model the scene built (its body and wheels)
    int currentLevel = 0;     // the career level the menu had chosen
    int coinsBefore = 0;      // the player's balance when the race began
    int levelsUnlocked = 1;   // the player's unlocked career levels when the race began
    double startTime = 0.0;       // the engine's scaled time when the scene had loaded, seconds
    double startFixedTime = 0.0;  // its fixed-step time then, seconds
    float fixedDeltaTime = 0.02f; // seconds

    // outcome
    float startSeconds = -1.0f;    // physics time from the scene's first step to the start lights' end; -1 before
    bool finished = false;         // the player crossed the finish line
    float finishSeconds = -1.0f;   // physics time from the scene's first step to the finish; -1 if not finished
    int position = 0;              // the player's place at the end; 0 when not ranked
    std::string resultLine;        // the run's result line, as a headless run prints it

    // streams
    std::vector<float> frameSeconds;  // scaled length of every frame after the load
    std::vector<Step> steps;
    std::vector<std::uint32_t> checksums;  // one per kChecksumInterval steps
    std::vector<Event> events;
    std::vector<GhostSample> ghost;        // one per kGhostInterval steps
    std::vector<float> finalPose;          // the bike's position and rotation (x, y, z, qx, qy, qz, qw) at the end

    bool operator==(const ReplayFile&) const = default;

    // Game time the recording covers, seconds.
    double Seconds() const;
    // Seconds from the start lights to the finish line, or -1 for a race not finished.
    float RaceSeconds() const;
    // The race clock, the one clock a replay is shown by (its viewer and the REPLAYS page):
    // physics time from the start lights going out, 0 before, stopping at the finish line (for a
    // race not finished, at the end of the recording). Seconds.
    double RaceClock(double physicsSeconds) const;
    // The race clock at the end of the recording: the race time of a finished race.
    double RaceLength() const { return RaceClock(static_cast<double>(steps.size()) * fixedDeltaTime); }
    // The race clock as text, "1:28.04" (minutes, seconds, hundredths; rounded down, as a clock).
    static std::string ClockText(double seconds);

    std::vector<std::uint8_t> Encode() const;
    using ReadResult = struct ReplayReadResult;
    static ReadResult Decode(std::span<const std::uint8_t> bytes);

    // Files: written atomically; reading refuses files over kMaxFileBytes before it loads them.
    bool Save(const std::filesystem::path& path) const;
    static ReadResult Load(const std::filesystem::path& path);
};

// A replay read from bytes or a file, or why there is none.
struct ReplayReadResult {
    std::optional<ReplayFile> replay;
    std::string error;  // set when replay is empty
    explicit operator bool() const { return replay.has_value(); }
};
