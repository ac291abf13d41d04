// Mixing a music clip as the sound thread does (1024-frame buffers, 48000 Hz stereo), the clip
// held in memory or streamed from its file, with the bytes of samples each way keeps.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kMusicRateHz = 44100;
constexpr int kMusicSeconds = 32;  // as long as the menu music
constexpr int kDeviceRateHz = 48000;
constexpr int kBufferFrames = 1024;

void Put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file of the music's length, removed when the program ends.
const std::filesystem::path& MusicFile()
{
    static const struct File {
        std::filesystem::path path;
        File()
            : path(std::filesystem::temp_directory_path() /
                   ("tiltrider-bench-music-" + std::to_string(::getpid()) + ".wav"))
        {
            const std::uint32_t dataBytes = kMusicRateHz * kMusicSeconds * 2u;
            std::ofstream out(path, std::ios::binary);
            out << "RIFF";
            Put(out, 36 + dataBytes, 4);
            out << "WAVEfmt ";
            Put(out, 16, 4);
            Put(out, 1, 2);
            Put(out, 1, 2);
            Put(out, kMusicRateHz, 4);
            Put(out, kMusicRateHz * 2u, 4);
            Put(out, 2, 2);
            Put(out, 16, 2);
            out << "data";
            Put(out, dataBytes, 4);
            for (std::uint32_t i = 0; i < dataBytes / 2; ++i)
                Put(out, (i * 7919u) & 0xFFFFu, 2);
        }
        ~File() { std::filesystem::remove(path); }
    } file;
    return file.path;
}

void BM_MixMusic(benchmark::State& state)
{
    const bool streamed = state.range(0) != 0;
    const AudioClip::LoadResult loaded = streamed ? AudioClip::StreamWav(MusicFile()) : AudioClip::LoadWav(MusicFile());
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    AudioVoice voice;
    voice.SetClip(loaded.clip);
    voice.SetLoop(true);
    voice.Play();
    std::vector<float> out(kBufferFrames * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        voice.MixInto(out.data(), kBufferFrames, 2, kDeviceRateHz, 1.0f);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(streamed ? "streamed" : "held");
    state.counters["clip_bytes"] = static_cast<double>(loaded.clip->sampleBytes() + voice.streamedBytes());
}
BENCHMARK(BM_MixMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
