#pragma once
// A piece of sound in memory: interleaved float samples (-1..1) with a channel count and a sample
// rate. Clips are shared and never change once made, so the mixer thread may read one while the
// main thread drops its last reference.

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

    // Reads a RIFF/WAVE file of 16-bit PCM samples (1 to 8 channels). The clip is named after the
    // file's stem. Anything else (missing file, other encodings, truncated chunks) gives an error.
    static LoadResult LoadWav(const std::filesystem::path& path);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }  // in Hz
    // Length in sample frames (one sample per channel each).
    int samples() const { return m_frames; }
    float length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }  // in seconds
    const std::vector<float>& data() const { return m_data; }
    // One sample; frame and channel must be in range.
    float Sample(int frame, int channel) const
    {
        return m_data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_channels) +
                      static_cast<std::size_t>(channel)];
    }

private:
    std::string m_name;
    std::vector<float> m_data;
    int m_channels = 1;
    int m_frequency = 44100;
    int m_frames = 0;
};
