/*
 * Checks the replay file format by round trip and by damage. A sample run with varied and extreme
 * values is encoded, decoded and compared as a whole. The hostile table then alters encoded files,
 * spoils a run before encoding it, or builds a payload by hand, and each case must give no replay
 * and a message naming the cause. Hand-made payloads are repacked under a header with matching
 * sizes and checksum, so that they get past the header and reach the checks on their content.
 * Saving and loading on disk come last.
 */
#include "platform/serialization/Compression.h"
#include "race/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

namespace {

// Builds the same run on each call, so a case can spoil its own copy and the round trip has a
// fixed value to compare with.
ReplayFile SampleRun()
{
    ReplayFile f;
    f.buildVersion = "1.0";
    f.sceneIndex = 5;
    f.sceneName = "Level03";
    f.bike = 4;
    f.bikeModel = 4;
    f.currentLevel = 2;
    f.coinsBefore = 12345;
    f.levelsUnlocked = 3;
    f.startTime = 14.5599995;
    f.startFixedTime = 14.54;
    f.startSeconds = 3.02f;
    f.finished = true;
    f.finishSeconds = 61.24f;
    f.position = 2;
    f.resultLine = R"({"scene":"Level03"})";
    for (int i = 0; i < 300; ++i) {
        // Every seventh frame lasts no time at all, which is a valid length, unlike the -1 in the
        // hostile table. The others vary by 0.1 ms steps around a sixtieth of a second, so they
        // are not all equal.
        f.frameSeconds.push_back(i % 7 == 0 ? 0.0f : 1.0f / 60.0f + static_cast<float>(i % 3) * 1e-4f);
        ReplayFile::Step s;
        s.tiltX = std::sin(static_cast<float>(i) * 0.05f) * 0.4f;
        s.Horizontal = i < 200 ? s.tiltX * 3.0f : -0.25f;  // tilt steering, then the keyboard
        s.Vertical = i < 100 ? static_cast<float>(i) * 0.01f * 1.112f : -2.224f;
        s.VerticalMassShift = i % 50 == 0 ? 0.0f : 1.0f;
        s.HorizontalMassShift = -0.3f;
        // On for steps 31 to 39 of each forty, so the flags switch many times over the run.
        s.rearBrakeOn = s.rearBrakeHeld = i % 40 > 30;
        s.forwardHeld = i < 100;
        s.backHeld = i >= 100;
        s.reverse = i == 150;
        s.ESPMode = i > 250;
        f.steps.push_back(s);
    }
    // Zero and all ones are the ends of the 32-bit range.
    f.checksums = {0xdeadbeefu, 0u, 0xffffffffu};
    // Two events share frame 12, and the second leaves its step at the default, so both a repeated
    // frame and an event without a given step must survive the round trip.
    f.events = {{12, ReplayFile::Event::Kind::Respawn, 8}, {12, ReplayFile::Event::Kind::Respawn},
                {250, ReplayFile::Event::Kind::ReviveDeclined, 299}};
    // The samples rise, fall and go below zero (the third value reaches -59 * 59 = -3481), so
    // signs and growing differences are covered.
    for (int i = 0; i < 60; ++i)
        f.ghost.push_back({i * 250, 44, -i * i, 3, 3599 - i, -12, i * 30});
    // Three numbers of position, then four of rotation; 0.7071 squared twice adds up to 1, a unit
    // quaternion.
    f.finalPose = {1.5f, 0.44f, -30.25f, 0.0f, 0.70710677f, 0.0f, 0.70710677f};
    return f;
}

// The file's header around a payload of our own making, as a writer with other ideas would pack it.
std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& payload, std::uint16_t version = ReplayFile::kFormatVersion)
{
    const std::vector<std::uint8_t> packed = Compression::Deflate(payload);
    // The header is 20 bytes: four letters, the version with its low byte first, two zero bytes,
    // then three 32-bit numbers.
    std::vector<std::uint8_t> out = {'T', 'R', 'P', 'L', static_cast<std::uint8_t>(version),
                                     static_cast<std::uint8_t>(version >> 8), 0, 0};
    // Unpacked size at byte 8, packed size at 12, checksum at 16, each with its low byte first.
    // The checksum is taken over the unpacked payload, not the packed bytes.
    for (const std::uint32_t v : {static_cast<std::uint32_t>(payload.size()), static_cast<std::uint32_t>(packed.size()),
                                  Compression::Crc32(payload)})
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Takes a file as Encode writes it: the header must be complete and the data must unpack, as the
// result is used without a check.
std::vector<std::uint8_t> PayloadOf(const std::vector<std::uint8_t>& file)
{
    // The top byte is made unsigned before the shift, because 0x80 or more moved up by 24 would
    // not fit a signed int.
    const std::uint32_t raw = file[8] | file[9] << 8 | file[10] << 16 | static_cast<std::uint32_t>(file[11]) << 24;
    return *Compression::Inflate(std::span(file).subspan(20), raw);
}

// Overwrites four bytes in place, low byte first; the caller must make sure that at + 4 lies
// within the bytes.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A run with empty texts and small numbers: its set-up takes the first 39 bytes of the payload,
// and the count of frames follows.
constexpr std::size_t kSetUpBytes = 39;
std::vector<std::uint8_t> SetUpOfAnEmptyRun()
{
    ReplayFile empty;
    std::vector<std::uint8_t> payload = PayloadOf(empty.Encode());
    // Drops all that follows the set-up, so that a caller can append its own count of frames next.
    payload.resize(kSetUpBytes);
    return payload;
}

// Writes seven bits per byte, lowest first, with the top bit set while more follow. 1000 becomes
// E8 07: the low seven bits 0x68 with the top bit, then 1000 >> 7 = 7. Zero still takes one byte.
void AppendVar(std::vector<std::uint8_t>& bytes, std::uint64_t v)
{
    for (; v >= 0x80; v >>= 7)
        bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
    bytes.push_back(static_cast<std::uint8_t>(v));
}

} // namespace

TEST(ReplayFile, EncodedRunReadsBackTheSame)
{
    const ReplayFile run = SampleRun();
    const std::vector<std::uint8_t> bytes = run.Encode();
    const ReplayFile::ReadResult read = ReplayFile::Decode(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.replay, run);
}

TEST(ReplayFile, AnEmptyRunHasTheSetUpTheHostileCasesBuildOn)
{
    // Guards the offsets the hostile payloads below are made with.
    std::vector<std::uint8_t> payload = SetUpOfAnEmptyRun();
    for (int stream = 0; stream < 6; ++stream)
        AppendVar(payload, 0);  // no frames, steps, checksums, events, ghost samples or pose
    const ReplayFile::ReadResult read = ReplayFile::Decode(Packed(payload));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.replay, ReplayFile{});
}

// The bytes come from a function, so a file is built when its case runs and not while the table is
// being registered.
struct HostileFile {
    const char* what;
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* error;  // part of the message
};

class ReplayFileHostile : public ::testing::TestWithParam<HostileFile> {};

TEST_P(ReplayFileHostile, GivesAClearErrorAndNoReplay)
{
    const HostileFile& c = GetParam();
    const ReplayFile::ReadResult read = ReplayFile::Decode(c.bytes());
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
}

// Cases that patch bytes rely on the header offsets: 4 version, 8 unpacked size, 12 packed size,
// 16 checksum; byte 40 is inside the packed data. Twelve 0xff bytes all say that more follow,
// while a 64-bit number needs ten at most. The long text really has its 100,000 bytes, so its
// length is refused and not a lack of data. The sample has 300 frames and 300 steps, so an event
// at frame 301 or step 301 lies past the end.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayFileHostile,
    ::testing::Values(
        HostileFile{"no bytes", [] { return std::vector<std::uint8_t>{}; }, "not a replay file"},
        HostileFile{"a save file", [] { return std::vector<std::uint8_t>{0, 1, 0, 0, 0, 255, 255, 255, 255}; },
                    "not a replay file"},
        HostileFile{"cut in the header", [] { auto b = SampleRun().Encode(); b.resize(12); return b; }, "truncated"},
        HostileFile{"cut in the data", [] { auto b = SampleRun().Encode(); b.resize(b.size() - 7); return b; }, "truncated"},
        HostileFile{"a byte added", [] { auto b = SampleRun().Encode(); b.push_back(0); return b; }, "bytes after the end"},
        HostileFile{"a later format", [] { auto b = SampleRun().Encode(); b[4] = 3; return b; }, "format version 3"},
        HostileFile{"wrong checksum", [] { auto b = SampleRun().Encode(); b[16] ^= 1; return b; }, "wrong checksum"},
        HostileFile{"a damaged byte in the data", [] { auto b = SampleRun().Encode(); b[40] ^= 0x5a; return b; }, "damaged"},
        HostileFile{"claims 4 GB unpacked", [] { auto b = SampleRun().Encode(); PutU32(b, 8, 0xffffffffu); return b; },
                    "more than the 64 MB"},
        HostileFile{"claims more packed bytes than it has",
                    [] { auto b = SampleRun().Encode(); PutU32(b, 12, 0x7fffffffu); return b; }, "truncated"},
        HostileFile{"unpacks to fewer bytes than it claims",
                    [] { auto b = SampleRun().Encode(); PutU32(b, 8, static_cast<std::uint32_t>(PayloadOf(b).size() + 1)); return b; },
                    "does not unpack"},
        HostileFile{"claims a trillion frames",
                    [] { auto p = SetUpOfAnEmptyRun(); AppendVar(p, 1'000'000'000'000ull); return Packed(p); },
                    "claims 1000000000000 frames"},
        HostileFile{"claims more frames than it has bytes",
                    [] { auto p = SetUpOfAnEmptyRun(); AppendVar(p, 1000); return Packed(p); }, "truncated"},
        HostileFile{"a number that never ends",
                    [] { auto p = SetUpOfAnEmptyRun(); p.insert(p.end(), 12, 0xff); return Packed(p); }, "runs on"},
        HostileFile{"a text longer than a replay holds",
                    [] { std::vector<std::uint8_t> p; AppendVar(p, 100'000); p.resize(100'010, 'x'); return Packed(p); },
                    "text bytes"},
        HostileFile{"an input that is not a number",
                    [] { auto r = SampleRun(); r.steps[3].Vertical = std::numeric_limits<float>::quiet_NaN(); return r.Encode(); },
                    "not a usable number"},
        HostileFile{"a frame of minus a second",
                    [] { auto r = SampleRun(); r.frameSeconds[9] = -1.0f; return r.Encode(); }, "frame length"},
        HostileFile{"an event after the race",
                    [] { auto r = SampleRun(); r.events.push_back({301, ReplayFile::Event::Kind::Respawn}); return r.Encode(); },
                    "outside the race"},
        HostileFile{"an event that takes effect after the last step",
                    [] { auto r = SampleRun(); r.events.push_back({300, ReplayFile::Event::Kind::Respawn, 301}); return r.Encode(); },
                    "an event lies outside the race"},
        HostileFile{"a physics step of a minute",
                    [] { auto r = SampleRun(); r.fixedDeltaTime = 60.0f; return r.Encode(); }, "physics step"},
        HostileFile{"a bike number beyond the garage",
                    [] { auto r = SampleRun(); r.bike = 1000; return r.Encode(); }, "bike out of range"}));

TEST(ReplayFile, FilesAreCheckedBeforeTheyAreRead)
{
    // An assertion that fails midway leaves this folder behind; the next run accepts it and writes
    // its files anew.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tiltrider_replay_file_test";
    std::filesystem::create_directories(dir);
    const ReplayFile run = SampleRun();
    ASSERT_TRUE(run.Save(dir / "run.trpl"));
    const ReplayFile::ReadResult back = ReplayFile::Load(dir / "run.trpl");
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.replay, run);

    EXPECT_NE(ReplayFile::Load(dir / "missing.trpl").error.find("cannot read the replay"), std::string::npos);
    {
        std::ofstream huge(dir / "huge.trpl", std::ios::binary);
        huge << "TRPL";
    }
    // The stream above is closed by the end of its block before the file is stretched to one byte
    // over the limit. The file begins with the right four letters, so its size is what must get it
    // refused.
    std::filesystem::resize_file(dir / "huge.trpl", ReplayFile::kMaxFileBytes + 1);
    EXPECT_NE(ReplayFile::Load(dir / "huge.trpl").error.find("larger than the 16 MB"), std::string::npos);
    std::filesystem::remove_all(dir);
}
