// The replay check rides a recording again and reports the race as simulated: an honest level-1
// run comes out at its own time, place, level and bike; edited, foreign, damaged and oversized
// files are refused with the reason.

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/RaceRun.h"
#include "app/ReplayCheck.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "race/replay/ReplayFile.h"
#include "race/replay/ReplayRecorder.h"
#include "scenes/SceneCatalog.h"
#include "tests/simulation/HeadlessRace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

// Frames the recorder goes on after the race, so the recording holds its whole end.
constexpr int kAfterRaceFrames = static_cast<int>(ReplayRecorder::kAfterRaceSeconds * 60.0f) + 10;

// The same folder HeadlessRace gives its engine, so a recording and its check ride on the same
// assets.
std::filesystem::path Assets()
{
    return TILTRIDER_ASSETS_DIR;
}

// The autopilot rides a scene to its end on bike 2 (its engine and its model, as a player's record
// gives them); the recording as the game keeps it.
ReplayFile RecordAutopilotRace(const std::string& scene)
{
    return HeadlessRace::Ride(scene, 2, kAfterRaceFrames).recording;
}

// Rides the race once for a whole suite, since a full race is too long to repeat before each test.
// The derived refusal suite inherits these static functions, so GoogleTest runs them again for it
// and it gets a recording of its own.
class ReplayCheckTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_honest = new ReplayFile(RecordAutopilotRace("Level01")); }
    static void TearDownTestSuite() { delete s_honest; }

    // Without `limits` the check runs under its default limits; a test passes its own only to
    // reach one of them.
    static ReplayCheck::Result Check(const std::vector<std::uint8_t>& bytes, ReplayCheck::Limits limits = {})
    {
        return ReplayCheck::Run(bytes, {.assets = Assets(), .limits = limits});
    }

    // Set only between a suite's set-up and tear-down. The tests share it, so an edit is made on a
    // copy.
    static inline ReplayFile* s_honest = nullptr;
};

} // namespace

TEST_F(ReplayCheckTest, AnHonestRunComesOutAtItsOwnTimePlaceLevelAndBike)
{
    const ReplayFile& honest = *s_honest;
    ASSERT_TRUE(honest.finished) << "the autopilot did not finish level 1";
    for (int time = 0; time < 2; ++time) {  // a second check in the same process rides the same race
        const ReplayCheck::Result r = Check(honest.Encode());
        ASSERT_TRUE(r) << r.reason;
        EXPECT_TRUE(r.outcome->finished);
        // Compared exactly, with no tolerance: the second ride has to reproduce the recorded one,
        // not just come close.
        EXPECT_EQ(r.outcome->raceSeconds, honest.RaceSeconds());
        EXPECT_EQ(r.outcome->place, honest.position);
        // The outcome counts levels from one, the file's currentLevel from zero: the Level02 case
        // below sets it to 1.
        EXPECT_EQ(r.outcome->level, 1);
        EXPECT_EQ(r.outcome->bike, honest.bike);
        EXPECT_EQ(r.outcome->sceneName, "Level01");
    }
}

TEST_F(ReplayCheckTest, TheClaimedOutcomeInTheFileIsNotBelieved)
{
    ReplayFile edited = *s_honest;
    // A recording of 95 s would now claim 85 s. The check still succeeds, because the inputs are
    // untouched, and it reports the 95 s it rode.
    edited.finishSeconds -= 10.0f;
    edited.position = 1;
    const ReplayCheck::Result r = Check(edited.Encode());
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.outcome->raceSeconds, s_honest->RaceSeconds());
}

// `make` is a function, not ready bytes, because the table of cases is built at program start,
// when s_honest is still null. It gets the honest recording once the test runs.
struct RefusedCase {
    const char* what;
    std::function<std::vector<std::uint8_t>(const ReplayFile&)> make;
    ReplayCheck::Refusal refusal;
};

class ReplayCheckRefusals : public ReplayCheckTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(ReplayCheckRefusals, AreRefusedWithTheReason)
{
    const RefusedCase& c = GetParam();
    const ReplayCheck::Result r = Check(c.make(*s_honest));
    EXPECT_FALSE(r) << c.what;
    EXPECT_EQ(r.refusal, c.refusal) << c.what << ": " << r.reason;
    EXPECT_FALSE(r.reason.empty()) << c.what;
}

namespace {

// Edits a copy and encodes it afresh, so a refusal comes from the changed value and not from
// damaged bytes.
std::vector<std::uint8_t> Edited(const ReplayFile& honest, const std::function<void(ReplayFile&)>& edit)
{
    ReplayFile f = honest;
    edit(f);
    return f.Encode();
}

using Refusal = ReplayCheck::Refusal;

// Diverged cases are consistent files that give themselves away only when ridden; Malformed ones
// contradict themselves or cannot be read; OverLimit ones are too big or too long. The last case
// holds 60 * 60 * 60 = 216000 frames of 1/60 s, which is 3600 s.
const RefusedCase kRefused[] = {
    {"full throttle all the way (ridden faster than recorded)",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { for (auto& s : f.steps) s.Vertical = 1.0f; }); },
     Refusal::Diverged},
    {"longer frames (a faster clock)",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { for (float& s : f.frameSeconds) s *= 1.1f; }); },
     Refusal::Diverged},
    {"a ghost track that rides elsewhere (what others would race)",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.ghost[f.ghost.size() / 2].x += 500; }); },
     Refusal::Diverged},
    {"a ghost track longer than the race",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.ghost.resize(f.ghost.size() * 3, f.ghost.back()); }); },
     Refusal::Malformed},
    {"another level's scene",
     [](const ReplayFile& h) {
         // Index, name and level change together so that they agree with each other; a level
         // changed alone, as in the next case, is already Malformed before any divergence counts.
         return Edited(h, [](ReplayFile& f) { f.sceneIndex = 4; f.sceneName = "Level02"; f.currentLevel = 1; });
     },
     Refusal::Diverged},
    {"a level that is not its scene's",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.currentLevel = 5; }); }, Refusal::Malformed},
    {"the quick race", [](const ReplayFile& h) {
         // Index and name agree here too, so the refusal is for the kind of race and not for a
         // mismatch.
         return Edited(h, [](ReplayFile& f) { f.sceneIndex = SceneCatalog::kQuickRaceScene; f.sceneName = "QuickRace"; });
     }, Refusal::NotCareer},
    {"a scene of another build",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.sceneName = "BootScene"; }); }, Refusal::Malformed},
    {"another bike's model under the engine",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.bikeModel = f.bike + 1; }); }, Refusal::Malformed},
    {"a coarser physics step",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.fixedDeltaTime = 0.04f; }); }, Refusal::Malformed},
    {"no file at all", [](const ReplayFile&) { return std::vector<std::uint8_t>(); }, Refusal::Malformed},
    {"a damaged byte in the packed payload",
     [](const ReplayFile& h) { auto b = h.Encode(); b[b.size() / 2] ^= 0x5a; return b; }, Refusal::Malformed},
    {"cut in half", [](const ReplayFile& h) { auto b = h.Encode(); b.resize(b.size() / 2); return b; }, Refusal::Malformed},
    {"two megabytes", [](const ReplayFile& h) { auto b = h.Encode(); b.resize(2u << 20, 0x41); return b; }, Refusal::OverLimit},
    {"an hour of frames",
     [](const ReplayFile& h) { return Edited(h, [](ReplayFile& f) { f.frameSeconds.resize(60 * 60 * 60, 1.0f / 60.0f); }); },
     Refusal::OverLimit},
};

} // namespace

// With no name generator the tests are told apart only by index, which is why each expectation
// prints `what`.
INSTANTIATE_TEST_SUITE_P(Edited, ReplayCheckRefusals, testing::ValuesIn(kRefused));

TEST_F(ReplayCheckTest, ACheckStopsAtItsWallClockBudget)
{
    // The recording is honest and the other limits keep their defaults, so the zero budget is the
    // only ground for refusal.
    const ReplayCheck::Result r = Check(s_honest->Encode(), {.wallSeconds = 0.0});
    EXPECT_FALSE(r);
    EXPECT_EQ(r.refusal, ReplayCheck::Refusal::OverLimit) << r.reason;
}
