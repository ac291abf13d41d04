#include "app/GameApp.h"

#include "app/EngineSetup.h"
#include "app/LayeredInputSource.h"
#include "app/ProvenTimeSubmit.h"
#include "app/RaceRun.h"
#include "app/ScriptScreenshots.h"
#include "data/GameDataHandler.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/RenderSystem.h"
#include "platform/window/SdlAudioDevice.h"
#include "platform/window/SdlInputSource.h"
#include "race/replay/ReplayClock.h"
#include "race/replay/ReplayFile.h"
#include "race/replay/ReplayPlayer.h"
#include "scenes/SceneCatalog.h"
#include "scenes/common/MenuUi.h"
#include "scenes/common/UiStyle.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Seconds of game time a headless run's full-screen ad stays once it can be closed.
constexpr float kHeadlessAdCloseSeconds = 1.0f;

volatile std::sig_atomic_t g_stopRequested = 0;

void OnStopSignal(int)
{
    g_stopRequested = 1;
}

// A window needs a display server, unless a video driver was chosen by hand.
bool DisplayAvailable()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

// Why the data folder cannot be made: a file where it or one of its parents should be is
// named, the operating system's reason is given otherwise.
std::string DataFolderProblem(const std::filesystem::path& folder, const std::error_code& ec)
{
    std::error_code ignored;
    if (std::filesystem::exists(folder, ignored) && !std::filesystem::is_directory(folder, ignored))
        return "the data folder " + folder.string() + " is a file, not a folder";
    const std::string cannot = "cannot create the data folder " + folder.string() + ": ";
    for (std::filesystem::path p = folder.parent_path(); !p.empty(); p = p.parent_path()) {
        if (std::filesystem::exists(p, ignored) && !std::filesystem::is_directory(p, ignored))
            return cannot + p.string() + " is a file, not a folder";
        if (p == p.parent_path())
            break;
    }
    return cannot + ec.message();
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
    if (!m_options.services.empty())
        m_settings.services = m_settings.services.WithOrigin(m_options.services);
    // Nobody presses a headless run's close buttons: its full-screen ads close by themselves.
    if (m_options.headless && m_settings.services.ads.sdk.autoCloseSeconds < 0.0f)
        m_settings.services.ads.sdk.autoCloseSeconds = kHeadlessAdCloseSeconds;

    ApplicationInfo info = ApplicationInfo::FromEnvironment(assets);
    info.productName = m_settings.productName;
    info.companyName = m_settings.companyName;
    info.identifier = m_settings.identifier;
    info.version = m_settings.version;
    // A player in a window gets the page in the browser; headless and scripted runs (tests,
    // automation) only record the address.
    info.openUrlsInBrowser = m_settings.openUrlsInBrowser && !m_options.headless && m_options.script.empty();
    info.storeWebBase = m_settings.services.storeWebBase;
    // A desktop has a network when it was given the services' address; without one the game
    // plays offline.
    info.internetReachability =
        m_options.services.empty() ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    info.persistentDataPath = m_options.dataDir.empty() ? info.persistentDataPath.parent_path() / info.productName
                                                         : std::filesystem::path(m_options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(info.persistentDataPath, ec);
    if (ec) {
        error = DataFolderProblem(info.persistentDataPath, ec);
        return false;
    }

    // Headless runs step the clock exactly, so a run is repeatable and as fast as the machine.
    std::unique_ptr<Clock> clock;
    // A window's clock is the wall clock, which a replay can take over frame by frame.
    if (m_options.headless)
        clock = std::make_unique<SteppedClock>(1.0 / 60.0);
    else
        clock = std::make_unique<ReplayClock>(std::make_unique<RealClock>());
    m_engine = std::make_unique<Engine>(std::move(info), std::move(clock));
    if (!AddDevices(error))
        return false;
    SceneCatalog::RegisterAll(m_engine->scenes(), {.nextScene = m_settings.nextScene, .services = m_settings.services});
    if (!m_engine->scenes().BuildIndexOf(m_settings.nextScene)) {
        error = settingsFile.string() + ": nextScene '" + m_settings.nextScene + "' is no scene of the game";
        return false;
    }
    return true;
}

WindowOptions GameApp::WindowWithSplash() const
{
    // The splash is the home page's backdrop with its two title plates where the menu then
    // draws them (fractions of the window, from the 1280 x 720 layout), so the menu takes over
    // from it without a jump.
    constexpr WindowOptions::SplashBox kTiltPlate{285.0f / 1280.0f, 110.0f / 720.0f, 330.0f / 1280.0f, 120.0f / 720.0f,
                                                  UiStyle::kAccent};
    constexpr WindowOptions::SplashBox kRiderPlate{640.0f / 1280.0f, 110.0f / 720.0f, 400.0f / 1280.0f, 120.0f / 720.0f,
                                                   UiStyle::kButton};
    WindowOptions options;
    options.width = m_options.windowWidth;
    options.height = m_options.windowHeight;
    options.splashBackground = MenuUi::kPageBackground;
    options.splashBoxes = {kTiltPlate, kRiderPlate};
    return options;
}

bool GameApp::AddDevices(std::string& error)
{
    std::unique_ptr<ScriptedInput> script;
    if (!m_options.script.empty()) {
        InputScript::ParseResult parsed = InputScript::Load(m_options.script);
        if (!parsed) {
            error = parsed.error;
            return false;
        }
        script = std::make_unique<ScriptedInput>(std::move(*parsed.script));
        m_script = script.get();
    }
    if (m_options.headless) {
        EngineSetup::AddGameSubsystems(*m_engine, std::move(script));
        // Nobody sees a headless run's riders: their animators run without posing the bones.
        if (AnimationSystem* animation = m_engine->GetSubsystem<AnimationSystem>())
            animation->SetPosesShown(false);
        return true;
    }

    if (!DisplayAvailable()) {
        error = "no display to open the window on; use --headless to run without one";
        return false;
    }
    std::string windowError;
    std::unique_ptr<RenderSystem> window = RenderSystem::Create(WindowWithSplash(), &windowError);
    if (!window) {
        error = "cannot open the window (" + windowError + "); use --headless to run without one";
        return false;
    }
    std::unique_ptr<InputSource> input = std::make_unique<SdlInputSource>(*window);
    if (script) {
        auto layered = std::make_unique<LayeredInputSource>();
        layered->Add(std::move(input));
        layered->Add(std::move(script));
        input = std::move(layered);
    }
    EngineSetup::AddGameSubsystems(*m_engine, std::move(input), SdlAudioDevice::OpenOrSilent());
    // Before the window in the main loop: requests reach it in the frame that made them.
    if (m_script)
        m_engine->AddSubsystem(std::make_unique<ScriptScreenshots>(*m_script, *window));
    m_window = &m_engine->AddSubsystem(std::move(window));
    return true;
}

bool GameApp::OpenFirstScene(std::string& error)
{
    SceneLoader& scenes = m_engine->scenes();
    if (!m_options.replay.empty())
        return OpenReplay(error);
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

bool GameApp::OpenReplay(std::string& error)
{
    const ReplayFile::ReadResult read = ReplayFile::Load(m_options.replay);
    if (!read) {
        error = "cannot play the replay " + m_options.replay + ": " + read.error;
        return false;
    }
    const auto replay = std::make_shared<const ReplayFile>(std::move(*read.replay));
    if (const std::string refusal = ReplayPlayer::Prepare(replay); !refusal.empty()) {
        error = "cannot play the replay " + m_options.replay + ": " + refusal;
        return false;
    }
    m_replaySeconds = replay->Seconds();
    m_engine->scenes().LoadScene(replay->sceneIndex);
    return true;
}

bool GameApp::LastFrame() const
{
    const TimeState& t = m_engine->time();
    if (m_options.frames && t.frameCount + 1 >= *m_options.frames)
        return true;
    if (m_options.seconds && t.unscaledTime + t.unscaledDeltaTime >= *m_options.seconds - 1e-9)
        return true;
    // A script ends the run once it has played, unless a limit says how long to go on.
    return m_script && m_script->finished() && !m_options.frames && !m_options.seconds;
}

void GameApp::ServeScreenshots()
{
    // With a window the requests went to it during the frame; a headless run has nothing to draw.
    if (!m_script || m_window)
        return;
    for (const std::string& file : m_script->TakeScreenshotRequests())
        Debug::LogWarning("No window: the screenshot " + file + " is not taken in a headless run.");
    if (m_script->TakeResizeRequest())
        Debug::LogWarning("No window: a headless run has no window to resize.");
}

std::string GameApp::RefusedScriptClick() const
{
    if (!m_script)
        return {};
    const EventSystem* events = m_engine->GetSubsystem<EventSystem>();
    if (!events || events->refusedInputClicks().empty())
        return {};
    return events->refusedInputClicks().front();
}

bool GameApp::WriteFinalScreenshot()
{
    if (m_options.screenshot.empty() || !m_window)
        return true;
    if (m_window->screenshotState() == RenderSystem::ScreenshotState::Written)
        return true;
    std::fprintf(stderr, "tiltrider: could not write the screenshot %s\n", m_options.screenshot.c_str());
    return false;
}

int GameApp::Run()
{
    if (!m_options.submit.empty())
        return ProvenTimeSubmit::Run(m_options, AssetsFolder());
    if (m_options.headless && !m_options.screenshot.empty()) {
        std::fprintf(stderr, "tiltrider: --screenshot needs the window; leave out --headless\n");
        return 2;
    }
    if (!m_options.replay.empty() &&
        (m_options.autopilot || m_options.bike || !m_options.scene.empty() || !m_options.record.empty())) {
        std::fprintf(stderr, "tiltrider: --replay plays the recorded race as it was; leave out --autopilot, --bike, "
                             "--scene and --record\n");
        return 2;
    }
    std::string error;
    if (!CreateEngine(error)) {
        std::fprintf(stderr, "tiltrider: %s\n", error.c_str());
        return 2;
    }
    // Before the first scene: a replay opening its race hands the race its bike through the race run's settings.
    RaceRun race(m_options, *m_engine);
    if (!OpenFirstScene(error)) {
        std::fprintf(stderr, "tiltrider: %s\n", error.c_str());
        return 2;
    }
    if (!m_options.replay.empty())
        race.LimitReplay(m_replaySeconds);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // A script whose click finds nothing to click has lost its way: the run stops there.
    std::string refusedClick;
    for (bool last = false; !last && !m_engine->quitRequested() && refusedClick.empty();) {
        if (g_stopRequested)
            m_engine->Quit();
        last = LastFrame() || race.RaceOver();
        if (last && m_window && !m_options.screenshot.empty())
            m_window->RequestScreenshot(m_options.screenshot);
        m_engine->RunFrame();
        race.Watch();
        ServeScreenshots();
        refusedClick = RefusedScriptClick();
    }
    if (!refusedClick.empty()) {
        race.Finish();
        std::fprintf(stderr, "tiltrider: the script's click on \"%s\" found nothing to click; the run stops\n",
                     refusedClick.c_str());
        m_engine->Quit();
        m_engine.reset();
        return 1;
    }
    // The final save happens as the application quits; a headless run reports it with its totals.
    m_engine->Quit();
    const std::string saveError = GameDataHandler::Instance ? GameDataHandler::Instance->lastWriteError() : "";
    const int raceCode = race.Finish();
    const bool screenshotOk = WriteFinalScreenshot();
    m_engine.reset();
    if (m_options.headless && !saveError.empty()) {
        std::fprintf(stderr, "tiltrider: the final save failed, the run's progress is lost: %s\n", saveError.c_str());
        return 1;
    }
    return screenshotOk ? raceCode : 1;
}
