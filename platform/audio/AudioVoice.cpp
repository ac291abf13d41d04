/*
 * Plays one main clip and a list of one-shots, each a Stream with its own fractional position in
 * clip frames. The main thread's calls only change state under the lock; sound and time move in
 * MixInto and Advance, which hand each stream to MixStream or AdvanceStream and drop it, or finish
 * the main clip, when that returns false. While m_playing is set, m_main.clip is not null and has
 * at least one frame, and both stream functions rely on this.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

using Lock = std::lock_guard<std::mutex>;

std::shared_ptr<const AudioClip> AudioVoice::clip() const
{
    Lock lock(m_mutex);
    return m_main.clip;
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip)
{
    Lock lock(m_mutex);
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == m_main.clip)
        return;
    // A new clip stops the old one, as the engine does.
    m_main.clip = std::move(clip);
    // The window reads the old clip's file. MixStream makes a window only when there is none, so
    // one left here would go on supplying the old sound.
    m_main.window.reset();
    m_main.position = 0.0;
    m_playing = false;
}

float AudioVoice::volume() const
{
    Lock lock(m_mutex);
    return m_volume;
}

void AudioVoice::SetVolume(float volume)
{
    Lock lock(m_mutex);
    // NaN is tested first because std::clamp would hand it back unchanged, and it would then spoil
    // every sample it scales.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioVoice::pitch() const
{
    Lock lock(m_mutex);
    return m_pitch;
}

void AudioVoice::SetPitch(float pitch)
{
    Lock lock(m_mutex);
    m_pitch = std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, kMaxPitch);
}

bool AudioVoice::loop() const
{
    Lock lock(m_mutex);
    return m_loop;
}

void AudioVoice::SetLoop(bool loop)
{
    Lock lock(m_mutex);
    m_loop = loop;
}

bool AudioVoice::mute() const
{
    Lock lock(m_mutex);
    return m_mute;
}

void AudioVoice::SetMute(bool mute)
{
    Lock lock(m_mutex);
    m_mute = mute;
}

void AudioVoice::Play()
{
    Lock lock(m_mutex);
    m_main.position = 0.0;
    // An empty clip does not start: with a length of 0 the fmod that wraps a loop would turn the
    // position into NaN.
    m_playing = m_main.clip != nullptr && m_main.clip->samples() > 0;
    m_paused = false;
}

void AudioVoice::Stop()
{
    Lock lock(m_mutex);
    m_playing = false;
    m_paused = false;
    m_main.position = 0.0;
    m_main.window.reset();
    m_oneShots.clear();
}

void AudioVoice::Pause()
{
    Lock lock(m_mutex);
    // An idle voice does not become paused, so a one-shot played on it later is heard without an
    // UnPause.
    if (m_playing || !m_oneShots.empty())
        m_paused = true;
}

void AudioVoice::UnPause()
{
    Lock lock(m_mutex);
    m_paused = false;
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    Lock lock(m_mutex);
    if (!clip || clip->samples() == 0)
        return;
    // The scale has no upper limit, so a value above 1 makes the one-shot louder than its clip.
    // The empty last member is the window, made when a streamed clip is first mixed.
    m_oneShots.push_back({std::move(clip), 0.0, std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale), {}});
}

bool AudioVoice::isPlaying() const
{
    Lock lock(m_mutex);
    return !m_paused && (m_playing || !m_oneShots.empty());
}

bool AudioVoice::isPaused() const
{
    Lock lock(m_mutex);
    return m_paused;
}

float AudioVoice::time() const
{
    Lock lock(m_mutex);
    if (!m_main.clip)
        return 0.0f;
    return static_cast<float>(m_main.position / m_main.clip->frequency());
}

void AudioVoice::SetTime(float seconds)
{
    Lock lock(m_mutex);
    if (!m_main.clip || std::isnan(seconds))
        return;
    const double frames = static_cast<double>(seconds) * m_main.clip->frequency();
    // The position may equal the length, one past the last frame; the next mix or advance then
    // ends the clip or wraps it to the start. Whether the clip is playing does not change.
    m_main.position = std::clamp(frames, 0.0, static_cast<double>(m_main.clip->samples()));
}

std::size_t AudioVoice::streamedBytes() const
{
    Lock lock(m_mutex);
    std::size_t bytes = m_main.window ? m_main.window->bytes() : 0;
    for (const Stream& shot : m_oneShots)
        bytes += shot.window ? shot.window->bytes() : 0;
    return bytes;
}

void AudioVoice::MixInto(float* out, int frames, int channels, int rateHz, float gain)
{
    Lock lock(m_mutex);
    if (m_paused || m_pitch <= 0.0f)
        return;
    const float voiceGain = m_mute ? 0.0f : gain * m_volume;
    if (m_playing && !MixStream(m_main, m_loop, m_pitch, voiceGain, out, frames, channels, rateHz))
        FinishMain();
    // The predicate runs once for each shot, so mixing and removing the finished ones takes a
    // single pass.
    std::erase_if(m_oneShots, [&](Stream& shot) {
        return !MixStream(shot, false, m_pitch, voiceGain * shot.volumeScale, out, frames, channels, rateHz);
    });
}

void AudioVoice::Advance(double seconds)
{
    Lock lock(m_mutex);
    if (m_paused || m_pitch <= 0.0f || seconds <= 0.0)
        return;
    // Counted in the clip's own frames: 0.5 s at pitch 2 moves a 44100 Hz clip by 44100 frames.
    if (m_playing && !AdvanceStream(m_main, m_loop, seconds * m_pitch * m_main.clip->frequency()))
        FinishMain();
    std::erase_if(m_oneShots, [&](Stream& shot) {
        return !AdvanceStream(shot, false, seconds * m_pitch * shot.clip->frequency());
    });
}

void AudioVoice::FinishMain()
{
    m_playing = false;
    m_main.position = 0.0;
}

bool AudioVoice::MixStream(Stream& stream, bool loop, double pitch, float gain, float* out, int frames, int channels,
                           int rateHz)
{
    const AudioClip& clip = *stream.clip;
    const int length = clip.samples();
    const double end = length;
    // Clip frames per output frame: the resampling ratio times the playback rate.
    const double step = pitch * clip.frequency() / rateHz;
    const bool audible = out != nullptr && gain > 0.0f;
    // A muted or zero-volume stream still keeps time, but skips the sample work and any file
    // reading.
    if (!audible)
        return AdvanceStream(stream, loop, step * frames);

    if (clip.streamed() && !stream.window)
        stream.window = std::make_unique<AudioClipStream>(stream.clip);
    AudioClipStream* window = stream.window.get();
    const auto sample = [&](int frame, int channel) {
        return window ? window->Sample(frame, channel) : clip.Sample(frame, channel);
    };

    const int clipChannels = clip.channels();
    for (int i = 0; i < frames; ++i) {
        if (stream.position >= end) {
            if (!loop)
                return false;
            // The remainder is kept so that a loop stays in time: with 1000 frames, position
            // 1000.5 goes on at 0.5 rather than 0.
            stream.position = std::fmod(stream.position, end);
        }
        // Linear interpolation between the two clip frames around the position.
        const int a = static_cast<int>(stream.position);
        // The last frame blends into frame 0 in a loop; otherwise it is its own neighbour and its
        // value is held.
        const int b = a + 1 < length ? a + 1 : (loop ? 0 : a);
        // Frame 0 as the neighbour is left out of the test: the window does not wrap past the
        // clip's end, and Sample serves that frame from its separate copy.
        if (window && (!window->Has(a) || (b != 0 && !window->Has(b))))
            window->Need(a);
        const auto f = static_cast<float>(stream.position - a);
        float* frame = out + static_cast<std::size_t>(i) * static_cast<std::size_t>(channels);
        // Mono output takes the average of all the clip's channels. Otherwise the clip's channels
        // repeat across the output, so a mono clip plays on both sides of a stereo device.
        if (channels == 1 && clipChannels > 1) {
            float sum = 0.0f;
            for (int c = 0; c < clipChannels; ++c) {
                const float sa = sample(a, c);
                sum += sa + (sample(b, c) - sa) * f;
            }
            frame[0] += gain * sum / static_cast<float>(clipChannels);
        } else {
            for (int c = 0; c < channels; ++c) {
                const int source = c % clipChannels;
                const float sa = sample(a, source);
                frame[c] += gain * (sa + (sample(b, source) - sa) * f);
            }
        }
        stream.position += step;
    }
    // Tested again after the last step, so a clip that ends exactly with this buffer is reported
    // finished now and not one buffer later.
    if (stream.position >= end) {
        if (!loop)
            return false;
        stream.position = std::fmod(stream.position, end);
    }
    // The next buffer's frames, read now on this thread.
    if (window)
        window->ReadAhead(static_cast<int>(stream.position));
    return true;
}

bool AudioVoice::AdvanceStream(Stream& stream, bool loop, double frames)
{
    const double end = stream.clip->samples();
    stream.position += frames;
    if (stream.position < end)
        return true;
    if (!loop)
        return false;
    stream.position = std::fmod(stream.position, end);
    return true;
}
