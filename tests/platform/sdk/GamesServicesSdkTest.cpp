// The games-services SDK against the local service server: the sign-in's three answers, reports
// that reach the server with the sign-in's token, and completions handed back in order only when
// the game dispatches them.

#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesSdk.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

GamesServicesSdk::Settings SettingsAt(const std::string& origin, double timeoutSeconds = 5.0)
{
    return {.serverUrl = origin + "/games",
            .playerId = "rider_1",
            .playerName = "Rider One",
            .timeoutSeconds = timeoutSeconds};
}

// Dispatches as a frame would until pred() holds or ten seconds passed.
template <typename Pred>
bool DispatchUntil(GamesServicesSdk& sdk, Pred pred)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred() && std::chrono::steady_clock::now() < limit) {
        sdk.DispatchCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

} // namespace

TEST(GamesServicesSdk, SignInAnswersAsTheServerWasTold)
{
    struct Case {
        const char* answer;
        double timeoutSeconds;
        GamesServicesSdk::SignInStatus status;
    };
    for (const Case& c : {Case{"accept", 5.0, GamesServicesSdk::SignInStatus::Success},
                          Case{"refuse", 5.0, GamesServicesSdk::SignInStatus::Canceled},
                          Case{"slow", 0.3, GamesServicesSdk::SignInStatus::InternalError}}) {
        DevServerProcess server("none", {}, {"--signin", c.answer});
        ASSERT_FALSE(server.origin().empty());
        GamesServicesSdk sdk(SettingsAt(server.origin(), c.timeoutSeconds));
        std::vector<GamesServicesSdk::SignInStatus> answers;
        sdk.Authenticate([&](GamesServicesSdk::SignInStatus status) { answers.push_back(status); });
        ASSERT_TRUE(DispatchUntil(sdk, [&] { return !answers.empty(); })) << c.answer;
        EXPECT_EQ(answers, std::vector<GamesServicesSdk::SignInStatus>{c.status}) << c.answer;
        const bool signedIn = c.status == GamesServicesSdk::SignInStatus::Success;
        EXPECT_EQ(sdk.isAuthenticated(), signedIn) << c.answer;
        EXPECT_EQ(sdk.displayName(), signedIn ? "Rider One" : "") << c.answer;
    }
}

TEST(GamesServicesSdk, ReportsReachTheServerInOrderAfterTheSignIn)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    GamesServicesSdk sdk(SettingsAt(server.origin()));
    std::vector<std::string> done;
    auto record = [&](const char* what) {
        return [&done, what](bool ok) { done.push_back(std::string(what) + (ok ? " ok" : " failed")); };
    };
    sdk.ReportScore("leaderboard_best_score", 9, record("early score"));
    sdk.Authenticate([&](GamesServicesSdk::SignInStatus) { done.push_back("signed in"); });
    sdk.ReportScore("leaderboard_best_score", 5, record("score 5"));
    sdk.ReportScore("leaderboard_best_score", 3, record("score 3"));
    sdk.ReportProgress("achievement_road_racer", 100.0, record("unlock"));
    sdk.ReportScore("../signin", 1, record("bad id"));
    EXPECT_TRUE(done.empty()) << "completions wait for the game's dispatch";
    ASSERT_TRUE(DispatchUntil(sdk, [&] { return sdk.pendingCount() == 0; }));
    EXPECT_EQ(done, (std::vector<std::string>{"early score failed", "signed in", "score 5 ok", "score 3 ok", "unlock ok",
                                              "bad id failed"}));

    // The best score is kept; a report made before the sign-in never reached the server.
    const HttpClient::Response board =
        HttpClient::Get(server.origin() + "/games/leaderboards/leaderboard_best_score", {}, 5.0);
    EXPECT_EQ(board.body, R"([{"player":"Rider One","score":5}])");
    const std::string log = server.RequestLog();
    std::size_t posts = 0;
    for (std::size_t at = log.find("POST /games/leaderboards/"); at != std::string::npos;
         at = log.find("POST /games/leaderboards/", at + 1))
        ++posts;
    EXPECT_EQ(posts, 2u);
    // The server's own view of the player's achievements, through a sign-in of its own.
    const HttpClient::Response signIn =
        HttpClient::Post(server.origin() + "/games/signin", "player=rider_1&name=Rider%20One",
                         "application/x-www-form-urlencoded", {}, 5.0);
    const std::string tokenKey = R"("token":")";
    const std::string token = signIn.body.substr(signIn.body.find(tokenKey) + tokenKey.size(), 32);
    const HttpClient::Response achievements =
        HttpClient::Get(server.origin() + "/games/achievements", {"Authorization: Bearer " + token}, 5.0);
    EXPECT_EQ(achievements.body, R"([{"id":"achievement_road_racer","percent":100.000000,"steps":0,"unlocked":true}])");
}
