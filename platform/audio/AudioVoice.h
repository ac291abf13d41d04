#pragma once
// The playback state of one AudioSource, shared between the main thread (which changes it) and
// the mixer (which reads samples and advances the positions, on the device's thread). Every member
// function takes the voice's own lock, so it may be called from either side. A streamed clip is
// read from its file by the mixer side only, into a window of the voice's own (one per clip or
// one-shot playing), so the main thread never waits on the disk.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipStream.h"

#include <memory>
#include <mutex>
#include <vector>

class AudioVoice {
public:
    // settings
    std::shared_ptr<const AudioClip> clip() const;
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const;
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const;
    void SetPitch(float pitch);  // playback rate, clamped to 0..kMaxPitch; 0 holds the sound silent
    bool loop() const;
    void SetLoop(bool loop);
    bool mute() const;
    void SetMute(bool mute);

    // transport
    void Play();  // the clip from its start
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale);
    // The clip or a one-shot is playing (a paused voice is not).
    bool isPlaying() const;
    bool isPaused() const;
    float time() const;  // position in the clip, in seconds
    void SetTime(float seconds);

    // mixer side
    // Adds this voice's sound to `out` (interleaved, `channels` per frame) at `rateHz`, scaled by
    // `gain`, and advances the positions by `frames`. A null `out` only advances.
    void MixInto(float* out, int frames, int channels, int rateHz, float gain);
    // Advances the positions by `seconds` of playback without producing sound.
    void Advance(double seconds);
    // The bytes of streamed clips' frames this voice holds.
    std::size_t streamedBytes() const;

    static constexpr float kMaxPitch = 3.0f;

private:
    // A clip being played from `position` (in clip frames, fractional while resampling).
    struct Stream {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        std::unique_ptr<AudioClipStream> window;  // a streamed clip's frames, made as it is first mixed
    };

    // The clip played to its end: stopped, back at its start. Called with the lock held.
    void FinishMain();
    // Returns false once a non-looping stream has played to its end.
    static bool MixStream(Stream& stream, bool loop, double pitch, float gain, float* out, int frames,
                          int channels, int rateHz);
    static bool AdvanceStream(Stream& stream, bool loop, double frames);

    mutable std::mutex m_mutex;
    Stream m_main;
    std::vector<Stream> m_oneShots;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playing = false;
    bool m_paused = false;
};
