#include "platform/audio/AudioClip.h"

#include "platform/core/Debug.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Larger files are refused rather than read into memory: no clip of the game comes near it.
constexpr std::uintmax_t kMaxWavBytes = 256u * 1024u * 1024u;
constexpr int kMaxWavChannels = 8;
constexpr std::uint32_t kMaxWavRateHz = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

AudioClip::LoadResult Fail(const std::filesystem::path& path, std::string_view why)
{
    return {nullptr, "Cannot load sound " + path.string() + ": " + std::string(why)};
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

void AudioClip::CheckFormat()
{
    if (m_channels < 1 || m_frequency < 1) {
        Debug::LogError("AudioClip " + m_name + ": channel count and frequency must be positive.");
        m_channels = 1;
        m_frequency = 44100;
    }
}

template <typename Value>
void AudioClip::Frame(std::vector<Value>& samples)
{
    m_frames = static_cast<int>(samples.size() / static_cast<std::size_t>(m_channels));
    samples.resize(static_cast<std::size_t>(m_frames) * static_cast<std::size_t>(m_channels));
    samples.shrink_to_fit();
}

AudioClip::LoadResult AudioClip::LoadWav(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return Fail(path, "the file cannot be read");
    if (size > kMaxWavBytes)
        return Fail(path, "the file is larger than 256 MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(path, "the file cannot be opened");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(path, "not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataBytes = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t chunkBytes = ReadU32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        if (chunkBytes > bytes.size() - bodyAt)
            return Fail(path, "a chunk runs past the end of the file");
        const unsigned char* body = bytes.data() + bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkBytes < 16)
                return Fail(path, "the format chunk is too short");
            std::uint16_t format = ReadU16(body);
            if (format == kFormatExtensible && chunkBytes >= 26)
                format = ReadU16(body + 24);  // the sub-format's first two bytes name the encoding
            channels = ReadU16(body + 2);
            rate = ReadU32(body + 4);
            const std::uint16_t blockAlign = ReadU16(body + 12);
            const std::uint16_t bits = ReadU16(body + 14);
            if (format != kFormatPcm)
                return Fail(path, "only PCM samples are supported");
            if (bits != 16)
                return Fail(path, "only 16-bit samples are supported");
            if (channels < 1 || channels > kMaxWavChannels)
                return Fail(path, "the channel count must be 1 to 8");
            if (rate < 1 || rate > kMaxWavRateHz)
                return Fail(path, "the sample rate must be 1 to 384000 Hz");
            if (blockAlign != channels * 2)
                return Fail(path, "the block size does not match the channel count");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = body;
            dataBytes = chunkBytes;
        }
        // Chunks are padded to an even size.
        at = bodyAt + chunkBytes + (chunkBytes & 1u);
    }
    if (!haveFormat)
        return Fail(path, "no format chunk");
    if (!data)
        return Fail(path, "no data chunk");

    const std::size_t sampleCount = dataBytes / 2;
    std::vector<std::int16_t> samples(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i)
        samples[i] = static_cast<std::int16_t>(ReadU16(data + 2 * i));
    auto clip = std::make_shared<const AudioClip>(path.stem().string(), std::move(samples), channels,
                                                  static_cast<int>(rate));
    return {std::move(clip), {}};
}
