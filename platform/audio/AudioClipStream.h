#pragma once
// One voice's window on a streamed clip: up to kFrames decoded frames from the voice's play
// position on, read from the clip's file. The mixer fills it on the device's thread as it mixes
// (never the main thread): Need when a frame is not at hand (the first play, a restart, a jump, a
// loop back to the start), ReadAhead after each buffer so the next one finds its frames read.
// Every voice keeps its own window, so one clip may play on several voices at once.
//
// A file that went missing or shorter since the clip was opened plays silence where it fails; the
// first failure is logged once.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class AudioClipStream {
public:
    // Nothing is read or opened until the first Need.
    explicit AudioClipStream(std::shared_ptr<const AudioClip> clip);
    ~AudioClipStream();
    AudioClipStream(const AudioClipStream&) = delete;
    AudioClipStream& operator=(const AudioClipStream&) = delete;

    // About 0.37 s at 44100 Hz: more than three device buffers at the highest pitch.
    static constexpr int kFrames = 16384;

    // The frame is at hand for Sample.
    bool Has(int frame) const { return frame >= m_first && frame < m_first + m_count; }
    // Makes `frame` and as many frames after it as fit (to the clip's end) readable, keeping what
    // was already read from there on.
    void Need(int frame);
    // The same once less than half the window lies ahead of `frame`; otherwise nothing.
    void ReadAhead(int frame);
    // One sample of a frame at hand, or of the clip's first frame (always at hand once opened, so a
    // loop's last frame blends into it); any other frame reads as silence.
    float Sample(int frame, int channel) const
    {
        if (Has(frame))
            return Value(m_ring, static_cast<std::size_t>(frame % kFrames), channel);
        if (frame == 0 && !m_head.empty())
            return Value(m_head, 0, channel);
        return 0.0f;
    }
    // The bytes of samples held.
    std::size_t bytes() const { return (m_ring.size() + m_head.size()) * sizeof(std::int16_t); }

private:
    float Value(const std::vector<std::int16_t>& samples, std::size_t frame, int channel) const
    {
        return static_cast<float>(samples[frame * static_cast<std::size_t>(m_channels) +
                                          static_cast<std::size_t>(channel)]) /
               32768.0f;
    }
    bool Open();
    // Reads `count` frames from clip frame `from` into `out` (frames of m_channels samples);
    // what cannot be read is silence.
    void Read(int from, int count, std::int16_t* out);

    std::shared_ptr<const AudioClip> m_clip;
    int m_channels = 1;
    std::FILE* m_file = nullptr;
    bool m_opened = false;
    bool m_warned = false;
    std::vector<std::int16_t> m_ring;  // frame f at slot f % kFrames
    std::vector<std::int16_t> m_head;  // the clip's first frame
    std::vector<unsigned char> m_bytes;
    int m_first = 0;  // the first frame at hand
    int m_count = 0;  // frames at hand from m_first on
};
