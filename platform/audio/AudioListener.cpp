/*
 * Forwards the global volume to the AudioMixer of the current engine, looked up afresh on each
 * call, so nothing is stored here and a missing mixer is tolerated.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

float AudioListener::volume()
{
    const AudioMixer* mixer = Engine::Current().GetSubsystem<AudioMixer>();
    return mixer ? mixer->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioMixer* mixer = Engine::Current().GetSubsystem<AudioMixer>()) {
        mixer->SetListenerVolume(volume);
        return;
    }
    Debug::LogWarning("No AudioMixer is running: the listener volume is not set.");
}
