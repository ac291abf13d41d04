// Load and save of a full progress record: every list filled (10 bikes, 15 stars, 50 entries in
// each mission and challenge list, 10 wing entries, more-games items). Encoding, decoding and
// the file read are measured apart from the flushed, atomic write, whose time is the disk's.
//
// The heap is counted (operator new below) so that BM_Decode reports the reader's peak memory
// as a multiple of the file size.

#include "data/GameDataFile.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileWriteQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <new>
#include <span>

namespace {

std::size_t g_heapBytes = 0;
std::size_t g_heapPeak = 0;

} // namespace

namespace {

// Out of line, so that the compiler does not pair a new-expression with the free() inside.
[[gnu::noinline]] void* CountedAllocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    g_heapBytes += malloc_usable_size(p);
    g_heapPeak = std::max(g_heapPeak, g_heapBytes);
    return p;
}

[[gnu::noinline]] void CountedFree(void* p) noexcept
{
    if (p)
        g_heapBytes -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace {

constexpr int kMissionEntries = 50;
constexpr int kWingEntries = 10;

GameData FullRecord()
{
    GameData data;
    data.FillAbsent();
    data.mNameProfile = "Rider ü 名";
    data.mDateSeasonEnds = "2026-01-31";
    int seed = 0;
    JsonUtility::VisitMembers(data, [&](std::string_view, auto& member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, std::vector<std::int32_t>>) {
            ++seed;
            for (int i = 0; i < kMissionEntries; ++i)
                member.push_back(seed * 1000 + i);
        }
    });
    for (int i = 0; i < kWingEntries; ++i)
        data.mCharacterWingData.push_back(CharacterWingData{std::vector<std::int32_t>{i, i + 1, i + 2}});
    data.miniMoregames = std::vector<std::string>{"com.maker.racer", "com.maker.puzzle", "com.maker.stunt"};
    data.bikes = std::vector<std::int32_t>{1, 1, 0, 1, 0, 0, 1, 0, 0, 1};
    data.winstarsInLvl = std::vector<std::int32_t>{3, 2, 1, 3, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    data.myGameCoins = 123456;
    data.totLvlsPlayed = 8;
    return data;
}

std::filesystem::path BenchFile()
{
    return std::filesystem::temp_directory_path() / "tiltrider-bench-GameData.dat";
}

void BM_Encode(benchmark::State& state)
{
    const GameData record = FullRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> file = GameDataFile::Encode(record);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = GameDataFile::Encode(FullRecord());
    // Peak heap of one decode beyond what was held before it (the file's bytes are the
    // caller's), as a multiple of the file size.
    const std::size_t before = g_heapBytes;
    g_heapPeak = before;
    {
        NrbfResult<GameData> record = GameDataFile::Decode(file);
        benchmark::DoNotOptimize(record.HasValue());
    }
    const double peak = static_cast<double>(g_heapPeak - before);
    for (auto _ : state) {
        NrbfResult<GameData> record = GameDataFile::Decode(file);
        benchmark::DoNotOptimize(record.HasValue());
    }
    state.counters["fileBytes"] = static_cast<double>(file.size());
    state.counters["peakHeapBytes"] = peak;
    state.counters["peakPerFileByte"] = peak / static_cast<double>(file.size());
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

// The file as the load reads it (from the page cache), then decoded: the whole load.
void BM_ReadFile(benchmark::State& state)
{
    GameDataFile::Write(BenchFile(), FullRecord());
    for (auto _ : state) {
        NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(BenchFile());
        benchmark::DoNotOptimize(bytes.HasValue());
    }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state)
{
    GameDataFile::Write(BenchFile(), FullRecord());
    for (auto _ : state) {
        NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(BenchFile());
        NrbfResult<GameData> record = GameDataFile::Decode(*bytes);
        benchmark::DoNotOptimize(record.HasValue());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// The handler's load passes the record through its JSON form, as the cloud copy does.
void BM_LoadThroughJson(benchmark::State& state)
{
    GameDataFile::Write(BenchFile(), FullRecord());
    for (auto _ : state) {
        NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(BenchFile());
        NrbfResult<GameData> record = GameDataFile::Decode(*bytes);
        std::optional<GameData> loaded = GameData::FromJson(GameData::ToJson(*record));
        benchmark::DoNotOptimize(loaded.has_value());
    }
}
BENCHMARK(BM_LoadThroughJson)->Unit(benchmark::kMicrosecond);

// Encoded and written to the file without the flush to disk.
void BM_SaveWithoutFlush(benchmark::State& state)
{
    const GameData record = FullRecord();
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = GameDataFile::Encode(record);
        std::ofstream out(BenchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
}
BENCHMARK(BM_SaveWithoutFlush)->Unit(benchmark::kMicrosecond);

// The save as the game does it: temporary file, flushed to disk, renamed over the old file.
void BM_SaveAtomic(benchmark::State& state)
{
    const GameData record = FullRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameDataFile::Write(BenchFile(), record));
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_SaveAtomic)->Unit(benchmark::kMicrosecond);

// One save as the game makes it now: the file and its last good copy, each written atomically
// and flushed. This is the worker's job; its wall time is the disk's.
void BM_SaveWithLastGoodCopy(benchmark::State& state)
{
    const GameData record = FullRecord();
    std::filesystem::path copy = BenchFile();
    copy += ".bak";
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = GameDataFile::Encode(record);
        benchmark::DoNotOptimize(AtomicFile::Write(BenchFile(), std::as_bytes(std::span(bytes))));
        benchmark::DoNotOptimize(AtomicFile::Write(copy, std::as_bytes(std::span(bytes))));
    }
    std::filesystem::remove(BenchFile());
    std::filesystem::remove(copy);
}
BENCHMARK(BM_SaveWithLastGoodCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the frame itself pays for a save when the worker writes: the record encoded and handed
// over. The writing goes on beside the frame (not timed here).
void BM_SaveHandedToTheWorker(benchmark::State& state)
{
    const GameData record = FullRecord();
    FileWriteQueue queue;
    for (auto _ : state) {
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(GameDataFile::Encode(record));
        queue.Run([bytes] { benchmark::DoNotOptimize(AtomicFile::Write(BenchFile(), std::as_bytes(std::span(*bytes)))); });
        state.PauseTiming();
        queue.Wait();
        state.ResumeTiming();
    }
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_SaveHandedToTheWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
