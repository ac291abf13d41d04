/*
 * Plays an AudioMixer's sound through SDL. SDL's audio thread calls AudioCallback, which passes
 * each buffer to FillBuffer; that reads the mixer through an atomic pointer, so Start and Stop can
 * set it from another thread. The device opens paused, Start publishes the mixer and lets the
 * callbacks run, and Stop closes the device for good. Where nothing opens, the caller gets a
 * SilentAudioDevice behind the same interface.
 */
#include "platform/window/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Debug.h"

#include <SDL.h>

#include <cstring>

namespace {

void AudioCallback(void* device, Uint8* stream, int bytes)
{
    static_cast<SdlAudioDevice*>(device)->FillBuffer(stream, bytes);
}

} // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrSilent()
{
    return OpenOrSilent(Options{});
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrSilent(const Options& options)
{
    const auto silent = [](const std::string& why) -> std::unique_ptr<AudioDevice> {
        Debug::Log("No sound device (" + why + "); playing silently.");
        return std::make_unique<SilentAudioDevice>();
    };
    // A hint set by an earlier call would persist, so an empty name resets it.
    if (options.driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return silent(SDL_GetError());
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    // Set before the device opens, so the destructor balances SDL_InitSubSystem even when opening
    // fails.
    device->m_audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = options.frequencyHz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(options.channels);
    wanted.samples = static_cast<Uint16>(options.bufferFrames);
    wanted.callback = AudioCallback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // Any rate, channel count or buffer size the device prefers will do: the mixer adapts. The
    // sample format stays float; SDL converts if the device wants another.
    device->m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                           SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                               SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->m_device == 0)
        return silent(SDL_GetError());
    device->m_frequencyHz = obtained.freq;
    device->m_channels = obtained.channels;
    device->m_bufferFrames = obtained.samples;
    Debug::Log("Sound on " + std::string(SDL_GetCurrentAudioDriver()) + ": " + std::to_string(obtained.freq) + " Hz, " +
               std::to_string(obtained.channels) + " channels, " + std::to_string(obtained.samples) + " frames a buffer.");
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    // The callback uses this object, so it has to end before anything else goes.
    Close();
    if (m_audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

void SdlAudioDevice::Start(AudioMixer& mixer)
{
    // Stored before unpausing, so the first callback already finds the mixer.
    m_mixer.store(&mixer);
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, 0);
}

void SdlAudioDevice::Stop()
{
    // Closing first means no callback still holds the mixer when the caller destroys it.
    Close();
    m_mixer.store(nullptr);
}

void SdlAudioDevice::Close()
{
    // Closing waits for a running callback to return; none starts afterwards.
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    // Makes a second Close, as in the destructor after Stop, do nothing.
    m_device = 0;
}

void SdlAudioDevice::FillBuffer(unsigned char* stream, int bytes)
{
    AudioMixer* mixer = m_mixer.load();
    // With 2 channels a frame is 8 bytes, so a buffer of 8192 bytes is 1024 frames.
    const int frameBytes = m_channels * static_cast<int>(sizeof(float));
    if (!mixer || frameBytes <= 0) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    // SDL hands the buffer as bytes; it is aligned for the float format it was opened with.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / frameBytes, m_channels, m_frequencyHz);
}
