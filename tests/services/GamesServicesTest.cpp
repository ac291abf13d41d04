// Games-services sign-in for a purpose, the hub's sign-in toggle, logout, the offline toast, and
// the race finish's score reaching the local service server's leaderboard.

#include "tests/services/AnalyticsFixture.h"

#include "data/GameDataHandler.h"
#include "game/ServiceCalls.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesScreens.h"
#include "services/social/AchievementTable.h"
#include "services/social/GooglePlayGamesHandler.h"
#include "services/social/LoginHandler.h"

#include <memory>

namespace {

using SignInType = GooglePlayGamesHandler::SignInType;

// Exercises sign-in, scores and achievements against a local server process and judges them by the
// handler's state, the game's log, the screens and the server's own request log, which Count
// searches for a piece of text. A test first calls Boot, which starts the server, then the game,
// and normally runs on to the menu. It then asks the hub, the menu or the handler for something
// and calls Answered before looking at the outcome, because answers arrive while frames run.
// Request counts leave out the sign-in made by the start-up itself.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Holds one server and one game for a test. Nothing starts until Boot is called, so each test
// picks the server's behavior and the settings; a test that needs a second boot must reset the
// game and then the server first.
class GamesGame : public ::testing::Test {
protected:
    // Boots to the menu; with a server answering sign-ins as told, or offline without one.
    // adjust changes the build settings first.
    // toMenu false stops after the boot scene, for a test that answers the start-up's sign-in.
    void Boot(const char* signIn, const std::function<void(GamesSettings&)>& adjust = {}, bool toMenu = true)
    {
        // A null signIn starts no server and points the game at an origin that is down, which is
        // how a test gets an offline game.
        if (signIn) {
            server = std::make_unique<DevServerProcess>("none", std::filesystem::path{},
                                                        std::vector<std::string>{"--signin", signIn});
            ASSERT_FALSE(server->origin().empty());
        }
        SceneCatalog::Options options =
            ServicesFixture::OptionsAt(server ? server->origin() : DevServerProcess::DownOrigin());
        // Runs after the defaults are filled in and before the harness takes the options, so a
        // test's change wins and is in force from the first frame.
        if (adjust)
            adjust(options.services.games);
        game = std::make_unique<GameHarness>(std::filesystem::path{}, options);
        game->Open(SceneCatalog::kBootScene);
        // Leaving here skips the start-up count and the log clearing below: m_bootSignIns stays 0,
        // and the log still holds what the boot wrote.
        if (!toMenu)
            return;
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [&] { return game->scenes().activeScene().name == "MenuScene"; }));
        ASSERT_TRUE(GooglePlayGamesHandler::Instance);
        // The menu can open while the start-up's sign-in is still out. It must be answered before
        // it is counted and before the log is cleared, or its traces would be taken for the test's
        // own.
        Answered();
        // The start-up signed in once for the cloud save; the counts below leave it out.
        if (signIn && !options.services.games.playerId.empty())
            m_bootSignIns = Requests("POST /games/signin", 1);
        ASSERT_TRUE(GooglePlayGamesHandler::Instance);
        // Online must match whether a server was asked for; otherwise the offline and online tests
        // would not be testing what they say.
        ASSERT_EQ(PluginManager::Instance->isInternetAvailable, signIn != nullptr);
        LogCapture::Clear();
    }
    static GooglePlayGamesHandler& games() { return *GooglePlayGamesHandler::Instance; }
    static PluginManager& hub() { return *PluginManager::Instance; }
    // Runs frames until the sign-in asked for has been answered.
    void Answered()
    {
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return games().sdk()->pendingCount() == 0; }));
    }
    // The server's log line of a request may follow its answer by a moment: wait for at least
    // `atLeast` of them (two seconds at most), then count.
    int Requests(const std::string& part, int atLeast) const
    {
        // Real time, not game time, since the log is written by another process and stepped frames
        // would not bring it closer.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (Count(server->RequestLog(), part) < atLeast && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Counted afresh, so the result can exceed atLeast; that is how an equality check notices
        // one request too many. With atLeast 0 there is no wait, and only what is logged by then
        // is seen.
        return Count(server->RequestLog(), part);
    }
    int SignInRequests(int atLeast) const
    {
        // With one start-up sign-in and atLeast 2, this waits for 3 in the log and returns 3 - 1 =
        // 2.
        return Requests("POST /games/signin", atLeast + m_bootSignIns) - m_bootSignIns;
    }
    // Stays 0 when the boot was offline, stopped before the menu or had no player id set.
    int m_bootSignIns = 0;

    std::unique_ptr<DevServerProcess> server;  // declared first: the game goes before its server
    // Held by pointer so that a test can end the game and boot another within its body.
    std::unique_ptr<GameHarness> game;
};

} // namespace

TEST_F(GamesGame, ASignInCarriesOutItsPurposeWhenItSucceeds)
{
    Boot("accept");
    struct Case {
        std::function<void()> ask;
        SignInType type;
        // How the purpose shows once the answer is in: a window, a log line, or, for the quiet
        // sign-in, no screen at all.
        std::function<bool()> carriedOut;
    };
    // Returns a check that looks for the window when it is called, after the answer, and not while
    // the table is being built.
    auto window = [](const char* name) {
        return [name] { return GameObject::Find(std::string("GamesServicesCanvas/") + name) != nullptr; };
    };
    const Case cases[] = {
        {[] { hub().ShowLeaderboard(); }, SignInType::LEADERBOARD, window("Games_Leaderboard")},
        {[] { hub().ShowAcheivments(); }, SignInType::ACHEIVMENTS, window("Games_Achievements")},
        {[] { games().SignIn(SignInType::CLOUD_DATA); }, SignInType::CLOUD_DATA,
         [] { return LogCapture::Contains(LogLevel::Error, "Login Success"); }},
        {[] { hub().GoogleSignInOnStart(); }, SignInType::NONE, [] { return !GamesServicesScreens::IsShown(); }},
    };
    int requests = 0;
    for (const Case& c : cases) {
        // A window left by the row before could pass for this row's. Closing takes effect at the
        // end of a frame, hence the frame run next; the log is cleared for the same reason.
        GamesServicesScreens::Close();
        game->RunFrames(1);
        LogCapture::Clear();
        c.ask();
        Answered();
        // Every request signs in again, even while signed in.
        ++requests;
        // The count runs on across the rows, so the fourth row expects 4.
        EXPECT_EQ(SignInRequests(requests), requests);
        EXPECT_TRUE(games().isSignIn);
        EXPECT_EQ(games().signInType, c.type);
        // The handler logs this at error level even on success, so the search has to name that
        // level.
        EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Authentication::::True"));
        EXPECT_TRUE(c.carriedOut()) << static_cast<int>(c.type);
    }
}

TEST_F(GamesGame, OfflineAPurposeIsRefusedWithAToastAndTheQuietSignInSaysNothing)
{
    Boot(nullptr);
    // Emptied first, so the quiet sign-in can be shown to add no toast of its own.
    hub().toastPopUp->GetComponentInChildren<Text>(true)->text = "";
    hub().GoogleSignInOnStart();
    EXPECT_EQ(hub().toastPopUp->GetComponentInChildren<Text>(true)->text, "");
    hub().ShowAcheivments();
    EXPECT_EQ(hub().toastPopUp->GetComponentInChildren<Text>(true)->text, "Internet Not Available");
    // The refusal comes before the purpose is stored or a request goes out, so the type is still
    // NONE and nothing is pending.
    EXPECT_EQ(games().signInType, SignInType::NONE);
    EXPECT_FALSE(games().isSignIn);
    EXPECT_EQ(games().sdk()->pendingCount(), 0);
}

TEST_F(GamesGame, AFailedSignInAfterTheToggleLeavesItSignedOutAndTheNextToggleTriesAgain)
{
    Boot("refuse");
    hub().GoogleSignIn();
    Answered();
    EXPECT_FALSE(games().isSignIn);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Authentication::::False"));
    // The failed attempt left isSignIn false, so this toggle signs in again instead of logging
    // out, which makes two requests.
    hub().GoogleSignIn();
    Answered();
    EXPECT_EQ(SignInRequests(2), 2);
    EXPECT_FALSE(games().isSignIn);
}

TEST_F(GamesGame, ALeaderboardTheServerNeverAnswersTellsThePlayerWhyNothingOpens)
{
    // The short limit applies to the start-up's sign-in too, so the boot does not wait long on a
    // server that holds back its answer.
    Boot("slow", [](GamesSettings& games) { games.timeoutSeconds = 0.3; });
    Text* toast = hub().toastPopUp->GetComponentInChildren<Text>(true);
    toast->text = "";
    hub().ShowLeaderboard();
    // The panel must both exist and be active, so one that is merely hidden counts as not loading.
    const auto loading = [] {
        const GameObject* panel = GameObject::Find("NativeLibraryCanvas/Native_Loading");
        return panel && panel->activeSelf();
    };
    // Checked before any frame runs, so the panel has to come up within the call itself.
    EXPECT_TRUE(loading()) << "while the request is out";
    Answered();
    EXPECT_FALSE(loading());
    EXPECT_FALSE(games().isSignIn);
    EXPECT_EQ(toast->text, "Could not reach the server, try again");
    EXPECT_FALSE(GamesServicesScreens::IsShown());
}

TEST_F(GamesGame, LogoutOnlyClearsTheSignInAndTheNextSignInAsksTheServerAgain)
{
    Boot("accept");
    ASSERT_TRUE(games().isSignIn) << "the start-up's sign-in for the cloud save";
    hub().GoogleSignIn();  // signed in: the toggle logs out
    EXPECT_FALSE(games().isSignIn);
    hub().GoogleSignIn();  // signed out: the toggle signs in
    Answered();
    ASSERT_TRUE(games().isSignIn);
    hub().GoogleSignIn();
    EXPECT_FALSE(games().isSignIn);
    // Of the three toggles only the middle one reached the server; the two logouts sent nothing.
    EXPECT_EQ(SignInRequests(1), 1);
    games().SignIn(SignInType::NONE);
    Answered();
    EXPECT_EQ(SignInRequests(2), 2);
    EXPECT_TRUE(games().isSignIn);
}

TEST_F(GamesGame, TheRaceFinishScoreReachesTheLeaderboardUnderItsConfiguredId)
{
    Boot("accept");
    hub().GoogleSignInOnStart();
    Answered();
    // The game uses its own names here. The configuration maps leaderboard_best_score to the id
    // CgkItiltrider_best_score, which is the one the server is asked for below.
    ServiceCalls::ReportScore(4, "leaderboard_best_score");
    ServiceCalls::ReportProgress("achievement_roadmaster", 100.0);
    Answered();
    // The board is fetched straight from the server, past the game, so the check does not rest on
    // what the game believes it sent.
    const HttpClient::Response board =
        HttpClient::Get(server->origin() + "/games/leaderboards/CgkItiltrider_best_score", {}, 5.0);
    EXPECT_EQ(board.body, R"([{"player":"Rider","score":4}])");
    // The trailing 200 is part of the text searched for, so only a request the server accepted is
    // counted.
    EXPECT_EQ(Requests("POST /games/achievements/CgkItiltrider_roadmaster/progress 200", 1), 1);
}

TEST_F(GamesGame, TheLeaderboardNamesThePlayerAsTheMenusCardDoes)
{
    Boot("accept");
    // Set after the boot has already signed in, so the new name has to be picked up later, by this
    // sign-in or by the score report.
    Preferences::SetString(std::string(LoginHandler::kPlayerNameKey), "Sam Tilt");
    hub().GoogleSignInOnStart();
    Answered();
    ServiceCalls::ReportScore(5, "leaderboard_best_score");
    Answered();
    const HttpClient::Response board =
        HttpClient::Get(server->origin() + "/games/leaderboards/CgkItiltrider_best_score", {}, 5.0);
    EXPECT_EQ(board.body, R"([{"player":"Sam Tilt","score":5}])");
    // Removed so that the name does not carry over into a test that expects the default "Rider".
    Preferences::DeleteKey(std::string(LoginHandler::kPlayerNameKey));
}

TEST_F(GamesGame, TheScreensShowTheServersScoresAndTheAchievementsWithTheirState)
{
    Boot("accept");
    hub().GoogleSignInOnStart();
    Answered();
    ServiceCalls::ReportScore(7, "leaderboard_best_score");
    ServiceCalls::ReportProgress("achievement_sprocket", 100.0);
    Answered();
    // Finds the label anew on each call, since windows come and go between checks; a missing one
    // reads "<not shown>", which a check below uses to prove that a window is gone.
    auto text = [](const std::string& path) {
        GameObject* go = GameObject::Find("GamesServicesCanvas/" + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<not shown>";
    };

    MenuManagermy::inst->OnLeaderboardClick();
    Answered();
    EXPECT_EQ(text("Games_Leaderboard/Window/Header/Title"), "Best score");
    EXPECT_EQ(text("Games_Leaderboard/Window/Row0/Player"), "Rider");
    EXPECT_EQ(text("Games_Leaderboard/Window/Row0/Score"), "7");

    MenuManagermy::inst->OnAchievementsClick();
    Answered();
    game->RunFrames(1);  // the leaderboard's window goes at the end of the frame
    EXPECT_EQ(text("Games_Leaderboard/Window/Header/Title"), "<not shown>");
    struct Row {
        const char* name;
        const char* state;
    };
    // Only the sprocket achievement was reported, at 100 percent, so it alone of these four reads
    // "Unlocked" while the others stay at "0%".
    const Row rows[] = {{"Roadmaster", "0%"}, {"Stunt Master", "0%"}, {"Sprocket", "Unlocked"}, {"Bumblebee", "0%"}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string row = "Games_Achievements/Window/Row" + std::to_string(i);
        EXPECT_EQ(text(row + "/Name"), rows[i].name);
        EXPECT_EQ(text(row + "/State"), rows[i].state) << rows[i].name;
    }
    // Row9 is the tenth row, so this also shows that the list goes on past the four rows compared
    // above.
    EXPECT_EQ(text("Games_Achievements/Window/Row9/Name"), "Megastunt Racer");

    InputDriver input(*game);
    ASSERT_TRUE(input.Click("Games_Close"));
    game->RunFrames(1);
    EXPECT_FALSE(GamesServicesScreens::IsShown());
}

TEST_F(GamesGame, WithNoAccountSetTheChooserOffersTheServersAccountsAndKeepsThePick)
{
    // The stepped clock runs far ahead of the server's answers on a loaded machine: the wait for
    // the cloud save must not run out before the chooser has even come up.
    Boot("accept", [](GamesSettings& games) {
        // With no player id set, a sign-in asks the player to choose instead of going straight to
        // the server.
        games.playerId.clear();
        games.cloudWaitSeconds = 3600.0;
    }, false);
    auto text = [](const std::string& path) {
        GameObject* go = GameObject::Find("GamesServicesCanvas/Games_AccountChooser/Window/" + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<not shown>";
    };
    InputDriver input(*game);

    // The start-up's sign-in asks; the start-up waits for the player however long it takes.
    ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return GamesServicesScreens::IsAccountChooserShown(); }));
    // 1200 more frames with no answer from the player; neither the chooser nor the start-up may
    // give up in that time.
    game->RunFrames(60 * 20);
    EXPECT_TRUE(GamesServicesScreens::IsAccountChooserShown());
    EXPECT_EQ(text("Header/Title"), "Choose an account");
    EXPECT_EQ(text("Games_Account0/Name"), "Rider");
    EXPECT_EQ(text("Games_Account1/Name"), "Second Rider");
    EXPECT_EQ(text("Games_Account1/Id"), "player_2");
    // Canceled: signed out, and the start-up goes on at once.
    ASSERT_TRUE(input.Click("Games_Cancel"));
    ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [&] { return game->scenes().activeScene().name == "MenuScene"; }));
    EXPECT_FALSE(games().isSignIn);
    // A canceled sign-in still finishes the handler's start, which is why the menu can open while
    // signed out.
    EXPECT_TRUE(games().isInitialized);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Authentication::::False"));
    EXPECT_EQ(SignInRequests(0), 0) << "a cancel asks the server nothing";

    // The next sign-in asks again; the pick signs in and the purpose is carried out.
    hub().ShowLeaderboard();
    // An open chooser does not count as a pending request, so this returns while the pick is still
    // to be made. The second call, after the click, waits for the server's answer.
    Answered();
    ASSERT_TRUE(input.Click("Games_Account1"));
    Answered();
    EXPECT_TRUE(games().isSignIn);
    EXPECT_EQ(games().sdk()->displayName(), "Second Rider");
    EXPECT_TRUE(GameObject::Find("GamesServicesCanvas/Games_Leaderboard"));

    // The pick is kept: the next sign-in goes straight to the server.
    hub().GoogleSignInOnStart();
    Answered();
    // One request came from the pick and one from the sign-in just made; the canceled attempt
    // added none.
    EXPECT_EQ(SignInRequests(2), 2);
    EXPECT_EQ(games().sdk()->displayName(), "Second Rider");
}

TEST_F(GamesGame, APickedAccountTheServerRefusesOrHoldsBackLeavesItSignedOut)
{
    for (const char* answer : {"refuse", "slow"}) {
        // Each answer needs its own server and a fresh boot. The game goes first, as it does when
        // the fixture is destroyed, so it never runs on without its server.
        game.reset();
        server.reset();
        Boot(
            answer,
            [](GamesSettings& games) {
                games.playerId.clear();
                games.timeoutSeconds = 0.3;
            },
            false);
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return GamesServicesScreens::IsAccountChooserShown(); }));
        InputDriver input(*game);
        ASSERT_TRUE(input.Click("Games_Account0")) << answer;
        // The handler counts as initialized after a failure too; the start-up waits for that and
        // not for success, so the menu still opens.
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return games().isInitialized; })) << answer;
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [&] { return game->scenes().activeScene().name == "MenuScene"; }))
            << answer;
        EXPECT_FALSE(games().isSignIn) << answer;
        EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Authentication::::False")) << answer;
        EXPECT_FALSE(GamesServicesScreens::IsShown()) << answer;
    }
}

// The table works on plain records, so no game or server is needed. Two records face each other:
// one has 3 stars in all 15 levels and owns all 10 bikes, the other falls short in both.
TEST(AchievementTable, FeatsOfAFinishAndOfABikeBought)
{
    using Mode = AchievementTable::RaceMode;
    using Feats = std::vector<std::string_view>;
    GameData record;
    record.winstarsInLvl = std::vector<std::int32_t>(15, 3);
    record.bikes = std::vector<std::int32_t>(10, 1);
    GameData partly;
    partly.winstarsInLvl = std::vector<std::int32_t>(15, 3);
    (*partly.winstarsInLvl)[14] = 2;
    // Owns bikes 0 and 1 only, so buying one earns the first-purchase feat but not the one for the
    // whole set.
    partly.bikes = std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        Mode mode;
        int place;
        // A reference, so both records must be declared before the table and outlive it.
        const GameData& record;
        Feats feats;
    };
    const Case cases[] = {
        {Mode::Career, 1, record, {"achievement_stunt_master", "achievement_megstunt_racer"}},
        {Mode::Career, 1, partly, {"achievement_stunt_master"}},
        {Mode::Career, 2, record, {}},
        {Mode::QuickRace, 1, partly, {"achievement_smokey_racer"}},
        {Mode::QuickRace, 3, partly, {}},
        {Mode::FreeRide, 1, partly, {"achievement_stunt_trucker"}},
        {Mode::FreeRide, 0, partly, {}},
    };
    // A win in career always gives the stunt master feat here, and the full star record adds a
    // second. Second place in career, third in a quick race and place 0 in free ride give nothing,
    // even with a full record in the career row.
    for (const Case& c : cases)
        EXPECT_EQ(AchievementTable::ForFinish(c.mode, c.place, c.record), c.feats) << static_cast<int>(c.mode) << c.place;
    EXPECT_EQ(AchievementTable::ForBikeBought(partly), Feats{"achievement_bumblebee"});
    EXPECT_EQ(AchievementTable::ForBikeBought(record), (Feats{"achievement_bumblebee", "achievement_crazy_biker"}));
}

TEST_F(GamesGame, ABikeBoughtInTheGarageUnlocksItsAchievementOnTheServer)
{
    // The start-up's own sign-in is enough for the report, so the test makes none.
    Boot("accept");
    // Enough to cover the bike's price; without the coins the purchase would be turned down with a
    // toast and nothing reported.
    GameDataHandler::Instance->GameData->AddCoins(100000);
    MenuManagermy::inst->currentbike = 1;
    MenuManagermy::inst->BuySelectedBike();
    Answered();
    EXPECT_EQ(Requests("POST /games/achievements/CgkItiltrider_bumblebee/progress 200", 1), 1);
    // The save does not own every bike after this one purchase, so the full-set achievement must
    // be absent. It is looked for after the check above has waited for the bumblebee request to be
    // logged.
    EXPECT_EQ(Requests("CgkItiltrider_crazy_biker", 0), 0);
}
