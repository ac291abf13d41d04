/*
 * Builds audio clips from samples in memory or from 16-bit PCM WAV files. Both file routes check
 * the size and walk the chunk headers before touching a sample; one then decodes the whole data
 * chunk, while the other keeps just the path, the data offset and the frame count. Errors travel
 * up as text in the layout and come back to the caller beside a null clip. The constructors repair
 * the format first, because cutting samples into frames divides by the channel count.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Debug.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>

namespace {

// Larger files are refused rather than read into memory: no clip of the game comes near it.
constexpr std::uintmax_t kMaxWavBytes = 256u * 1024u * 1024u;
constexpr int kMaxWavChannels = 8;
constexpr std::uint32_t kMaxWavRateHz = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte gives the same value on any
// host and needs no alignment. Bytes 0x34 0x12 give 0x1234.
std::uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const unsigned char* p)
{
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

AudioClip::LoadResult Fail(const std::filesystem::path& path, std::string_view why)
{
    return {nullptr, "Cannot load sound " + path.string() + ": " + std::string(why)};
}

// Where a WAV file's samples lie, once every chunk header has been checked.
struct WavLayout {
    std::string error;  // empty when the file is good
    int channels = 0;
    int rateHz = 0;
    std::uintmax_t dataOffset = 0;
    // No larger than the file, because a chunk that runs past the end is refused.
    std::size_t dataBytes = 0;
};

WavLayout Refuse(std::string_view why)
{
    WavLayout layout;
    layout.error = why;
    return layout;
}

// Reads the chunk headers of `in` (a file of `size` bytes) and the format chunk's body, skipping
// every other chunk's body.
WavLayout ReadLayout(std::istream& in, std::uintmax_t size)
{
    unsigned char header[12];
    if (size < 12 || !in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return Refuse("not a RIFF/WAVE file");

    WavLayout layout;
    bool haveFormat = false;
    bool haveData = false;
    std::uintmax_t at = 12;
    // Needs a whole 8-byte header to go on, so up to seven stray bytes at the end are ignored. It
    // also keeps the subtraction below from wrapping around.
    while (at + 8 <= size) {
        unsigned char chunk[8];
        // Seeks from the file's start each time, so it doesn't matter how much of the previous
        // chunk's body was read.
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8))
            return Refuse("the file cannot be read");
        const std::uintmax_t chunkBytes = ReadU32(chunk + 4);
        const std::uintmax_t bodyAt = at + 8;
        // Compares with the bytes left instead of adding to the offset: in a 100-byte file with a
        // body at 44, a chunk may claim at most 56.
        if (chunkBytes > size - bodyAt)
            return Refuse("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkBytes < 16)
                return Refuse("the format chunk is too short");
            // Holds just the fields used here. A plain 16-byte chunk leaves the rest zero, and a
            // longer one is cut at 26 bytes.
            unsigned char body[26] = {};
            const auto bodyBytes = static_cast<std::streamsize>(std::min<std::uintmax_t>(chunkBytes, sizeof body));
            if (!in.read(reinterpret_cast<char*>(body), bodyBytes))
                return Refuse("the file cannot be read");
            std::uint16_t format = ReadU16(body);
            // An extensible chunk too short to hold the sub-format keeps its outer code and is
            // refused below as not PCM.
            if (format == kFormatExtensible && chunkBytes >= 26)
                format = ReadU16(body + 24);  // the sub-format's first two bytes name the encoding
            const std::uint16_t channels = ReadU16(body + 2);
            const std::uint32_t rate = ReadU32(body + 4);
            const std::uint16_t blockAlign = ReadU16(body + 12);
            const std::uint16_t bits = ReadU16(body + 14);
            if (format != kFormatPcm)
                return Refuse("only PCM samples are supported");
            if (bits != 16)
                return Refuse("only 16-bit samples are supported");
            if (channels < 1 || channels > kMaxWavChannels)
                return Refuse("the channel count must be 1 to 8");
            if (rate < 1 || rate > kMaxWavRateHz)
                return Refuse("the sample rate must be 1 to 384000 Hz");
            // A block is one 16-bit sample for each channel, so stereo must give 4.
            if (blockAlign != channels * 2)
                return Refuse("the block size does not match the channel count");
            layout.channels = channels;
            layout.rateHz = static_cast<int>(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only the place is noted, so the format chunk may come before or after the data. If
            // either chunk appears twice, the last one counts.
            layout.dataOffset = bodyAt;
            layout.dataBytes = static_cast<std::size_t>(chunkBytes);
            haveData = true;
        }
        // Chunks are padded to an even size.
        at = bodyAt + chunkBytes + (chunkBytes & 1u);
    }
    if (!haveFormat)
        return Refuse("no format chunk");
    if (!haveData)
        return Refuse("no data chunk");
    return layout;
}

// Opens `path` and reads its layout; on failure `error` is set.
WavLayout OpenWav(const std::filesystem::path& path, std::ifstream& in)
{
    // With an error code, a missing file becomes a refusal instead of an exception.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return Refuse("the file cannot be read");
    if (size > kMaxWavBytes)
        return Refuse("the file is larger than 256 MiB");
    in.open(path, std::ios::binary);
    if (!in)
        return Refuse("the file cannot be opened");
    return ReadLayout(in, size);
}

} // namespace

AudioClip::AudioClip(std::string clipName, std::vector<float> interleaved, int channels, int frequencyHz)
    : m_name(std::move(clipName)), m_data(std::move(interleaved)), m_channels(channels), m_frequency(frequencyHz)
{
    CheckFormat();
    Frame(m_data);
}

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> interleaved, int channels, int frequencyHz)
    : m_name(std::move(clipName)), m_pcm(std::move(interleaved)), m_channels(channels), m_frequency(frequencyHz)
{
    CheckFormat();
    Frame(m_pcm);
}

AudioClip::AudioClip(std::string clipName, std::filesystem::path file, std::uintmax_t dataOffset, int frames,
                     int channels, int frequencyHz)
    : m_name(std::move(clipName)), m_channels(channels), m_frequency(frequencyHz), m_frames(frames), m_streamed(true),
      m_file(std::move(file)), m_dataOffset(dataOffset)
{
    CheckFormat();
}

void AudioClip::CheckFormat()
{
    // One bad value resets both: 0 channels at 48000 Hz becomes 1 channel at 44100 Hz.
    if (m_channels < 1 || m_frequency < 1) {
        Debug::LogError("AudioClip " + m_name + ": channel count and frequency must be positive.");
        m_channels = 1;
        m_frequency = 44100;
    }
}

template <typename Value>
void AudioClip::Frame(std::vector<Value>& samples)
{
    // Drops an incomplete last frame so that the sample count is a multiple of the channels: 5
    // stereo samples make 2 frames and keep 4 samples. Relies on CheckFormat having run, which
    // rules out a zero divisor.
    m_frames = static_cast<int>(samples.size() / static_cast<std::size_t>(m_channels));
    samples.resize(static_cast<std::size_t>(m_frames) * static_cast<std::size_t>(m_channels));
    samples.shrink_to_fit();
}

AudioClip::LoadResult AudioClip::LoadWav(const std::filesystem::path& path)
{
    std::ifstream in;
    const WavLayout layout = OpenWav(path, in);
    if (!layout.error.empty())
        return Fail(path, layout.error);
    std::vector<unsigned char> bytes(layout.dataBytes);
    in.seekg(static_cast<std::streamoff>(layout.dataOffset));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Fail(path, "the file cannot be read");
    // An odd last byte is left out by the division.
    const std::size_t sampleCount = bytes.size() / 2;
    std::vector<std::int16_t> samples(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i)
        samples[i] = static_cast<std::int16_t>(ReadU16(bytes.data() + 2 * i));
    auto clip = std::make_shared<const AudioClip>(path.stem().string(), std::move(samples), layout.channels,
                                                  layout.rateHz);
    return {std::move(clip), {}};
}

AudioClip::LoadResult AudioClip::StreamWav(const std::filesystem::path& path)
{
    std::ifstream in;
    const WavLayout layout = OpenWav(path, in);
    if (!layout.error.empty())
        return Fail(path, layout.error);
    // Rounds down to whole frames as Frame does for loaded clips: 10 bytes of stereo are 5
    // samples, so 2 frames. The 256 MiB limit keeps the count within an int.
    const int frames = static_cast<int>(layout.dataBytes / 2 / static_cast<std::size_t>(layout.channels));
    // The constructor is private: a streamed clip is made here only.
    std::shared_ptr<const AudioClip> clip(
        new AudioClip(path.stem().string(), path, layout.dataOffset, frames, layout.channels, layout.rateHz));
    return {std::move(clip), {}};
}
