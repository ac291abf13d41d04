#include "platform/window/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

TEST(SdlAudioDevice, FallsBackToSilenceWithOneLineWhenNoDeviceOpens)
{
    Debug::SetConsoleEnabled(false);
    LogCapture::Clear();
    SdlAudioDevice::Options options;
    options.driver = "no-such-driver";
    const std::unique_ptr<AudioDevice> device = SdlAudioDevice::OpenOrSilent(options);
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
    int lines = 0;
    for (const LogEntry& e : LogCapture::Entries())
        lines += e.message.starts_with("No sound device (") && e.message.ends_with("); playing silently.") ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// SDL's "disk" driver stands in for a sound card: it pulls buffers at the device's pace and writes
// them to a file, so the test hears what the mixer sent.
TEST(SdlAudioDevice, PlaysWhatTheMixerMixes)
{
    Debug::SetConsoleEnabled(false);
    const auto file = std::filesystem::temp_directory_path() / ("tiltrider-disk-audio-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SdlAudioDevice::Options options;
    options.driver = "disk";
    options.bufferFrames = 512;
    std::unique_ptr<AudioDevice> opened = SdlAudioDevice::OpenOrSilent(options);
    auto* device = dynamic_cast<SdlAudioDevice*>(opened.get());
    if (!device)
        GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_EQ(device->frequencyHz(), 48000);
    EXPECT_EQ(device->channels(), 2);

    const TimeState time;
    auto voice = std::make_shared<AudioVoice>();
    voice->SetClip(std::make_shared<AudioClip>("level", std::vector<float>(4800, 0.5f), 1, 48000));
    voice->SetLoop(true);
    voice->Play();
    {
        AudioMixer mixer(time, std::move(opened));
        mixer.Register(voice);
        // Wait for a few buffers to reach the file; the driver writes one every ~10 ms.
        for (int tries = 0; tries < 200; ++tries) {
            std::error_code ec;
            if (std::filesystem::file_size(file, ec) >= 8 * 512 * 2 * sizeof(float))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(8 * 512 * 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    std::filesystem::remove(file);
    // The mono clip reaches both channels at its level.
    int level = 0;
    for (const float s : samples)
        level += Mathf::Abs(s - 0.5f) < 1e-3f ? 1 : 0;
    EXPECT_GT(level, static_cast<int>(samples.size()) / 2);
}

} // namespace
