#pragma once
// The desktop sound output: the system's default audio device, opened by SDL for 32-bit float
// samples, pulling the mixer's sound from SDL's audio thread (one Mix call per device buffer).
// What it really does: plays everything the mixer mixes, at the rate and channel count the device
// agreed to (48000 Hz stereo asked for). What it fakes: nothing; where no device opens, OpenOrSilent
// hands back the silent device instead, so the game plays on without sound.

#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <memory>
#include <string>

class SdlAudioDevice final : public AudioDevice {
public:
    struct Options {
        int frequencyHz = 48000;
        int channels = 2;
        int bufferFrames = 1024;  // frames per device buffer: about 21 ms at 48 kHz
        std::string driver;       // SDL's audio driver name; empty for the system's choice
    };

    // The device, opened and silent until the mixer starts it; or, when none opens, the silent
    // device and one log line saying why.
    static std::unique_ptr<AudioDevice> OpenOrSilent();
    static std::unique_ptr<AudioDevice> OpenOrSilent(const Options& options);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // What the device agreed to.
    int frequencyHz() const { return m_frequencyHz; }
    int channels() const { return m_channels; }
    int bufferFrames() const { return m_bufferFrames; }

    void Start(AudioMixer& mixer) override;
    void Stop() override;

    // SDL's audio thread: fills `bytes` bytes of `stream` from the mixer, silence before Start.
    void FillBuffer(unsigned char* stream, int bytes);

private:
    SdlAudioDevice() = default;
    void Close();

    unsigned int m_device = 0;  // SDL's device id, 0 once closed
    bool m_audioStarted = false;
    int m_frequencyHz = 0;
    int m_channels = 0;
    int m_bufferFrames = 0;
    std::atomic<AudioMixer*> m_mixer{nullptr};
};
