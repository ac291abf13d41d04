// The slowest start-up: a server that holds every answer for 15 s. The probe gives up after its
// 10 s limit and the game starts offline with the build settings' configuration.

#include "tests/services/ServicesFixture.h"

#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

TEST(SlowStartup, ProbeLimitThenOfflineMenu)
{
    DevServerProcess server("slow");
    ASSERT_FALSE(server.origin().empty());
    GameHarness game({}, ServicesFixture::OptionsAt(server.origin()));
    game.Open(SceneCatalog::kBootScene);
    // 10 s of probe and one second for the rest of the chain.
    ASSERT_TRUE(game.RunUntilScene("MenuScene", 60 * 11));
    EXPECT_FALSE(PluginManager::Instance->isInternetAvailable);
    EXPECT_FALSE(ServerDataHandler::Instance->BaseData.RatePopUp.levelNumbers.has_value());
}
