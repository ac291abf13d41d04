/*
 * Passes the component's settings and playback calls on to an AudioVoice, which it shares with the
 * mixer. Awake registers the voice, and from then on the mixer can reach it; the component holds
 * the owning reference, so the voice drops out of the mix after the component is destroyed.
 * Enabling and disabling start and stop playback.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#include <atomic>

AudioSource::AudioSource() : m_voice(std::make_shared<AudioVoice>()) {}

AudioSource::~AudioSource() = default;

std::shared_ptr<const AudioClip> AudioSource::clip() const { return m_voice->clip(); }
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) { m_voice->SetClip(std::move(clip)); }
float AudioSource::volume() const { return m_voice->volume(); }
void AudioSource::SetVolume(float volume) { m_voice->SetVolume(volume); }
float AudioSource::pitch() const { return m_voice->pitch(); }
void AudioSource::SetPitch(float pitch) { m_voice->SetPitch(pitch); }
bool AudioSource::loop() const { return m_voice->loop(); }
void AudioSource::SetLoop(bool loop) { m_voice->SetLoop(loop); }
bool AudioSource::mute() const { return m_voice->mute(); }
void AudioSource::SetMute(bool mute) { m_voice->SetMute(mute); }

void AudioSource::Play() { m_voice->Play(); }
void AudioSource::Stop() { m_voice->Stop(); }
void AudioSource::Pause() { m_voice->Pause(); }
void AudioSource::UnPause() { m_voice->UnPause(); }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    // Checked here as well as in the voice, because only the component can name its object in the
    // warning.
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with no clip on " + name() + ".");
        return;
    }
    m_voice->PlayOneShot(std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const { return m_voice->isPlaying(); }
float AudioSource::time() const { return m_voice->time(); }
void AudioSource::SetTime(float seconds) { m_voice->SetTime(seconds); }

void AudioSource::Awake()
{
    if (AudioMixer* mixer = Engine::Current().GetSubsystem<AudioMixer>()) {
        mixer->Register(m_voice);
        return;
    }
    // The flag is shared by all sources, so a scene full of them logs this once and not once per
    // source.
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
        Debug::LogWarning("No AudioMixer is running: audio sources keep their settings but play nothing.");
}

void AudioSource::OnEnable()
{
    // OnDisable has rewound the voice, so the clip starts from its beginning each time, not where
    // it was cut off.
    if (playOnAwake && m_voice->clip())
        m_voice->Play();
}

void AudioSource::OnDisable()
{
    m_voice->Stop();
}
