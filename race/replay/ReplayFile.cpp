/*
 * Turns a recorded race into a compact byte stream and back. Encode writes the fields through
 * ByteWriter, deflates them and puts a fixed header in front; Decode checks that header, inflates,
 * compares the checksum and lets ByteReader rebuild the fields. Frames, steps and ghost samples
 * are stored as differences from what came before, so writer and reader must walk them in the same
 * order from the same starting values. A failed read yields a message and no replay, even when
 * only the last field is bad.
 */
#include "race/replay/ReplayFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/serialization/Compression.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>

namespace {

constexpr char kMagic[4] = {'T', 'R', 'P', 'L'};
// Four bytes of magic, two of version, two zeros, then three 32-bit numbers: the raw size, the
// packed size and the checksum.
constexpr std::size_t kHeaderBytes = 20;
// Horizontal is the tilt times this while the phone steers; such steps store only the tilt.
constexpr float kTiltSteering = 3.0f;
// Inputs beyond this size are not something a control could have set.
constexpr float kMaxInput = 100.0f;

// bits of a step's mask: which values differ from the step before
enum StepBits : std::uint8_t {
    kVertical = 1 << 0,
    kHorizontal = 1 << 1,
    // No value follows for this bit; the reader works Horizontal out from the tilt. It excludes
    // kHorizontal.
    kHorizontalFromTilt = 1 << 2,
    kVerticalShift = 1 << 3,
    kHorizontalShift = 1 << 4,
    kTilt = 1 << 5,
    kFlags = 1 << 6,
    // The writer leaves this bit clear, and the reader rejects a step that has it set.
    kUnusedBits = 1 << 7,
};

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
float FromBits(std::uint32_t u) { return std::bit_cast<float>(u); }
// Interleaves the signs so that small changes either way become small numbers: 0, -1, 1, -2 map to
// 0, 1, 2, 3.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t u) { return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1); }

// Bit i stands for entry i of the list, so ESPMode and reverse together give 1 + 16 = 17. The
// order is part of the file format and must match SetFlags.
std::uint16_t FlagsOf(const ReplayFile::Step& s)
{
    const bool flags[] = {s.ESPMode, s.rearBrakeOn, s.restartBike, s.fullRestartBike, s.reverse,
                          s.forwardHeld, s.backHeld, s.rearBrakeHeld, s.restartHeld};
    std::uint16_t out = 0;
    for (std::size_t i = 0; i < std::size(flags); ++i)
        out = static_cast<std::uint16_t>(out | (flags[i] ? 1u << i : 0u));
    return out;
}
// Must equal the length of both flag lists, because ReadStep refuses bits from this position up.
constexpr std::uint16_t kFlagCount = 9;

void SetFlags(ReplayFile::Step& s, std::uint16_t f)
{
    bool* flags[] = {&s.ESPMode, &s.rearBrakeOn, &s.restartBike, &s.fullRestartBike, &s.reverse,
                     &s.forwardHeld, &s.backHeld, &s.rearBrakeHeld, &s.restartHeld};
    for (std::size_t i = 0; i < std::size(flags); ++i)
        *flags[i] = (f >> i) & 1u;
}

class ByteWriter {
public:
    void Byte(std::uint8_t b) { m_out.push_back(b); }
    // Writes seven bits at a time, lowest first, with the top bit saying that more follow: 300
    // becomes the bytes 0xAC and 0x02. Values below 128 take one byte.
    void Var(std::uint64_t v)
    {
        while (v >= 0x80) {
            m_out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        m_out.push_back(static_cast<std::uint8_t>(v));
    }
    void Int(std::int64_t v) { Var(ZigZag(v)); }
    // Shifting fixes the order to lowest byte first, whatever the machine's own byte order is.
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v)
    {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void Float(float f) { U32(Bits(f)); }
    void Double(double d) { U64(std::bit_cast<std::uint64_t>(d)); }
    // The length comes first and no terminator is written, so the text may hold zero bytes.
    void Text(const std::string& s)
    {
        Var(s.size());
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    // A float as the change of its bit pattern from the one before.
    void FloatDelta(float f, float previous)
    {
        // The subtraction wraps in 32 bits, so the reader's addition restores the exact pattern.
        // Neighbouring floats differ by 1, which takes a single byte.
        Int(static_cast<std::int32_t>(Bits(f) - Bits(previous)));
    }
    std::vector<std::uint8_t>& bytes() { return m_out; }

private:
    std::vector<std::uint8_t> m_out;
};

// Reads what ByteWriter wrote; every read checks the bounds and the first failure sticks.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : m_in(in) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t remaining() const { return m_in.size() - m_at; }
    // Later failures are usually consequences of the first, so only the first message is kept.
    void Fail(std::string message)
    {
        if (m_error.empty())
            m_error = std::move(message);
    }

    // After a failure this returns 0 without moving on, which lets callers read several fields in
    // a row and check once.
    std::uint8_t Byte()
    {
        if (!ok() || m_at >= m_in.size()) {
            Fail("the replay file is truncated");
            return 0;
        }
        return m_in[m_at++];
    }
    std::uint64_t Var()
    {
        std::uint64_t v = 0;
        // Ten groups of seven bits, at shifts 0 to 63, cover 64 bits. A tenth byte that still
        // announces another one is refused, so damaged data cannot keep the loop going.
        for (int shift = 0; shift < 64 && ok(); shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        Fail("the replay file is damaged (a number runs on)");
        return 0;
    }
    std::int64_t Int() { return UnZigZag(Var()); }
    // A whole number within [low, high].
    int Bounded(std::int64_t low, std::int64_t high, const char* what)
    {
        const std::int64_t v = Int();
        if (ok() && (v < low || v > high))
            Fail(std::string("the replay file is damaged (") + what + " out of range)");
        // The callers' limits all lie within the range of int, so the cast loses nothing.
        return ok() ? static_cast<int>(v) : 0;
    }
    // A count of elements that each take at least one byte, at most limit.
    std::size_t Count(std::size_t limit, const char* what)
    {
        // Comparing the count with the bytes left matters because callers reserve memory from it:
        // a damaged count of a million in a file with 50 bytes left fails before anything is
        // reserved.
        const std::uint64_t n = Var();
        if (ok() && n > limit)
            Fail("the replay file claims " + std::to_string(n) + " " + what + ", more than the " +
                 std::to_string(limit) + " a replay may hold");
        else if (ok() && n > remaining())
            Fail("the replay file is truncated");
        return ok() ? static_cast<std::size_t>(n) : 0;
    }
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::uint64_t U64()
    {
        // The low half needs a statement of its own, since C++ does not fix the order in which the
        // two operands of | are evaluated.
        const std::uint64_t low = U32();
        return low | static_cast<std::uint64_t>(U32()) << 32;
    }
    float Float() { return FromBits(U32()); }
    double Double() { return std::bit_cast<double>(U64()); }
    bool Bool()
    {
        const std::uint8_t b = Byte();
        if (b > 1)
            Fail("the replay file is damaged (a flag is neither 0 nor 1)");
        return b == 1;
    }
    std::string Text()
    {
        const std::size_t n = Count(ReplayFile::kMaxTextBytes, "text bytes");
        std::string s;
        if (ok()) {
            // Count has already made sure that n bytes remain, so the copy stays within the input.
            s.assign(reinterpret_cast<const char*>(m_in.data() + m_at), n);
            m_at += n;
        }
        return s;
    }
    float FloatDelta(float previous)
    {
        const std::int64_t d = Int();
        // The writer's differences fit in a signed 32-bit number, so anything wider is damage.
        // Adding the unsigned form wraps just as the writer's subtraction did.
        if (ok() && (d < INT32_MIN || d > INT32_MAX))
            Fail("the replay file is damaged (a value jumps out of range)");
        return FromBits(Bits(previous) + static_cast<std::uint32_t>(d));
    }

private:
    std::span<const std::uint8_t> m_in;
    std::size_t m_at = 0;
    std::string m_error;
};

bool FiniteWithin(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// Writes a mask and then only the changed values, in the order ReadStep expects. Comparing bits
// instead of numbers keeps 0.0 and -0.0 apart, so the replayed input is identical to the recorded
// one.
void WriteStep(ByteWriter& w, const ReplayFile::Step& s, const ReplayFile::Step& p)
{
    std::uint8_t mask = 0;
    // Tested before the comparison with the last step, so a match counts even when nothing
    // changed. A tilt of 0.5 with Horizontal 1.5 matches; so does an idle step with both at 0.0,
    // which costs one byte when the other values are unchanged.
    const bool fromTilt = Bits(s.Horizontal) == Bits(s.tiltX * kTiltSteering);
    if (Bits(s.Vertical) != Bits(p.Vertical))
        mask |= kVertical;
    if (fromTilt)
        mask |= kHorizontalFromTilt;
    else if (Bits(s.Horizontal) != Bits(p.Horizontal))
        mask |= kHorizontal;
    if (Bits(s.VerticalMassShift) != Bits(p.VerticalMassShift))
        mask |= kVerticalShift;
    if (Bits(s.HorizontalMassShift) != Bits(p.HorizontalMassShift))
        mask |= kHorizontalShift;
    if (Bits(s.tiltX) != Bits(p.tiltX))
        mask |= kTilt;
    if (FlagsOf(s) != FlagsOf(p))
        mask |= kFlags;
    w.Byte(mask);
    if (mask & kVertical)
        w.FloatDelta(s.Vertical, p.Vertical);
    if (mask & kHorizontal)
        w.FloatDelta(s.Horizontal, p.Horizontal);
    if (mask & kVerticalShift)
        w.FloatDelta(s.VerticalMassShift, p.VerticalMassShift);
    if (mask & kHorizontalShift)
        w.FloatDelta(s.HorizontalMassShift, p.HorizontalMassShift);
    if (mask & kTilt)
        w.FloatDelta(s.tiltX, p.tiltX);
    // The flags are written whole, not as a difference.
    if (mask & kFlags)
        w.Var(FlagsOf(s));
}

ReplayFile::Step ReadStep(ByteReader& r, const ReplayFile::Step& p)
{
    // Starting from the step before supplies each value whose bit is clear.
    ReplayFile::Step s = p;
    const std::uint8_t mask = r.Byte();
    if ((mask & kUnusedBits) || ((mask & kHorizontal) && (mask & kHorizontalFromTilt))) {
        r.Fail("the replay file is damaged (an input step is malformed)");
        return s;
    }
    if (mask & kVertical)
        s.Vertical = r.FloatDelta(p.Vertical);
    if (mask & kHorizontal)
        s.Horizontal = r.FloatDelta(p.Horizontal);
    if (mask & kVerticalShift)
        s.VerticalMassShift = r.FloatDelta(p.VerticalMassShift);
    if (mask & kHorizontalShift)
        s.HorizontalMassShift = r.FloatDelta(p.HorizontalMassShift);
    if (mask & kTilt)
        s.tiltX = r.FloatDelta(p.tiltX);
    // Must follow the tilt's own read, because the product uses this step's tilt and not the last
    // one's.
    if (mask & kHorizontalFromTilt)
        s.Horizontal = s.tiltX * kTiltSteering;
    if (mask & kFlags) {
        const std::uint64_t f = r.Var();
        // With nine flags the largest valid value is 511; 512 has bit 9 set and is refused.
        if (f >> kFlagCount)
            r.Fail("the replay file is damaged (unknown input flags)");
        SetFlags(s, static_cast<std::uint16_t>(f));
    }
    // The deltas work on raw bits and can produce any pattern, including NaN or infinity, so the
    // results are checked here before they are used as input.
    for (const float v : {s.Vertical, s.Horizontal, s.VerticalMassShift, s.HorizontalMassShift, s.tiltX})
        if (r.ok() && !FiniteWithin(v, kMaxInput))
            r.Fail("the replay file is damaged (an input is not a usable number)");
    return s;
}

// Writer and reader both walk this list, so its order is the order of the values in the file.
constexpr std::int32_t ReplayFile::GhostSample::*kGhostMembers[] = {
    &ReplayFile::GhostSample::x,     &ReplayFile::GhostSample::y,   &ReplayFile::GhostSample::z,
    &ReplayFile::GhostSample::pitch, &ReplayFile::GhostSample::yaw, &ReplayFile::GhostSample::roll,
    &ReplayFile::GhostSample::distance};

// Ghost samples are coded against the straight line through the two before them: a bike keeping
// its speed and heading costs a byte a value.
std::int64_t Predicted(const ReplayFile::GhostSample& p1, const ReplayFile::GhostSample& p2,
                       std::int32_t ReplayFile::GhostSample::*member)
{
    // Values of 100 and then 110 predict 120, so an actual 121 is stored as 1. The 64-bit
    // arithmetic keeps the doubling from overflowing.
    return 2 * static_cast<std::int64_t>(p1.*member) - p2.*member;
}

void WriteGhost(ByteWriter& w, const ReplayFile::GhostSample& s, const ReplayFile::GhostSample& p1,
                const ReplayFile::GhostSample& p2)
{
    for (const auto member : kGhostMembers)
        w.Int(static_cast<std::int64_t>(s.*member) - Predicted(p1, p2, member));
}

ReplayFile::GhostSample ReadGhost(ByteReader& r, const ReplayFile::GhostSample& p1, const ReplayFile::GhostSample& p2)
{
    ReplayFile::GhostSample s;
    for (const auto member : kGhostMembers) {
        const std::int64_t residual = r.Int();
        const std::int64_t v = Predicted(p1, p2, member) + residual;
        // The prediction plus the stored difference must fit in 32 bits again; otherwise the
        // sample fails and the member becomes 0 instead of a cut-off number.
        if (r.ok() && (residual < INT32_MIN * 4LL || residual > INT32_MAX * 4LL || v < INT32_MIN || v > INT32_MAX))
            r.Fail("the replay file is damaged (a ghost sample is out of range)");
        s.*member = r.ok() ? static_cast<std::int32_t>(v) : 0;
    }
    return s;
}

// The order and width of these writes are the file format. DecodePayload repeats them one by one,
// so a change here needs the same change there, tied to the version for files already written.
std::vector<std::uint8_t> EncodePayload(const ReplayFile& f)
{
    ByteWriter w;
    w.Text(f.buildVersion);
    w.Int(f.sceneIndex);
    w.Text(f.sceneName);
    w.Int(f.bike);
    w.Int(f.bikeModel);
    w.Int(f.currentLevel);
    w.Int(f.coinsBefore);
    w.Int(f.levelsUnlocked);
    w.Double(f.startTime);
    w.Double(f.startFixedTime);
    w.Float(f.fixedDeltaTime);
    w.Float(f.startSeconds);
    w.Byte(f.finished ? 1 : 0);
    w.Float(f.finishSeconds);
    w.Int(f.position);
    w.Text(f.resultLine);

    w.Var(f.frameSeconds.size());
    // The first frame is stored as its difference from 0. After that, a frame as long as the one
    // before takes one byte.
    float previous = 0.0f;
    for (const float s : f.frameSeconds) {
        w.FloatDelta(s, previous);
        previous = s;
    }
    w.Var(f.steps.size());
    // The first step is compared with a default Step on both sides, so changing that type's
    // default values would change what existing files mean.
    ReplayFile::Step before;
    for (const ReplayFile::Step& s : f.steps) {
        WriteStep(w, s, before);
        before = s;
    }
    w.Var(f.checksums.size());
    for (const std::uint32_t c : f.checksums)
        w.U32(c);
    w.Var(f.events.size());
    std::uint32_t lastFrame = 0;
    for (const ReplayFile::Event& e : f.events) {
        // Events must be in frame order, since an earlier frame would wrap the unsigned
        // difference. Frames 100 and 130 are stored as 100 and 30.
        w.Var(e.frame - lastFrame);
        w.Byte(static_cast<std::uint8_t>(e.kind));
        // 0 is kept for an event without a step, so real steps move up by one: step 0 is stored as
        // 1.
        w.Var(e.step == ReplayFile::Event::kNoStep ? 0u : std::uint64_t{e.step} + 1u);
        lastFrame = e.frame;
    }
    w.Var(f.ghost.size());
    ReplayFile::GhostSample ghost1, ghost2;
    for (const ReplayFile::GhostSample& g : f.ghost) {
        WriteGhost(w, g, ghost1, ghost2);
        // Moves the history along, the older sample first; the other way round both would hold the
        // new sample and the prediction would lose the motion.
        ghost2 = ghost1;
        ghost1 = g;
    }
    w.Var(f.finalPose.size());
    for (const float v : f.finalPose)
        w.Float(v);
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.bytes());
}

// Reads straight through and asks for the outcome at the end, since failed reads return harmless
// values and the loops stop at the first failure. The range checks test ok() first, so a truncated
// file is reported as truncated and not as a bad value.
ReplayFile::ReadResult DecodePayload(std::span<const std::uint8_t> payload, std::uint16_t version)
{
    ByteReader r(payload);
    ReplayFile f;
    f.buildVersion = r.Text();
    f.sceneIndex = r.Bounded(0, 999, "scene");
    f.sceneName = r.Text();
    f.bike = r.Bounded(0, 99, "bike");
    f.bikeModel = r.Bounded(0, 99, "bike model");
    f.currentLevel = r.Bounded(0, 999, "level");
    f.coinsBefore = r.Bounded(INT32_MIN, INT32_MAX, "coins");
    f.levelsUnlocked = r.Bounded(0, 999, "unlocked levels");
    f.startTime = r.Double();
    f.startFixedTime = r.Double();
    f.fixedDeltaTime = r.Float();
    // Times must be finite and not negative, and the fixed-step time may run ahead of the game
    // time by at most one second.
    if (r.ok() && !(std::isfinite(f.startTime) && std::isfinite(f.startFixedTime) && f.startTime >= 0.0 &&
                    f.startFixedTime >= 0.0 && f.startFixedTime <= f.startTime + 1.0))
        r.Fail("the replay file is damaged (start time)");
    // The accepted range is written out and then negated because comparisons with NaN are false,
    // so a NaN is refused too.
    if (r.ok() && !(f.fixedDeltaTime >= 0.001f && f.fixedDeltaTime <= 0.1f))
        r.Fail("the replay file is damaged (physics step)");
    f.startSeconds = r.Float();
    f.finished = r.Bool();
    f.finishSeconds = r.Float();
    if (r.ok() && !(std::isfinite(f.finishSeconds) && std::isfinite(f.startSeconds)))
        r.Fail("the replay file is damaged (start or finish time)");
    f.position = r.Bounded(0, 999, "position");
    f.resultLine = r.Text();

    // Count limits the number before the reserve, and the loop still stops at the first bad frame.
    const std::size_t frames = r.Count(ReplayFile::kMaxFrames, "frames");
    f.frameSeconds.reserve(frames);
    float previous = 0.0f;
    for (std::size_t i = 0; i < frames && r.ok(); ++i) {
        const float s = r.FloatDelta(previous);
        if (r.ok() && !(s >= 0.0f && s <= ReplayFile::kMaxFrameSeconds))
            r.Fail("the replay file is damaged (a frame length is out of range)");
        f.frameSeconds.push_back(s);
        previous = s;
    }
    const std::size_t steps = r.Count(ReplayFile::kMaxSteps, "physics steps");
    f.steps.reserve(steps);
    ReplayFile::Step before;
    for (std::size_t i = 0; i < steps && r.ok(); ++i) {
        before = ReadStep(r, before);
        f.steps.push_back(before);
    }
    // At most one checksum per full interval of steps, plus one.
    const std::size_t checksums = r.Count(ReplayFile::kMaxSteps / ReplayFile::kChecksumInterval + 1, "checksums");
    f.checksums.reserve(checksums);
    for (std::size_t i = 0; i < checksums && r.ok(); ++i)
        f.checksums.push_back(r.U32());
    const std::size_t events = r.Count(ReplayFile::kMaxFrames, "events");
    f.events.reserve(events);
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < events && r.ok(); ++i) {
        // The stored differences add up to the frame number again. Events are numbered from 1 to
        // the number of frames, so a sum of 0 is refused.
        frame += r.Var();
        const std::uint8_t kind = r.Byte();
        if (r.ok() && (frame > f.frameSeconds.size() || frame == 0))
            r.Fail("the replay file is damaged (an event lies outside the race)");
        if (r.ok() && kind != static_cast<std::uint8_t>(ReplayFile::Event::Kind::Respawn) &&
            kind != static_cast<std::uint8_t>(ReplayFile::Event::Kind::ReviveDeclined))
            r.Fail("the replay file is damaged (unknown event)");
        std::uint32_t step = ReplayFile::Event::kNoStep;
        // Version 1 has no step field in its events. Reading one there would eat the next event's
        // bytes, so these events keep kNoStep.
        if (version >= 2) {
            const std::uint64_t stored = r.Var();
            // The stored number is one above the step, so with 500 steps the largest accepted
            // value, 501, means step 500, just after the last recorded one.
            if (r.ok() && stored > f.steps.size() + 1)
                r.Fail("the replay file is damaged (an event lies outside the race)");
            if (stored != 0)
                step = static_cast<std::uint32_t>(stored - 1);
        }
        f.events.push_back({static_cast<std::uint32_t>(frame), static_cast<ReplayFile::Event::Kind>(kind), step});
    }
    const std::size_t ghosts = r.Count(ReplayFile::kMaxSteps / ReplayFile::kGhostInterval + 1, "ghost samples");
    f.ghost.reserve(ghosts);
    // Must begin from the same default samples as the writer, because the first two predictions
    // rest on them.
    ReplayFile::GhostSample ghost1, ghost2;
    for (std::size_t i = 0; i < ghosts && r.ok(); ++i) {
        f.ghost.push_back(ReadGhost(r, ghost1, ghost2));
        ghost2 = ghost1;
        ghost1 = f.ghost.back();
    }
    const std::size_t pose = r.Count(7, "pose values");
    // The pose is either absent or complete with seven values; a count in between is damage.
    if (r.ok() && pose != 0 && pose != 7)
        r.Fail("the replay file is damaged (final pose)");
    for (std::size_t i = 0; i < pose && r.ok(); ++i)
        f.finalPose.push_back(r.Float());
    // Bytes left over mean that the counts and the data do not agree, even though each single read
    // succeeded.
    if (r.ok() && r.remaining() != 0)
        r.Fail("the replay file is damaged (bytes after the end)");
    if (!r.ok())
        return {std::nullopt, r.error()};
    return {std::move(f), {}};
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Does no bounds check of its own; Decode makes sure of a full header before calling it.
std::uint32_t GetU32(std::span<const std::uint8_t> in, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

} // namespace

double ReplayFile::Seconds() const
{
    return std::accumulate(frameSeconds.begin(), frameSeconds.end(), 0.0);
}

// A run that finished at 95.5 s after a start at 4 s lasted 91.5 s. A negative start counts as 0,
// and an unfinished run gives -1.
float ReplayFile::RaceSeconds() const
{
    return finished ? finishSeconds - std::max(startSeconds, 0.0f) : -1.0f;
}

// Stands at 0 until the start and stops at the finish: with a start at 4 s and a finish at 95.5 s,
// physics times 3, 10 and 100 give 0, 6 and 91.5. An unfinished run stops at the end of its
// recorded steps instead.
double ReplayFile::RaceClock(double physicsSeconds) const
{
    if (startSeconds < 0.0f)
        return 0.0;
    const double end = finished ? static_cast<double>(finishSeconds) : static_cast<double>(steps.size()) * fixedDeltaTime;
    return std::max(std::min(physicsSeconds, end) - static_cast<double>(startSeconds), 0.0);
}

// Cuts off after hundredths instead of rounding: 83.456 s is 8345 hundredths and reads 1:23.45.
// Negative times read 0:00.00.
std::string ReplayFile::ClockText(double seconds)
{
    // A hair over, so that a time stored as 3.0 s in a float does not read 0:02.99.
    const long hundredths = static_cast<long>(std::max(seconds, 0.0) * 100.0 + 1e-3);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::vector<std::uint8_t> ReplayFile::Encode() const
{
    const std::vector<std::uint8_t> payload = EncodePayload(*this);
    const std::vector<std::uint8_t> packed = Compression::Deflate(payload);
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    // The version goes low byte first, as Decode puts it together.
    out.push_back(static_cast<std::uint8_t>(kFormatVersion));
    out.push_back(static_cast<std::uint8_t>(kFormatVersion >> 8));
    // These two zeros fill the header up to offset 8, where Decode expects the sizes to begin.
    out.push_back(0);
    out.push_back(0);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, static_cast<std::uint32_t>(packed.size()));
    // The checksum covers the unpacked payload, so Decode can compare it only after inflating.
    PutU32(out, Compression::Crc32(payload));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

ReplayFile::ReadResult ReplayFile::Decode(std::span<const std::uint8_t> bytes)
{
    // The magic is tested before the header's length, so a short file of another kind is called no
    // replay file and not a truncated one.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return {std::nullopt, "not a replay file"};
    if (bytes.size() < kHeaderBytes)
        return {std::nullopt, "the replay file is truncated"};
    if (bytes.size() > kMaxFileBytes)
        return {std::nullopt, "the replay file is larger than the " + std::to_string(kMaxFileBytes >> 20) +
                                  " MB a replay may take"};
    const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
    if (version < kOldestFormatVersion || version > kFormatVersion)
        return {std::nullopt, "the replay file has format version " + std::to_string(version) + "; this build reads " +
                                  std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion)};
    const std::uint32_t rawSize = GetU32(bytes, 8);
    const std::uint32_t packedSize = GetU32(bytes, 12);
    const std::uint32_t crc = GetU32(bytes, 16);
    // The claimed size is limited before it is passed to Inflate, so a damaged header cannot ask
    // for an arbitrary amount of output.
    if (rawSize > kMaxPayloadBytes)
        return {std::nullopt, "the replay file claims " + std::to_string(rawSize) + " bytes of data, more than the " +
                                  std::to_string(kMaxPayloadBytes >> 20) + " MB a replay may hold"};
    // The subtraction cannot wrap, because files shorter than the header were turned away above.
    // Too few and too many bytes get different messages.
    if (packedSize > bytes.size() - kHeaderBytes)
        return {std::nullopt, "the replay file is truncated"};
    if (packedSize < bytes.size() - kHeaderBytes)
        return {std::nullopt, "the replay file is damaged (bytes after the end)"};
    const std::optional<std::vector<std::uint8_t>> payload =
        Compression::Inflate(bytes.subspan(kHeaderBytes, packedSize), rawSize);
    if (!payload)
        return {std::nullopt, "the replay file is damaged (its data does not unpack)"};
    if (Compression::Crc32(*payload) != crc)
        return {std::nullopt, "the replay file is damaged (wrong checksum)"};
    return DecodePayload(*payload, version);
}

bool ReplayFile::Save(const std::filesystem::path& path) const
{
    const std::vector<std::uint8_t> bytes = Encode();
    return static_cast<bool>(AtomicFile::Write(path, std::as_bytes(std::span(bytes))));
}

ReplayFile::ReadResult ReplayFile::Load(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return {std::nullopt, "cannot read the replay " + path.string() + ": " + ec.message()};
    // Tested before the buffer is allocated; Decode repeats the limit for bytes that come from
    // elsewhere.
    if (size > kMaxFileBytes)
        return {std::nullopt, "the replay file is larger than the " + std::to_string(kMaxFileBytes >> 20) +
                                  " MB a replay may take"};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short also fails, so a file that shrank after its size was taken is
    // refused.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {std::nullopt, "cannot read the replay " + path.string()};
    return Decode(bytes);
}
