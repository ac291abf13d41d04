#pragma once
// The game's software mixer: sums every playing AudioSource (and its one-shots) into the device's
// buffers, honouring each source's volume, pitch (by resampling), loop and mute, and the global
// listener volume. Sources register their voices here; the device back end (see AudioDevice.h)
// pulls sound with Mix from its own thread, or advances time with Advance.
//
// Threads: Mix, Advance and the listener volume may be used from any thread. The voice list has
// its own lock, taken for the whole of one Mix or Advance call; each voice has a lock of its own
// (see AudioVoice), so the main thread changing a source waits at most for that voice's part of a
// buffer.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/EngineSubsystem.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class AudioVoice;
struct TimeState;

class AudioMixer final : public EngineSubsystem {
public:
    explicit AudioMixer(const TimeState& time,
                        std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>());
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Writes `frames` frames of `channels` interleaved samples at `rateHz` into `out` (replacing
    // what was there), each sample limited to -1..1, and advances every playing voice by that
    // many frames. With the listener volume at 0 it writes silence but time still passes.
    void Mix(float* out, int frames, int channels, int rateHz);
    // Advances every playing voice by `seconds` of playback without producing sound.
    void Advance(float seconds);

    // The global listener volume, 0..1, applied to everything mixed; 0 silences the game.
    float listenerVolume() const { return m_listenerVolume.load(); }
    void SetListenerVolume(float volume);

    // The mixer keeps only a weak reference: a voice whose source is gone drops out by itself.
    void Register(const std::shared_ptr<AudioVoice>& voice);
    int voiceCount() const;

    AudioDevice& device() { return *m_device; }

    // engine hooks
    void Render() override;

private:
    const TimeState& m_time;
    std::unique_ptr<AudioDevice> m_device;
    std::atomic<float> m_listenerVolume{1.0f};
    mutable std::mutex m_voicesMutex;
    std::vector<std::weak_ptr<AudioVoice>> m_voices;
};
