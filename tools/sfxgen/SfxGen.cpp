// Synthesises the game's sound clips into 16-bit mono WAV files, so the project needs no recorded
// audio. Usage: sfxgen OUTPUT_FOLDER. The output is the same on every run (fixed noise seed).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Every clip is built and written at this one rate: a duration times it gives a sample count, a
// sample index divided by it gives the time in seconds, and WriteWav puts it in the header.
// Generators mix freely in floats, mostly through AddTone, then Normalise sets the loudness before
// main writes the file.
constexpr int kRate = 44100;  // samples per second
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

Samples Silence(double seconds)
{
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so 57 gives 220 Hz
// and 81 gives 880 Hz.
double NoteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack-decay envelope, times in seconds.
double Envelope(double t, double attack, double length)
{
    if (t < 0.0 || t > length)
        return 0.0;
    if (t < attack)
        return t / attack;
    // Squared fall from 1 at the end of the attack to 0 at `length`, so halfway through the decay
    // the level is 0.25. `length` must be greater than `attack`.
    return std::pow(1.0 - (t - attack) / (length - attack), 2.0);
}

// Adds a soft bell-like tone (fundamental plus two quiet harmonics) starting at `start`.
void AddTone(Samples& s, double start, double length, double hz, double gain, double attack = 0.005)
{
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    // A tone that runs past the buffer is cut off rather than growing it, so callers size the clip
    // first. `start` must not be negative.
    for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double e = Envelope(t, attack, length);
        const double w = 2.0 * kPi * hz * t;
        // Adds to what is there, so overlapping tones mix. The sum may pass 1.0 until Normalise
        // scales it.
        s[first + i] += static_cast<float>(gain * e * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w)));
    }
}

void Normalise(Samples& s, double peak)
{
    float max = 0.0f;
    for (float v : s)
        max = std::max(max, std::fabs(v));
    // A silent clip is left as it is, which avoids dividing by zero.
    if (max > 0.0f)
        for (float& v : s)
            v = static_cast<float>(v / max * peak);
}

// Short fades at both ends so no clip starts or stops with a click.
void FadeEdges(Samples& s, double seconds = 0.004)
{
    // Capped at half the clip so the two fades never overlap; an empty clip gives n = 0 and skips
    // the loop.
    const auto n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

bool WriteWav(const std::filesystem::path& path, const Samples& s)
{
    std::ofstream out(path, std::ios::binary);
    // Bytes go out in the host's order, and WAV fields are little-endian, so this relies on a
    // little-endian build machine.
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. One second of sound gives 36 + 88200 = 88236.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (float v : s) {
        // Clamping comes first so the rounded value always fits 16 bits: 1.0 becomes 32767 and
        // -1.0 becomes -32767.
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        put16(static_cast<std::uint16_t>(q));
    }
    // A stream's failure state sticks, so this one test also covers a failed open and the earlier
    // writes.
    return static_cast<bool>(out);
}

Samples Button()
{
    Samples s = Silence(0.08);
    AddTone(s, 0.0, 0.07, 1320.0, 1.0, 0.002);
    AddTone(s, 0.0, 0.03, 2640.0, 0.3, 0.001);
    Normalise(s, 0.6);
    return s;
}

Samples Hurt(std::mt19937& rng)
{
    Samples s = Silence(0.45);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float low = 0.0f;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.08f * (noise(rng) - low);  // dull, low-passed crunch
        const double hz = 140.0 * std::exp(-t * 6.0) + 45.0;
        // The pitch slides from 185 Hz down to about 54 Hz, so phase is summed sample by sample;
        // computing it as hz * t would bend the pitch wrongly.
        phase += 2.0 * kPi * hz / kRate;
        s[i] = static_cast<float>(Envelope(t, 0.003, 0.45) * (0.8 * std::sin(phase) + 1.6 * low));
    }
    Normalise(s, 0.8);
    return s;
}

Samples Cheer(std::mt19937& rng)
{
    Samples s = Silence(1.8);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float band = 0.0f, lowBand = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        band += 0.25f * (noise(rng) - band);
        // Subtracting this slower filter from the faster one removes the rumble and leaves a
        // middle band of noise.
        lowBand += 0.05f * (band - lowBand);
        const double swell = std::sin(kPi * t / 1.8);
        const double flutter = 0.7 + 0.3 * std::sin(2 * kPi * 7.0 * t);
        s[i] = static_cast<float>((band - lowBand) * swell * flutter);
    }
    for (int k = 0; k < 6; ++k)
        AddTone(s, 0.2 + 0.2 * k, 0.5, 500.0 + 90.0 * k, 0.05, 0.1);
    Normalise(s, 0.55);
    FadeEdges(s, 0.05);
    return s;
}

Samples Arpeggio(const std::vector<int>& notes, double step, double noteLength, double peak)
{
    // The last note starts one step before `noteLength` from the end, so it rings out in full: two
    // notes with step 0.08 and length 0.3 end at 0.38 s in a 0.46 s clip.
    Samples s = Silence(step * static_cast<double>(notes.size()) + noteLength);
    for (std::size_t k = 0; k < notes.size(); ++k)
        AddTone(s, step * static_cast<double>(k), noteLength, NoteHz(notes[k]), 1.0);
    Normalise(s, peak);
    return s;
}

Samples LevelComplete()
{
    Samples s = Arpeggio({60, 64, 67, 72}, 0.12, 0.5, 1.0);
    Samples chord = Silence(1.6);
    for (int note : {72, 76, 79})
        AddTone(chord, 0.0, 1.5, NoteHz(note), 0.5, 0.01);
    Samples out = s;
    // The chord enters at 0.48 s, four notes times the 0.12 s step, where a fifth note would fall.
    // Change these numbers together; the resize makes room for the whole chord.
    out.resize(static_cast<std::size_t>(0.48 * kRate) + chord.size(), 0.0f);
    for (std::size_t i = 0; i < chord.size(); ++i)
        out[static_cast<std::size_t>(0.48 * kRate) + i] += chord[i];
    Normalise(out, 0.7);
    return out;
}

// A 16-bar tune at 120 beats a minute that loops seamlessly: melody, bass and a soft pulse.
Samples MenuMusic()
{
    const double beat = 0.5;
    const int bars = 16;
    Samples s = Silence(bars * 4 * beat);
    const int roots[4] = {57, 53, 48, 55};  // A minor, F, C, G
    const int melody[16] = {69, 72, 76, 74, 72, 69, 67, 69, 65, 69, 72, 71, 67, 71, 74, 72};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = roots[bar % 4];
        const double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            AddTone(s, t0 + b * beat, beat * 0.9, NoteHz(root - 12), 0.35, 0.01);
            AddTone(s, t0 + b * beat + beat * 0.5, beat * 0.3, NoteHz(root + 7), 0.08);
        }
        for (int n = 0; n < 4; ++n) {
            // The 16-note melody repeats every four bars, and the second half of the tune plays it
            // an octave higher: bar 8 opens on 69 + 12 = 81.
            const int note = melody[(bar * 4 + n) % 16] + (bar >= 8 ? 12 : 0);
            // Notes are shorter than a beat, so the last one ends at 31.975 s of 32 and no tail is
            // cut at the loop point.
            AddTone(s, t0 + n * beat, beat * 0.95, NoteHz(note), 0.25, 0.01);
        }
    }
    Normalise(s, 0.5);
    FadeEdges(s, 0.002);
    return s;
}

Samples QuietPad()
{
    Samples s = Silence(4.0);
    for (int note : {57, 64, 69})
        AddTone(s, 0.0, 4.0, NoteHz(note), 0.2, 1.5);
    Normalise(s, 0.15);
    FadeEdges(s, 0.2);
    return s;
}

// One second of engine at 100 Hz firing rate; whole periods only, so it loops without a seam.
Samples EngineLoop()
{
    Samples s = Silence(1.0);
    const double hz = 100.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = 2.0 * kPi * hz * t;
        double v = 0.0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(h * w) / h * (h % 2 == 1 ? 1.0 : 0.6);
        // A quarter of 100 Hz is 25 Hz, which still fits whole periods into the one second.
        v *= 0.8 + 0.2 * std::sin(w / 4.0);  // a four-stroke lope
        s[i] = static_cast<float>(v);
    }
    Normalise(s, 0.6);
    return s;
}

Samples GearShift(std::mt19937& rng)
{
    Samples s = Silence(0.15);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(Envelope(t, 0.001, 0.15) * (0.5 * noise(rng) + std::sin(2 * kPi * 220.0 * t)));
    }
    Normalise(s, 0.5);
    return s;
}

Samples SkidLoop(std::mt19937& rng)
{
    Samples s = Silence(1.0);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float a = 0.0f, b = 0.0f;
    for (float& v : s) {
        a += 0.4f * (noise(rng) - a);
        b += 0.1f * (a - b);
        v = a - b;
    }
    Normalise(s, 0.5);
    // Cross-fade the ends into each other so the loop has no seam.
    const std::size_t n = kRate / 20;
    // The first sample becomes the one that followed the new last sample before trimming, so
    // playback runs on smoothly across the join, then blends into the original start.
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] = s[i] * g + s[s.size() - n + i] * (1.0f - g);
    }
    // The tail now lives in the head, so it is dropped, leaving about 0.95 s.
    s.resize(s.size() - n);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::mt19937 rng(20261222u);
    // The braced list is evaluated in order and the noise clips share `rng`, so adding, removing
    // or moving one changes the noise in those after it.
    const std::vector<std::pair<const char*, Samples>> clips = {
        {"button.wav", Button()},
        {"hurt.wav", Hurt(rng)},
        {"cheer.wav", Cheer(rng)},
        {"respawn.wav", Arpeggio({67, 71, 74, 79}, 0.07, 0.25, 0.6)},
        {"coins.wav", Arpeggio({83, 88}, 0.08, 0.3, 0.6)},
        {"level_complete.wav", LevelComplete()},
        {"menu_music.wav", MenuMusic()},
        {"parked.wav", QuietPad()},
        {"engine_loop.wav", EngineLoop()},
        {"gear_shift.wav", GearShift(rng)},
        {"skid_loop.wav", SkidLoop(rng)},
    };
    // Stops at the first failure; files already written stay in the folder.
    for (const auto& [name, samples] : clips) {
        if (!WriteWav(folder / name, samples)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
