/*
 * Keeps a sliding window of a streamed clip's 16-bit frames in a ring, where clip frame f has slot
 * f % kFrames, so moving the window forward copies nothing. Need moves the window and reads just
 * the frames it lacks, opening the file the first time it must read; ReadAhead calls it before the
 * window runs out. Nothing here takes a lock, so the caller must keep calls from overlapping.
 */
#include "platform/audio/AudioClipStream.h"

#include "platform/core/Debug.h"

#include <algorithm>

AudioClipStream::AudioClipStream(std::shared_ptr<const AudioClip> clip)
    : m_clip(std::move(clip)), m_channels(m_clip->channels())
{
}

AudioClipStream::~AudioClipStream()
{
    if (m_file)
        std::fclose(m_file);
}

bool AudioClipStream::Open()
{
    if (m_opened)
        return m_file != nullptr;
    // Set before the attempt, so a failed open is not tried again for every buffer. The ring is
    // zeroed before the file is opened, which makes it read as silence even then.
    m_opened = true;
    m_ring.assign(static_cast<std::size_t>(kFrames) * static_cast<std::size_t>(m_channels), 0);
    m_bytes.reserve(m_ring.size() * 2);
    m_head.assign(static_cast<std::size_t>(m_channels), 0);
    m_file = std::fopen(m_clip->file().string().c_str(), "rb");
    if (!m_file) {
        m_warned = true;
        Debug::LogError("Cannot stream sound " + m_clip->file().string() + ": the file cannot be opened.");
        return false;
    }
    if (m_clip->samples() > 0)
        Read(0, 1, m_head.data());
    return true;
}

void AudioClipStream::Need(int frame)
{
    const int length = m_clip->samples();
    if (frame < 0 || frame >= length)
        return;
    if (!Has(frame)) {
        m_first = frame;
        m_count = 0;
    } else {
        // Frames before the new start are given up and the rest stay in their slots: a full window
        // at 0 moved to 10000 keeps 6384 frames and reads up to 10000 more.
        m_count -= frame - m_first;
        m_first = frame;
    }
    const int want = std::min(kFrames, length - m_first);
    if (m_count >= want)
        return;
    if (!Open()) {
        // Nothing to read: the frames are silence.
        m_count = want;
        return;
    }
    // The missing frames, in at most two runs of the ring.
    int from = m_first + m_count;
    int left = want - m_count;
    while (left > 0) {
        const int slot = from % kFrames;
        // A run stops where the ring ends: 16384 frames from frame 10000 are read as 6384 into
        // slot 10000, then 10000 into slot 0.
        const int run = std::min(left, kFrames - slot);
        Read(from, run, m_ring.data() + static_cast<std::size_t>(slot) * static_cast<std::size_t>(m_channels));
        from += run;
        left -= run;
    }
    m_count = want;
}

void AudioClipStream::ReadAhead(int frame)
{
    if (!Has(frame) || m_first + m_count - frame < kFrames / 2)
        Need(frame);
}

void AudioClipStream::Read(int from, int count, std::int16_t* out)
{
    const std::size_t samples = static_cast<std::size_t>(count) * static_cast<std::size_t>(m_channels);
    m_bytes.resize(samples * 2);
    std::size_t got = 0;
    const std::uintmax_t at =
        m_clip->dataOffset() + static_cast<std::uintmax_t>(from) * static_cast<std::uintmax_t>(m_channels) * 2u;
    if (m_file && std::fseek(m_file, static_cast<long>(at), SEEK_SET) == 0)
        got = std::fread(m_bytes.data(), 1, m_bytes.size(), m_file) / 2;
    // WAVE samples are stored low byte first, so they are put together by hand whatever the
    // machine's byte order.
    for (std::size_t i = 0; i < got; ++i)
        out[i] = static_cast<std::int16_t>(m_bytes[2 * i] | (m_bytes[2 * i + 1] << 8));
    std::fill(out + got, out + samples, std::int16_t{0});
    if (got < samples && !m_warned) {
        m_warned = true;
        Debug::LogError("Cannot stream sound " + m_clip->file().string() + ": the file ended early; playing silence.");
    }
}
