// The boot scene's start-up against the local service server under each of its faults: the menu
// is reached every time, with the configuration and the time from where the rules say.

#include "tests/services/ServicesFixture.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

namespace {

enum class Source { Server, PackedCopy, BuildSettings };
enum class TimeFrom { Server, Local, NotYet };

struct FaultCase {
    const char* fault;  // "down": no server at all
    bool online;
    Source configuration;
    TimeFrom time;
};

// A local time zone away from UTC, so the server's time (UTC) and the local time differ.
void UseZoneAwayFromUtc()
{
    setenv("TZ", "TST-05:30", 1);
    tzset();
}

// Seconds between a date-time and UTC now shifted by `offsetMinutes`.
double SecondsFrom(const DateTime& d, int offsetMinutes)
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now()) + minutes(offsetMinutes);
    return std::abs(duration<double>(d.value - now).count());
}

class Startup : public ::testing::TestWithParam<FaultCase> {};

// The menu must be reached within this much game time in every case: the probe's limit, and a
// little for the rest of the chain.
constexpr int kMenuFrameLimit = 60 * 12;

} // namespace

TEST_P(Startup, ReachesTheMenuWithConfigurationAndTimeFromTheRightSource)
{
    const FaultCase c = GetParam();
    UseZoneAwayFromUtc();
    const bool down = std::string(c.fault) == "down";
    std::unique_ptr<DevServerProcess> server;
    if (!down) {
        server = std::make_unique<DevServerProcess>(c.fault);
        ASSERT_FALSE(server->origin().empty());
    }
    GameHarness game({}, ServicesFixture::OptionsAt(down ? DevServerProcess::DownOrigin() : server->origin()));
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene", kMenuFrameLimit)) << c.fault;

    PluginManager* hub = PluginManager::Instance;
    ServerDataHandler* config = ServerDataHandler::Instance;
    ASSERT_TRUE(hub && config);
    EXPECT_EQ(hub->isInternetAvailable, c.online);
    const BaseData& base = config->BaseData;
    switch (c.configuration) {
    case Source::Server:
        EXPECT_EQ(base.MoreGames.value_or(""), "Tiltrider Games");
        break;
    case Source::PackedCopy:
        EXPECT_FALSE(base.MoreGames.has_value());
        EXPECT_EQ(base.RatePopUp.levelNumbers.value_or(std::vector<int>{}), (std::vector<int>{3, 7, 10}));
        break;
    case Source::BuildSettings:
        EXPECT_FALSE(base.RatePopUp.levelNumbers.has_value());
        EXPECT_FLOAT_EQ(base.AdsDelay.AdToAdDelay, 30.0f);
        break;
    }
    // The local adjustment applies whenever the configuration was loaded, that is online.
    EXPECT_EQ(base.InterstitialAdsShowingType == ADSHOWINGTYPE::BACKUP_ROTATIONAL, c.online);
    EXPECT_EQ(config->isInitilized, c.online);

    switch (c.time) {
    case TimeFrom::Server:
        game.RunUntil([&] { return !(hub->currentDateTime == DateTime::min()); }, 120);
        EXPECT_LT(SecondsFrom(hub->currentDateTime, 0), 30.0);
        break;
    case TimeFrom::Local:
        game.RunUntil([&] { return !(hub->currentDateTime == DateTime::min()); }, 120);
        EXPECT_LT(SecondsFrom(hub->currentDateTime, 330), 30.0);
        break;
    case TimeFrom::NotYet:
        // The start-up does not wait for the network time.
        EXPECT_EQ(hub->currentDateTime, DateTime::min());
        break;
    }
}

// "slow" holds every answer for 15 s: the probe gives up after its 10 s; it has a test program
// of its own (label slow) so it runs beside the others.
INSTANTIATE_TEST_SUITE_P(Faults, Startup,
                         ::testing::Values(FaultCase{"none", true, Source::Server, TimeFrom::Server},
                                           FaultCase{"status500", true, Source::PackedCopy, TimeFrom::Local},
                                           FaultCase{"garbage", true, Source::PackedCopy, TimeFrom::Local},
                                           FaultCase{"wrong-shape", true, Source::PackedCopy, TimeFrom::Local},
                                           FaultCase{"reset", false, Source::BuildSettings, TimeFrom::Local},
                                           FaultCase{"slow-time", true, Source::Server, TimeFrom::NotYet},
                                           FaultCase{"bad-time", true, Source::Server, TimeFrom::Local},
                                           FaultCase{"down", false, Source::BuildSettings, TimeFrom::Local}),
                         [](const auto& param) {
                             std::string name = param.param.fault;
                             std::erase(name, '-');
                             return name;
                         });

// ---------------------------------------------------------------------------------------------
// the version check

namespace {

class VersionCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(serverData);
        std::ofstream(serverData / "serverdata.json") << R"({"version":{"armv7":"9.9"},"MoreGames":"com.tiltrider.offroad"})";
        server = std::make_unique<DevServerProcess>("none", serverData);
        ASSERT_FALSE(server->origin().empty());
        SceneCatalog::Options options = ServicesFixture::OptionsAt(server->origin());
        // The app-open ad that loads meanwhile shows on the return from the store; it closes by
        // itself, as in a headless run.
        options.services.ads.sdk.autoCloseSeconds = 0.5f;
        game = std::make_unique<GameHarness>(std::filesystem::path{}, options);
        input = std::make_unique<InputDriver>(*game);
        game->Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game->RunUntil([] { return QuorvelLibHandler_Quorvel::Instance &&
                                                QuorvelLibHandler_Quorvel::Instance->nativeDialogType ==
                                                    NativeDialogType::UPDATEPOPUP; }, 300));
        // The dialog holds the boot scene.
        game->RunFrames(60);
        ASSERT_EQ(game->scenes().activeScene().name, "BootScene");
    }
    void TearDown() override
    {
        game.reset();
        std::filesystem::remove_all(serverData);
    }
    // The way on after the dialog waits for the start-up's cloud save over the network too: the
    // frames are paced so the server's answers have real time to come.
    bool ReachesTheMenu()
    {
        for (int frame = 0; frame < 2000 && game->scenes().activeScene().name != "MenuScene"; ++frame) {
            game->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return game->scenes().activeScene().name == "MenuScene";
    }

    std::filesystem::path serverData =
        std::filesystem::temp_directory_path() / ("tiltrider-version-" + std::to_string(std::random_device{}()));
    std::unique_ptr<DevServerProcess> server;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<InputDriver> input;
};

} // namespace

TEST_F(VersionCheck, CancelGoesOnToTheMenu)
{
    EXPECT_TRUE(input->Click("Native_AlertNo"));
    EXPECT_TRUE(ReachesTheMenu());
}

TEST_F(VersionCheck, UpdateWithNoBrowserToOpenGoesOnAtOnce)
{
    EXPECT_TRUE(input->Click("Native_AlertYes"));
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), "market://details?id=com.tiltrider.test");
    EXPECT_TRUE(ReachesTheMenu());
}

TEST_F(VersionCheck, UpdateInTheBrowserGoesOnWhenThePlayerComesBackToTheWindow)
{
    enum class Return { FocusRegained, WindowRestored };
    for (const Return way : {Return::FocusRegained, Return::WindowRestored}) {
        SCOPED_TRACE(way == Return::FocusRegained ? "focus regained" : "window restored");
        if (way == Return::WindowRestored) {
            TearDown();
            SetUp();
        }
        // A desktop with a browser: the program given the address stands for it.
        ApplicationInfo& info = game->engine().info();
        info.openUrlsInBrowser = true;
        info.browserProgram = "true";
        info.storeWebBase = server->origin() + "/store/";
        EXPECT_TRUE(input->Click("Native_AlertYes"));
        EXPECT_EQ(Application::openedURLs().back(), "market://details?id=com.tiltrider.test");
        // The browser comes up and takes the focus; the splash stays while the player is away.
        Application::SetFocus(false);
        game->RunFrames(30);
        EXPECT_EQ(game->scenes().activeScene().name, "BootScene");
        if (way == Return::FocusRegained) {
            Application::SetFocus(true);
        } else {
            game->engine().SetPaused(true);
            game->engine().SetPaused(false);
        }
        EXPECT_TRUE(ReachesTheMenu());
    }
}
