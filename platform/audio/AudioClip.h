#pragma once
// A piece of sound: interleaved samples (-1..1) with a channel count and a sample rate.
// A clip read from a file keeps the file's 16-bit samples (half the memory of floats); a clip the
// game makes itself keeps its floats. A streamed clip (StreamWav, for the long music) keeps no
// samples at all, only where they lie in its file: each voice playing it reads a little ahead of
// its own position (see AudioClipStream). Clips are shared and never change once made, so the
// mixer thread may read one while the main thread drops its last reference.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    // The outcome of reading a clip from a file: the clip, or why the file was refused.
    struct LoadResult {
        std::shared_ptr<const AudioClip> clip;  // null on failure
        std::string error;                      // empty on success
        explicit operator bool() const { return clip != nullptr; }
    };

    // `interleaved` holds frames of `channels` samples each. A channel count below 1 or a rate
    // below 1 Hz is a programming error: it is logged and the clip becomes one channel at 44100 Hz.
    // A trailing partial frame is dropped.
    AudioClip(std::string clipName, std::vector<float> interleaved, int channels, int frequencyHz);
    // The same from 16-bit samples, where -32768 is -1 and 32767 is 32767/32768.
    AudioClip(std::string clipName, std::vector<std::int16_t> interleaved, int channels, int frequencyHz);

    // Reads a RIFF/WAVE file of 16-bit PCM samples (1 to 8 channels). The clip is named after the
    // file's stem. Anything else (missing file, other encodings, truncated chunks) gives an error.
    static LoadResult LoadWav(const std::filesystem::path& path);
    // The same checks on the same file, reading only its chunk headers: the clip is streamed from
    // the file while it plays. A file that goes missing or short later plays silence where it fails.
    static LoadResult StreamWav(const std::filesystem::path& path);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }  // in Hz
    // Length in sample frames (one sample per channel each).
    int samples() const { return m_frames; }
    float length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }  // in seconds
    // The bytes its samples take (none for a streamed clip: its voices hold what they read).
    std::size_t sampleBytes() const { return m_data.size() * sizeof(float) + m_pcm.size() * sizeof(std::int16_t); }
    bool streamed() const { return m_streamed; }
    // A streamed clip's file and the byte offset of its first sample there.
    const std::filesystem::path& file() const { return m_file; }
    std::uintmax_t dataOffset() const { return m_dataOffset; }
    // One sample; frame and channel must be in range, and the clip not streamed.
    float Sample(int frame, int channel) const
    {
        const std::size_t i = static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_channels) +
                              static_cast<std::size_t>(channel);
        return m_pcm.empty() ? m_data[i] : static_cast<float>(m_pcm[i]) / 32768.0f;
    }

private:
    // A streamed clip: `frames` frames from `dataOffset` on in `file`.
    AudioClip(std::string clipName, std::filesystem::path file, std::uintmax_t dataOffset, int frames,
              int channels, int frequencyHz);
    void CheckFormat();
    // Drops a trailing partial frame of `samples` and counts the frames.
    template <typename Value>
    void Frame(std::vector<Value>& samples);

    std::string m_name;
    std::vector<float> m_data;           // a made clip's samples
    std::vector<std::int16_t> m_pcm;     // a read clip's samples
    int m_channels = 1;
    int m_frequency = 44100;
    int m_frames = 0;
    bool m_streamed = false;
    std::filesystem::path m_file;
    std::uintmax_t m_dataOffset = 0;
};
