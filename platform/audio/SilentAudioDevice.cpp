/*
 * Passes unscaled time to the mixer, so slow motion leaves playback alone.
 */
#include "platform/audio/SilentAudioDevice.h"

#include "platform/audio/AudioMixer.h"

void SilentAudioDevice::Frame(AudioMixer& mixer, float unscaledDeltaSeconds)
{
    mixer.Advance(unscaledDeltaSeconds);
}
