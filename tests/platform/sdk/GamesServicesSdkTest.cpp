// The games-services SDK against the local service server: the sign-in's three answers, reports
// that reach the server with the sign-in's token, and completions handed back in order only when
// the game dispatches them.

#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesSdk.h"
#include "tests/support/DevServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

namespace {

// The player is the same in each test, so only the server and the timeout vary. The /games prefix
// added here is the one the raw HTTP requests below spell out themselves.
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
    // The condition is tested before each dispatch, so one that already holds runs no completions.
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    while (!pred() && std::chrono::steady_clock::now() < limit) {
        sdk.DispatchCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more because the last dispatch may have met the condition just as the time ran
    // out.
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
    // The slow answer is paired with a 0.3 s timeout and must come back as NetworkError, not as a
    // refusal; the other two get 5 s, so a busy machine does not turn them into timeouts.
    for (const Case& c : {Case{"accept", 5.0, GamesServicesSdk::SignInStatus::Success},
                          Case{"refuse", 5.0, GamesServicesSdk::SignInStatus::Canceled},
                          Case{"slow", 0.3, GamesServicesSdk::SignInStatus::NetworkError}}) {
        // The answer is fixed by a launch argument, so each case needs a server of its own.
        DevServerProcess server("none", {}, {"--signin", c.answer});
        ASSERT_FALSE(server.origin().empty());
        GamesServicesSdk sdk(SettingsAt(server.origin(), c.timeoutSeconds));
        // A list rather than a flag: a callback run twice in one dispatch would leave two entries
        // and fail the comparison.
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
    // The inner lambda outlives this call, so it copies the pointer to the literal and refers only
    // to done, which lives until the test ends.
    auto record = [&](const char* what) {
        return [&done, what](bool ok) { done.push_back(std::string(what) + (ok ? " ok" : " failed")); };
    };
    // Sent before any sign-in, so it must fail, yet its completion still takes its place in the
    // queue and is the first one handed back.
    sdk.ReportScore("leaderboard_best_score", 9, record("early score"));
    sdk.Authenticate([&](GamesServicesSdk::SignInStatus) { done.push_back("signed in"); });
    // Nothing has been dispatched since Authenticate, so the sign-in callback has not run yet.
    // These reports are made without waiting for it and must still succeed behind it.
    sdk.ReportScore("leaderboard_best_score", 5, record("score 5"));
    sdk.ReportScore("leaderboard_best_score", 3, record("score 3"));
    sdk.ReportProgress("achievement_road_racer", 100.0, record("unlock"));
    // An id with path separators has to fail without reaching the leaderboard; the count of posts
    // below would show it otherwise.
    sdk.ReportScore("../signin", 1, record("bad id"));
    EXPECT_TRUE(done.empty()) << "completions wait for the game's dispatch";
    // Waits for the queue to empty rather than for a number of entries, so a surplus completion
    // would also land in done and be noticed.
    ASSERT_TRUE(DispatchUntil(sdk, [&] { return sdk.pendingCount() == 0; }));
    EXPECT_EQ(done, (std::vector<std::string>{"early score failed", "signed in", "score 5 ok", "score 3 ok", "unlock ok",
                                              "bad id failed"}));

    // The best score is kept; a report made before the sign-in never reached the server.
    const HttpClient::Response board =
        HttpClient::Get(server.origin() + "/games/leaderboards/leaderboard_best_score", {}, 5.0);
    EXPECT_EQ(board.body, R"([{"player":"Rider One","score":5}])");
    const std::string log = server.RequestLog();
    // Two posts are expected, for scores 5 and 3. The early score and the bad id must leave no
    // trace here, and the achievement report goes to another path.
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
    // Adding the key's length to its position lands on the token's first character, and the token
    // is read as the 32 characters from there.
    const std::string token = signIn.body.substr(signIn.body.find(tokenKey) + tokenKey.size(), 32);
    const HttpClient::Response achievements =
        HttpClient::Get(server.origin() + "/games/achievements", {"Authorization: Bearer " + token}, 5.0);
    EXPECT_EQ(achievements.body, R"([{"id":"achievement_road_racer","percent":100.000000,"steps":0,"unlocked":true}])");
}

namespace {

using Status = GamesServicesSdk::SavedGameRequestStatus;
using Metadata = GamesServicesSdk::SavedGameMetadata;

// Copies the characters without a terminating zero, so a slot's size equals the text's length.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// One device's saved-game calls, each waited for as a frame loop would.
struct Device {
    // Devices on one origin share the player id from SettingsAt, so two of them act as one account
    // with separate SDK instances and separate sign-ins.
    explicit Device(const std::string& origin, double timeoutSeconds = 5.0) : sdk(SettingsAt(origin, timeoutSeconds)) {}

    // True only when the answer arrived in time and was an acceptance; a refusal also sets done,
    // which is why isAuthenticated is asked afterwards.
    bool SignIn()
    {
        bool done = false;
        sdk.Authenticate([&](GamesServicesSdk::SignInStatus) { done = true; });
        return DispatchUntil(sdk, [&] { return done; }) && sdk.isAuthenticated();
    }
    std::pair<Status, Metadata> Open(const std::string& name = "GameName")
    {
        // Stays empty until the callback runs, which separates "no answer yet" from every status.
        // If ten seconds pass without one, the caller gets InternalError and default metadata.
        std::optional<std::pair<Status, Metadata>> out;
        sdk.OpenWithAutomaticConflictResolution(name, GamesServicesSdk::DataSource::ReadCacheOrNetwork,
                                                GamesServicesSdk::ConflictResolutionStrategy::UseMostRecentlySaved,
                                                [&](Status s, Metadata m) { out.emplace(s, m); });
        DispatchUntil(sdk, [&] { return out.has_value(); });
        return out.value_or(std::pair{Status::InternalError, Metadata{}});
    }
    std::pair<Status, std::string> Read(const Metadata& game)
    {
        std::optional<std::pair<Status, std::string>> out;
        // The bytes become a string so that tests can compare content as text; an empty slot gives
        // an empty string with Success.
        sdk.ReadBinaryData(game, [&](Status s, std::vector<std::uint8_t> b) { out.emplace(s, std::string(b.begin(), b.end())); });
        DispatchUntil(sdk, [&] { return out.has_value(); });
        return out.value_or(std::pair{Status::InternalError, std::string()});
    }
    // The game passed in names the version the commit builds on, and the returned metadata is the
    // one to pass to the next commit. The default update changes no metadata field.
    std::pair<Status, Metadata> Commit(const Metadata& game, const std::string& text,
                                       GamesServicesSdk::SavedGameMetadataUpdate update = {})
    {
        std::optional<std::pair<Status, Metadata>> out;
        sdk.CommitUpdate(game, update, Bytes(text), [&](Status s, Metadata m) { out.emplace(s, m); });
        DispatchUntil(sdk, [&] { return out.has_value(); });
        return out.value_or(std::pair{Status::InternalError, Metadata{}});
    }

    GamesServicesSdk sdk;
};

} // namespace

TEST(GamesServicesSdk, ASavedGameSlotKeepsItsContentAndMetadataAcrossOpens)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    Device device(server.origin());
    ASSERT_TRUE(device.SignIn());

    // The server is new and holds no saves, so this opens a slot nobody has written: that counts
    // as success with size 0, not as an error.
    const auto [opened, empty] = device.Open();
    ASSERT_EQ(opened, Status::Success);
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_EQ(empty.size, 0u);
    EXPECT_EQ(device.Read(empty), std::pair(Status::Success, std::string()));

    const auto [committed, first] = device.Commit(empty, "{\"coins\":5}", {.description = "Level 3", .playedTimeMs = 90000});
    ASSERT_EQ(committed, Status::Success);
    EXPECT_GT(first.lastModifiedMs, 0);
    // An empty metadata change keeps the description and the played time.
    const auto [again, second] = device.Commit(first, "{\"coins\":7}");
    ASSERT_EQ(again, Status::Success);

    const auto [reopened, slot] = device.Open();
    ASSERT_EQ(reopened, Status::Success);
    // The reopened slot must be the second commit's version, not the first's, which shows that
    // both commits went into the same slot.
    EXPECT_EQ(slot.version, second.version);
    EXPECT_EQ(slot.description, "Level 3");
    EXPECT_EQ(slot.totalTimePlayedMs, 90000);
    // The text {"coins":7} is 11 bytes long.
    EXPECT_EQ(slot.size, 11u);
    EXPECT_EQ(device.Read(slot), std::pair(Status::Success, std::string("{\"coins\":7}")));
    // Another slot name of the same account is a slot of its own; a name that is not plain is refused.
    EXPECT_EQ(device.Open("Other").second.size, 0u);
    EXPECT_EQ(device.Open("../signin").first, Status::BadInputError);
}

TEST(GamesServicesSdk, TwoDevicesCommittingOnTheSameVersionLeaveTheMostRecentlySavedOne)
{
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    Device phone(server.origin());
    Device tablet(server.origin());
    ASSERT_TRUE(phone.SignIn());
    ASSERT_TRUE(tablet.SignIn());
    // Both open before either commits, so they hold the same version; without that there would be
    // no conflict to settle.
    const Metadata onPhone = phone.Open().second;
    const Metadata onTablet = tablet.Open().second;
    ASSERT_EQ(onPhone.version, onTablet.version);

    // The tablet's commit comes second but says it was saved first: the phone's version stays.
    ASSERT_EQ(phone.Commit(onPhone, "phone").first, Status::Success);
    // The conflicting commit goes out as a raw request because it must state its own save time,
    // which Device::Commit does not offer. That needs a token, hence this separate sign-in.
    const HttpClient::Response late = HttpClient::Post(
        server.origin() + "/games/signin", "player=rider_1&name=Rider%20One", "application/x-www-form-urlencoded", {}, 5.0);
    const std::string tokenKey = R"("token":")";
    const std::string token = late.body.substr(late.body.find(tokenKey) + tokenKey.size(), 32);
    // The base is the version the tablet opened, which the phone's commit has already replaced,
    // and savedMs=1000 makes this save the older of the two.
    const HttpClient::Response conflict =
        HttpClient::Post(server.origin() + "/games/saves/GameName/commit",
                         "base=" + std::to_string(onTablet.version) + "&savedMs=1000&data=tablet",
                         "application/x-www-form-urlencoded", {"Authorization: Bearer " + token}, 5.0);
    // Losing the conflict is not an error for the sender: the request is answered as a success
    // although its data is dropped.
    ASSERT_TRUE(conflict.ok()) << conflict.error;

    const auto [status, resolved] = phone.Open();
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(phone.Read(resolved).second, "phone");
    // Settled for good: the tablet's version is gone, and a commit on what it had opened is refused.
    EXPECT_EQ(tablet.Read(tablet.Open().second).second, "phone");
    EXPECT_EQ(tablet.Commit(onTablet, "stale").first, Status::BadInputError);
}

TEST(GamesServicesSdk, SavedGameFailuresComeBackAsTheirStatus)
{
    struct Case {
        const char* saves;
        double timeoutSeconds;
        bool signIn;
        Status status;
    };
    // In the last case the server would accept saves, but the device never signs in, so the
    // failure comes from the missing sign-in alone. The slow case uses 0.3 s because three calls
    // in a row have to time out.
    for (const Case& c : {Case{"refuse", 5.0, true, Status::InternalError}, Case{"slow", 0.3, true, Status::TimeoutError},
                          Case{"accept", 5.0, false, Status::AuthenticationError}}) {
        DevServerProcess server("none", {}, {"--saves", c.saves});
        ASSERT_FALSE(server.origin().empty());
        Device device(server.origin(), c.timeoutSeconds);
        if (c.signIn) {
            ASSERT_TRUE(device.SignIn()) << c.saves;
        }
        const auto [status, game] = device.Open();
        EXPECT_EQ(status, c.status) << c.saves;
        EXPECT_FALSE(game.IsOpen()) << c.saves;
        // A failed open yields no usable game, so one is filled in by hand. Read and Commit then
        // have to report the failure themselves, with the same status as Open.
        Metadata stale;
        stale.filename = "GameName";
        stale.version = 1;
        EXPECT_EQ(device.Read(stale).first, c.status) << c.saves;
        EXPECT_EQ(device.Commit(stale, "x").first, c.status) << c.saves;
    }
}
