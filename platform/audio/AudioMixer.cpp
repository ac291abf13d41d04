/*
 * Sums the registered voices into a device buffer, or only moves them on in time. Mix and Advance
 * both walk the voice list under its lock, dropping voices whose source has gone as they pass. The
 * device is started once the mixer's members exist and stopped before they are destroyed, since it
 * may call Mix from its own thread in between.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioVoice.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer(const TimeState& time, std::unique_ptr<AudioDevice> device)
    : m_time(time), m_device(device ? std::move(device) : std::make_unique<SilentAudioDevice>())
{
    m_device->Start(*this);
}

AudioMixer::~AudioMixer()
{
    m_device->Stop();
}

void AudioMixer::Mix(float* out, int frames, int channels, int rateHz)
{
    if (!out || frames <= 0 || channels <= 0 || rateHz <= 0)
        return;
    const auto samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill(out, out + samples, 0.0f);
    // Read once, so a volume change from another thread takes effect between buffers and not
    // within one.
    const float gain = m_listenerVolume.load();
    // A null target tells the voices to advance without writing; the buffer is already silent.
    float* target = gain > 0.0f ? out : nullptr;

    std::lock_guard<std::mutex> lock(m_voicesMutex);
    std::erase_if(m_voices, [&](const std::weak_ptr<AudioVoice>& weak) {
        const std::shared_ptr<AudioVoice> voice = weak.lock();
        if (!voice)
            return true;
        voice->MixInto(target, frames, channels, rateHz, gain);
        return false;
    });
    // Limited only after all voices are summed: two samples of 0.7 add up to 1.4 and come out as
    // 1.
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(float seconds)
{
    std::lock_guard<std::mutex> lock(m_voicesMutex);
    std::erase_if(m_voices, [&](const std::weak_ptr<AudioVoice>& weak) {
        const std::shared_ptr<AudioVoice> voice = weak.lock();
        if (!voice)
            return true;
        voice->Advance(seconds);
        return false;
    });
}

void AudioMixer::SetListenerVolume(float volume)
{
    // NaN is handled apart because clamp would let it through.
    m_listenerVolume.store(std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
}

void AudioMixer::Register(const std::shared_ptr<AudioVoice>& voice)
{
    std::lock_guard<std::mutex> lock(m_voicesMutex);
    for (const auto& known : m_voices)
        if (known.lock() == voice)
            return;
    m_voices.push_back(voice);
}

int AudioMixer::voiceCount() const
{
    std::lock_guard<std::mutex> lock(m_voicesMutex);
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                          [](const std::weak_ptr<AudioVoice>& v) { return !v.expired(); }));
}

void AudioMixer::Render()
{
    m_device->Frame(*this, m_time.unscaledDeltaTime);
}
