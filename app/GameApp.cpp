#include "app/GameApp.h"

#include "app/EngineSetup.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "scenes/SceneCatalog.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void OnStopSignal(int)
{
    g_stopRequested = 1;
}

std::filesystem::path AssetsFolder()
{
    if (const char* dir = std::getenv("TILTRIDER_ASSETS"); dir && *dir)
        return dir;
    return TILTRIDER_ASSETS_DIR;
}

} // namespace

GameApp::GameApp(LaunchOptions options) : m_options(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::CreateEngine(std::string& error)
{
    const std::filesystem::path assets = AssetsFolder();
    const std::filesystem::path settingsFile =
        m_options.settingsFile.empty() ? assets / "build_settings.json" : std::filesystem::path(m_options.settingsFile);
    auto settings = BuildSettings::Load(settingsFile);
    if (!settings) {
        error = settings.error;
        return false;
    }
    m_settings = *settings.value;

    ApplicationInfo info = ApplicationInfo::FromEnvironment(assets);
    info.productName = m_settings.productName;
    info.companyName = m_settings.companyName;
    info.identifier = m_settings.identifier;
    info.version = m_settings.version;
    info.persistentDataPath = m_options.dataDir.empty() ? info.persistentDataPath.parent_path() / info.productName
                                                         : std::filesystem::path(m_options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(info.persistentDataPath, ec);
    if (ec) {
        error = "cannot create the data folder " + info.persistentDataPath.string() + ": " + ec.message();
        return false;
    }

    // Headless runs step the clock exactly, so a run is repeatable and as fast as the machine.
    m_engine = std::make_unique<Engine>(std::move(info), std::make_unique<SteppedClock>(1.0 / 60.0));
    EngineSetup::AddGameSubsystems(*m_engine);
    SceneCatalog::RegisterAll(m_engine->scenes(), {.nextScene = m_settings.nextScene});
    return true;
}

bool GameApp::OpenFirstScene(std::string& error)
{
    SceneLoader& scenes = m_engine->scenes();
    if (m_options.scene.empty()) {
        scenes.LoadScene(0);
        return true;
    }
    int index = -1;
    const std::string& s = m_options.scene;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
    const bool numeric = ec == std::errc() && end == s.data() + s.size();
    if (!numeric) {
        const auto found = scenes.BuildIndexOf(s);
        if (!found) {
            error = "no scene named '" + s + "' in the build settings";
            return false;
        }
        index = *found;
    }
    if (scenes.NameOf(index).empty()) {
        error = "no scene with build index " + s + " in the build settings";
        return false;
    }
    scenes.LoadScene(index);
    return true;
}

bool GameApp::ReachedLimit() const
{
    const TimeState& t = m_engine->time();
    if (m_options.frames && t.frameCount >= *m_options.frames)
        return true;
    return m_options.seconds && t.unscaledTime >= *m_options.seconds - 1e-9;
}

int GameApp::Run()
{
    if (!m_options.headless) {
        std::fprintf(stderr, "tiltrider: the window is not available in this build yet; running headless.\n");
        m_options.headless = true;
    }
    std::string error;
    if (!CreateEngine(error) || !OpenFirstScene(error)) {
        std::fprintf(stderr, "tiltrider: %s\n", error.c_str());
        return 2;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    while (!m_engine->quitRequested() && !ReachedLimit()) {
        if (g_stopRequested)
            m_engine->Quit();
        m_engine->RunFrame();
    }
    m_engine->Quit();
    m_engine.reset();
    return 0;
}
