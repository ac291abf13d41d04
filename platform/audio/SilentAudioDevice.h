#pragma once
// The headless audio back end, used by tests, benchmarks and --headless runs.
// What it really does: advances every source's playback position by the frame's unscaled time,
// once a frame, so clips end, loop and report isPlaying exactly as with a sound card.
// What it fakes: no samples are produced and nothing is heard; there is no device thread.

#include "platform/audio/AudioDevice.h"

class SilentAudioDevice final : public AudioDevice {
public:
    void Start(AudioMixer& /*mixer*/) override {}
    void Stop() override {}
    void Frame(AudioMixer& mixer, float unscaledDeltaSeconds) override;
};
