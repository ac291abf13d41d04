#pragma once
// A sound emitter on a game object: plays one clip (optionally looping) and any number of
// overlapping one-shots, with a volume, a pitch (playback rate) and a mute switch. The sound itself
// is mixed by the AudioMixer subsystem; this component is the main thread's handle on it.
// Disabling the component or its object stops it; enabling it again plays the clip when
// playOnAwake is set.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>

class AudioVoice;

class AudioSource : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    AudioSource();
    ~AudioSource() override;

    // scene data
    bool playOnAwake = true;  // play the clip each time the source becomes enabled

    // settings
    std::shared_ptr<const AudioClip> clip() const;
    void SetClip(std::shared_ptr<const AudioClip> clip);  // a new clip stops the current one
    float volume() const;
    void SetVolume(float volume);  // 0..1
    float pitch() const;
    void SetPitch(float pitch);  // playback rate, 0..3; 2 plays an octave higher in half the time
    bool loop() const;
    void SetLoop(bool loop);
    bool mute() const;
    void SetMute(bool mute);  // silent, but playback goes on

    // playback
    void Play();  // the clip from its start
    void Stop();  // the clip and every one-shot
    // While paused nothing advances, one-shots included (those played during the pause wait too).
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume × volumeScale; a null clip is ignored
    // with a warning.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool isPlaying() const;  // the clip or a one-shot is playing
    float time() const;      // position in the clip, in seconds
    void SetTime(float seconds);

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioVoice> m_voice;
};
