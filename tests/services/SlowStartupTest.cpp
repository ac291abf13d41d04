// The slowest start-ups: a server that holds every answer for 15 s, or one that trickles its
// headers a byte at a time. The probe gives up after its 10 s limit and the game starts offline
// with the build settings' configuration; offline, nothing more is fetched or waited for, so the
// menu follows at once.

#include "tests/services/ServicesFixture.h"

#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

class SlowStartup : public ::testing::TestWithParam<const char*> {};

TEST_P(SlowStartup, ProbeLimitThenOfflineMenu)
{
    DevServerProcess server(GetParam());
    ASSERT_FALSE(server.origin().empty());
    GameHarness game({}, ServicesFixture::OptionsAt(server.origin()));
    // The device has a network; only the server is of no use.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    game.Open(SceneCatalog::kBootScene);
    // 10 s of probe and one second for the rest of the chain (frames last their wall time while a
    // request waits).
    ASSERT_TRUE(game.RunUntilScene("MenuScene", 60 * 11));
    EXPECT_FALSE(PluginManager::Instance->isInternetAvailable);
    EXPECT_FALSE(ServerDataHandler::Instance->BaseData.RatePopUp.levelNumbers.has_value());
}

INSTANTIATE_TEST_SUITE_P(Faults, SlowStartup, ::testing::Values("slow", "trickle"));
