/*
 * Owns an engine, its stepped clock and its data folder, and advances them frame by frame. Create
 * builds the engine for both the constructor and Restart, then calls the onEngineCreated hook if
 * one is set.
 */
#include "tests/support/EngineHarness.h"

#include "platform/core/Debug.h"

#include <cstdlib>
#include <random>

namespace {

std::filesystem::path NewTempFolder()
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("tiltrider-test-" + std::to_string(rd()));
        // create_directory returns false for a folder that already exists, so a name in use is
        // never shared.
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
}

} // namespace

EngineHarness::EngineHarness(std::filesystem::path dataFolder) : m_dataFolder(std::move(dataFolder))
{
    if (m_dataFolder.empty()) {
        m_dataFolder = NewTempFolder();
        m_ownsFolder = true;
    }
    Debug::SetConsoleEnabled(std::getenv("TILTRIDER_TEST_LOG") != nullptr);
    LogCapture::Clear();
    Create();
}

EngineHarness::~EngineHarness()
{
    // The engine goes first because its shutdown still writes preferences into the folder.
    m_engine.reset();
    if (m_ownsFolder) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataFolder, ec);
    }
}

void EngineHarness::Create()
{
    ApplicationInfo info;
    info.persistentDataPath = m_dataFolder;
    info.dataPath = TILTRIDER_SOURCE_DIR "/assets";
    info.identifier = "com.tiltrider.test";
    auto clock = std::make_unique<SteppedClock>(kFrameSeconds);
    m_clock = clock.get();
    m_engine = std::make_unique<Engine>(std::move(info), std::move(clock));
    if (onEngineCreated)
        onEngineCreated(*m_engine);
}

void EngineHarness::Restart()
{
    // The old engine must finish writing before the new one opens the same folder; assigning over
    // it would overlap the two.
    m_engine.reset();
    Create();
}

void EngineHarness::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        m_engine->RunFrame();
}

void EngineHarness::RunFor(double seconds)
{
    // The small tolerance keeps rounding in the summed 1/60 steps from adding an extra frame.
    const double end = m_clock->NowSeconds() + seconds - 1e-9;
    while (m_clock->NowSeconds() < end)
        m_engine->RunFrame();
}
