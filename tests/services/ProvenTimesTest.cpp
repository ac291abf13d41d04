// The proven-time leaderboards against the real local service server: a recording sent with
// `tiltrider --submit` is accepted only when the server, riding it again, finds the claimed time,
// place, level and bike; the game sends a finished career race by itself; the board names the
// players and serves the accepted replays for ghosts.

#include "tests/services/ServicesFixture.h"

#include "game/DontDestoryV.h"
#include "menu/MenuManagermy.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesScreens.h"
#include "platform/ui/Text.h"
#include "platform/serialization/JsonValue.h"
#include "platform/physics/Collider.h"
#include "race/control/Autopilot.h"
#include "race/hud/GhostNameTag.h"
#include "race/replay/GhostRider.h"
#include "race/progress/RaceResults.h"
#include "race/replay/ReplayFile.h"
#include "services/social/GooglePlayGamesHandler.h"
#include "services/social/PickedGhosts.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FileBytes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// One autopilot race, recorded by running the game's program as a child process, feeds the server
// tests; it stays on disk, and edits go into copies of it. The fixture holds a server of its own
// for each test, so no case sees entries left by another. The recording reaches the server by the
// program's --submit, by a raw post with a token from SignIn, or from a game booted in the
// harness. What the server kept is read back through Board or from the game's own leaderboard
// pages. The two plain tests, on time format and picked ghosts, need no server.
const std::filesystem::path kBinary = TILTRIDER_BINARY;

// The exit code stays -1 when the command did not end normally. A real exit code lies between 0
// and 255, so -1 cannot be mistaken for the 0, 2 or 3 that the tests expect.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the program through the shell and blocks until it has ended. The arguments go into the
// command line as written, without quoting. Each run writes over output.txt in the folder, so the
// text is read into the result before another run can replace it.
ProgramRun Tiltrider(const std::string& arguments, const std::filesystem::path& folder)
{
    const std::filesystem::path out = folder / "output.txt";
    // The order of the two redirections matters: stdout goes to the file first, then stderr joins
    // it. The other way round, error messages would go to the test's own stdout and be absent from
    // the output.
    const std::string command = kBinary.string() + " " + arguments + " >" + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux a program that exits with 3
    // gives 768. The macros take the code back out.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out)};
}

// GoogleTest makes a new fixture object for each test, so the server member is fresh each time,
// while the static folder with the recording lasts for the whole suite.
class ProvenTimes : public ::testing::Test {
protected:
    // One honest level-1 run of the autopilot on bike 2, recorded once for every case.
    static void SetUpTestSuite()
    {
        // The process id in the name keeps test programs that run side by side out of each other's
        // folder.
        s_folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                             ("tiltrider-proven-" + std::to_string(::getpid())));
        // A process that was stopped early may have left a folder behind, and process ids come
        // round again, so old contents are cleared first.
        std::filesystem::remove_all(*s_folder);
        std::filesystem::create_directories(*s_folder);
        // The program's output file and the recording both go into the folder, so it has to exist
        // before this call. Honest() reads s_folder too and works only once that is set.
        const ProgramRun recorded = Tiltrider("--headless --autopilot --scene Level01 --bike 2 --data-dir " +
                                           (*s_folder / "rider").string() + " --record " + Honest().string(),
                                       *s_folder);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    }
    static void TearDownTestSuite()
    {
        // The files go first, because the path to them is lost with the delete.
        std::filesystem::remove_all(*s_folder);
        delete s_folder;
    }
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the cases can build
    // their URLs from the origin without checking it again.
    void SetUp() override { ASSERT_FALSE(server.origin().empty()); }

    static std::filesystem::path Honest() { return *s_folder / "honest.trpl"; }
    // Loads the file anew on each call and returns it by value, so a caller may change the result
    // without touching the recording or another caller's copy.
    static ReplayFile HonestRun() { return *ReplayFile::Load(Honest()).replay; }

    // The tests tell three outcomes apart by the exit code: 0 when the server accepted the run, 3
    // when it refused it, and 2 when the submission could not be made at all.
    ProgramRun Submit(const std::filesystem::path& file) const
    {
        return Tiltrider("--submit " + file.string() + " --services " + server.origin(), *s_folder);
    }
    // A copy of the honest run, edited and saved as `name`.
    static std::filesystem::path EditedRun(const std::string& name, const std::function<void(ReplayFile&)>& edit)
    {
        ReplayFile f = HonestRun();
        edit(f);
        const std::filesystem::path file = *s_folder / name;
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // do not compile in a function that returns a path.
        EXPECT_TRUE(f.Save(file));
        return file;
    }

    // The server's board of a level, as JSON.
    JsonValue Board(int level, const std::string& token = {}) const
    {
        // Without a token no Authorization header is sent, and the board then comes back with a
        // null "own". With a token, "own" is the place of the player who asks.
        std::vector<std::string> headers;
        if (!token.empty())
            headers.push_back("Authorization: Bearer " + token);
        const HttpClient::Response r = HttpClient::Get(server.origin() + "/games/proven/" + std::to_string(level), headers, 10.0);
        const JsonParseResult parsed = JsonValue::Parse(r.body);
        // A body that is not JSON fails the test and shows the raw answer. The function still has
        // to return something, so the caller then gets a default value.
        EXPECT_TRUE(parsed) << r.body;
        return parsed ? *parsed.value : JsonValue();
    }
    // Returns the session token, or an empty string when the answer is not JSON or has no "token".
    // The name is form-encoded because names such as "Second Rider" contain a space; the player
    // ids used here need no encoding.
    std::string SignIn(const std::string& player, const std::string& name) const
    {
        const HttpClient::Response r = HttpClient::Post(server.origin() + "/games/signin",
                                                        "player=" + player + "&name=" + HttpClient::FormEncode(name),
                                                        "application/x-www-form-urlencoded", {}, 10.0);
        const JsonParseResult parsed = JsonValue::Parse(r.body);
        return parsed && parsed.value->Find("token") ? parsed.value->Find("token")->AsString() : std::string();
    }
    // The query begins with the level and carries the claim, for example
    // "1/entries?seconds=58.80&place=1&bike=2", while the body holds the replay's bytes. Status
    // and body are returned unchecked, so that callers can test refusals as well as acceptance.
    HttpClient::Response Post(const std::string& token, const std::string& query, const std::string& body) const
    {
        return HttpClient::Post(server.origin() + "/games/proven/" + query, body, "application/octet-stream",
                                {"Authorization: Bearer " + token}, 30.0);
    }

    // Null until SetUpTestSuite fills it. The derived fixture for refused runs shares this same
    // pointer, not a copy.
    static inline std::filesystem::path* s_folder = nullptr;
    // Built together with the fixture object, so it exists before SetUp looks at its origin, and
    // it is destroyed after each test along with its fixture.
    DevServerProcess server;
};

} // namespace

TEST_F(ProvenTimes, AnHonestRunIsAcceptedNamedOnTheBoardAndItsReplayServedForGhosts)
{
    const ReplayFile honest = HonestRun();
    // A recording that stopped before the finish has no race time to prove, so the rest of the
    // test would mean nothing.
    ASSERT_TRUE(honest.finished);
    const ProgramRun sent = Submit(Honest());
    EXPECT_EQ(sent.exitCode, 0) << sent.output;
    // The program prints the server's JSON answer after the word "accepted: ", so this one search
    // checks both the program's verdict and the server's.
    EXPECT_NE(sent.output.find("accepted: {\"accepted\":true"), std::string::npos) << sent.output;

    const JsonValue board = Board(1);
    const JsonValue* entries = board.Find("entries");
    ASSERT_TRUE(entries && entries->AsArray().size() == 1) << board.ToString();
    const JsonValue& best = entries->AsArray()[0];
    EXPECT_EQ(best.Find("player")->AsString(), "Rider");
    EXPECT_EQ(best.Find("rank")->AsInt64(), 1);
    // 0.005 is half a hundredth of a second, so a time rounded to hundredths still matches: 58.804
    // ridden and 58.80 listed differ by 0.004.
    EXPECT_NEAR(best.Find("seconds")->AsDouble(), honest.RaceSeconds(), 0.005);
    EXPECT_EQ(best.Find("bike")->AsInt64(), 2);
    EXPECT_TRUE(Board(2).Find("entries")->AsArray().empty()) << "another level's board";

    // The replay is fetched by the entry number from the board and without signing in. Its bytes
    // must equal the submitted file, so a ghost rides the very recording that was checked.
    const HttpClient::Response ghost = HttpClient::Get(
        server.origin() + "/games/proven/entries/" + std::to_string(best.Find("entry")->AsInt64()) + "/replay", {}, 10.0);
    EXPECT_EQ(ghost.body, ReadAll(Honest()));
}

TEST_F(ProvenTimes, TheBoardListsEachPlayersBestFastestFirstWithTheAskersOwnRank)
{
    const std::string body = ReadAll(Honest());
    const ReplayFile honest = HonestRun();
    char claim[96];
    // The time is claimed in hundredths, so a ride of 58.804 seconds is sent as 58.80 and must
    // still be accepted. The leading 1 is the level the claim is for.
    std::snprintf(claim, sizeof claim, "1/entries?seconds=%.2f&place=%d&bike=%d", static_cast<double>(honest.RaceSeconds()),
                  honest.position, honest.bike);
    // Player 2 signs in first but posts second, so the ranking expected below follows the accepted
    // runs and not the order of signing in.
    const std::string second = SignIn("player_2", "Second Rider");
    const std::string first = SignIn("player_1", "Rider");
    ASSERT_EQ(Post(first, claim, body).status, 200);
    ASSERT_EQ(Post(second, claim, body).status, 200);
    // Sending an equal time again is accepted but must change nothing: Rider keeps a single row,
    // and keeps the earlier place in the tie. If the repeat replaced the first entry, Second Rider
    // would move up to rank 1.
    ASSERT_EQ(Post(first, claim, body).status, 200) << "the same time again";

    const JsonValue board = Board(1, second);
    const auto& entries = board.Find("entries")->AsArray();
    ASSERT_EQ(entries.size(), 2u) << "one row per player: " << board.ToString();
    EXPECT_EQ(entries[0].Find("player")->AsString(), "Rider") << "the earlier of two equal times ranks first";
    EXPECT_EQ(entries[1].Find("player")->AsString(), "Second Rider");
    ASSERT_TRUE(board.Find("own")->IsObject()) << board.ToString();
    EXPECT_EQ(board.Find("own")->Find("rank")->AsInt64(), 2);
    EXPECT_TRUE(Board(1).Find("own")->IsNull()) << "nobody asked";
}

// One way to falsify a run: the edit is applied to a fresh copy of the honest recording, the
// reason is a piece of text looked for in the program's output, and the label names the case in
// failure messages.
struct RefusedRun {
    const char* what;
    std::function<void(ReplayFile&)> edit;
    const char* reason;  // part of the server's reason
};

// GoogleTest counts this as a suite of its own, so the inherited set-up records the honest run
// again for it, and the inherited tear-down removes that folder afterwards.
class ProvenTimesRefused : public ProvenTimes, public testing::WithParamInterface<RefusedRun> {};

TEST_P(ProvenTimesRefused, AreRefusedWithTheServersReasonAndLeaveTheBoardEmpty)
{
    const RefusedRun& c = GetParam();
    // Each case writes over the same edited.trpl. That works because the cases run one after
    // another and Submit returns only when the program has ended.
    const ProgramRun sent = Submit(EditedRun("edited.trpl", c.edit));
    EXPECT_EQ(sent.exitCode, 3) << c.what << ": " << sent.output;
    EXPECT_NE(sent.output.find("refused: "), std::string::npos) << c.what << ": " << sent.output;
    EXPECT_NE(sent.output.find(c.reason), std::string::npos) << c.what << ": " << sent.output;
    EXPECT_TRUE(Board(1).Find("entries")->AsArray().empty()) << c.what;
    // Some edits claim level 2, so an entry accepted by mistake could turn up on either board.
    EXPECT_TRUE(Board(2).Find("entries")->AsArray().empty()) << c.what;
}

// The first three rows change only the claim, so the server's own ride gives another time or
// place. The place flips 1 to 2 and anything else to 1, so it always differs from the ridden one.
// The next three change what is ridden (bike, inputs or scene), and the recording no longer plays
// through. The last changes just the level, which then disagrees with the scene. Levels count from
// 0 here: currentLevel 1 is level 2.
const RefusedRun kRefusedRuns[] = {
    {"a claimed time five seconds faster than the replay rides", [](ReplayFile& f) { f.finishSeconds -= 5.0f; },
     "the replay finishes in "},
    {"a claimed time one physics step faster", [](ReplayFile& f) { f.finishSeconds -= f.fixedDeltaTime; },
     "the replay finishes in "},
    {"a better place than the replay rides", [](ReplayFile& f) { f.position = f.position == 1 ? 2 : 1; },
     "the replay finishes in place"},
    {"another bike claimed", [](ReplayFile& f) { f.bike = 3; f.bikeModel = 3; }, "the replay does not play"},
    {"inputs edited to ride faster (full throttle)",
     [](ReplayFile& f) {
         // The throttle is raised in each recorded step and the claimed time lowered to go with
         // it. The claim looks consistent in itself, but the changed inputs lead to a different
         // ride from the one recorded.
         for (ReplayFile::Step& s : f.steps)
             s.Vertical = 1.0f;
         f.finishSeconds -= 3.0f;
     },
     "the replay does not play"},
    {"a level-1 run passed off as level 2", [](ReplayFile& f) { f.sceneIndex = 4; f.sceneName = "Level02"; f.currentLevel = 1; },
     "the replay does not play"},
    {"a level-1 scene claimed for level 2", [](ReplayFile& f) { f.currentLevel = 1; }, "is not its scene's"},
};

// Makes one test per row, numbered from 0 to 6, so a single refused edit can be run by itself.
INSTANTIATE_TEST_SUITE_P(Edited, ProvenTimesRefused, testing::ValuesIn(kRefusedRuns));

TEST_F(ProvenTimes, AClaimForAnotherLevelThanTheReplaysIsRefused)
{
    const ReplayFile honest = HonestRun();
    char claim[96];
    // The file is the untouched level-1 recording; only the level at the start of the request is
    // wrong. The refusal must therefore come from comparing the address with the replay.
    std::snprintf(claim, sizeof claim, "2/entries?seconds=%.2f&place=%d&bike=%d", static_cast<double>(honest.RaceSeconds()),
                  honest.position, honest.bike);
    const HttpClient::Response r = Post(SignIn("player_1", "Rider"), claim, ReadAll(Honest()));
    EXPECT_EQ(r.status, 422);
    EXPECT_NE(r.body.find("the replay is of level 1, not level 2"), std::string::npos) << r.body;
}

TEST_F(ProvenTimes, HugeDamagedAndUnsignedSubmissionsAreRefusedAndTheServerGoesOn)
{
    const std::string token = SignIn("player_1", "Rider");
    const std::string claim = "1/entries?seconds=50.00&place=1&bike=2";
    std::string damaged = ReadAll(Honest());
    // XOR with a value other than zero changes the byte whatever it was, so the copy is sure to
    // differ from the recording, at the same length.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
    // The expected status shows which check stopped the request: 413 for size, 422 for a body that
    // is no whole replay, 401 for the token, 400 for the missing claim, and 404 for level 16, one
    // past the last. The last three send the honest file, so the replay itself is not what fails.
    const struct {
        const char* what;
        std::string token;
        std::string query;
        std::string body;
        long status;
    } cases[] = {
        {"two megabytes", token, claim, std::string(2u << 20, 'x'), 413},
        {"a damaged byte", token, claim, damaged, 422},
        {"half a file", token, claim, ReadAll(Honest()).substr(0, 1000), 422},
        {"nothing", token, claim, "", 422},
        {"not signed in", "nobody", claim, ReadAll(Honest()), 401},
        {"no claim", token, "1/entries", ReadAll(Honest()), 400},
        {"no such level", token, "16/entries?seconds=50.00&place=1&bike=2", ReadAll(Honest()), 404},
    };
    for (const auto& c : cases) {
        const HttpClient::Response r = Post(c.token, c.query, c.body);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    }
    EXPECT_TRUE(Board(1).Find("entries")->AsArray().empty());
    // An honest run sent after all the bad ones shows that none of them stopped the server or
    // blocked its checking.
    EXPECT_EQ(Submit(Honest()).exitCode, 0) << "the server still checks";
}

TEST_F(ProvenTimes, BadInputToSubmitExitsTwo)
{
    WriteAll(*s_folder / "broken.trpl", "TRPL and then nothing");
    std::string settings = ReadAll(TILTRIDER_SOURCE_DIR "/assets/build_settings.json");
    const std::size_t account = settings.find("\"player_1\"");
    // Stops here if the settings no longer name this account; std::string::replace throws when
    // given npos as its position.
    ASSERT_NE(account, std::string::npos);
    // The search text is ten characters long with its quotes. Putting two quotes in its place
    // leaves valid JSON with an empty account name. Only the copy in memory is changed; it is then
    // saved under another name in the temporary folder.
    settings.replace(account, 10, "\"\"");
    WriteAll(*s_folder / "no-account.json", settings);
    // None of these runs gets a verdict from the server, so the exit code must be 2 and not the 3
    // that stands for a refused run.
    const struct {
        const char* what;
        std::string arguments;
    } cases[] = {
        {"a missing file", "--submit " + (*s_folder / "missing.trpl").string() + " --services " + server.origin()},
        {"a broken file", "--submit " + (*s_folder / "broken.trpl").string() + " --services " + server.origin()},
        {"a bad address", "--submit " + Honest().string() + " --services ftp://nowhere"},
        {"no address", "--submit " + Honest().string()},
        {"no server", "--submit " + Honest().string() + " --services " + DevServerProcess::DownOrigin()},
        {"no account to send with (the chooser needs the window)",
         "--submit " + Honest().string() + " --services " + server.origin() + " --settings " +
             (*s_folder / "no-account.json").string()},
    };
    for (const auto& c : cases) {
        const ProgramRun r = Tiltrider(c.arguments, *s_folder);
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.output;
    }
}

TEST_F(ProvenTimes, AFinishedCareerRaceOnlineSendsItsTimeWithItsReplayByItself)
{
    // The flag is static and outlives the game object. It is set before the game is built, and
    // cleared at the end so that later tests in the same process are not ridden by the autopilot.
    Autopilot::requested = true;
    DontDestoryV::currentLevel = 0;
    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    options.services.ads.sdk.autoCloseSeconds = 0.5f;
    {
        // The inner block ends the game before the board is read, so the entry found afterwards is
        // one the server holds without any help from the running game.
        GameHarness game({}, options);
        InputDriver input{game};
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        ASSERT_TRUE(PluginManager::Instance->isInternetAvailable);
        // The order is the way a player takes through the menus: each button belongs to a screen
        // that the clicks before it opened. The second of game time before each click lets that
        // screen settle.
        for (const char* button : {"ClaimDay0", "RaceBtn", "Career", "0", "BikeSelection", "btn_raceStart"}) {
            game.RunFor(1.0);
            ASSERT_TRUE(input.Click(button)) << button;
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.scenes().activeScene().buildIndex == SceneCatalog::kFirstCareerScene; }, 600));
        // The limit counts frames: 60 * 60 * 5 is 18000, which is five minutes of game time at 60
        // frames a second.
        ASSERT_TRUE(game.RunUntil([] { return RaceResults::Summary().finished; }, 60 * 60 * 5)) << "the race did not finish";
        // Nothing is sent while the race is still recorded; leaving the race sends it.
        game.RunFor(2.0);
        EXPECT_FALSE(GooglePlayGamesHandler::Instance->lastProvenTime);
        game.Open(SceneCatalog::kMenuScene);
        ASSERT_TRUE(game.RunUntil(
            [] {
                // The server answers in real time while the harness runs frames as fast as it can.
                // Sleeping 2 ms per frame makes the 5000 frames last at least ten seconds, so the
                // wait does not run out before the answer arrives.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return GooglePlayGamesHandler::Instance->lastProvenTime.has_value();
            },
            5000));
        const auto& answer = *GooglePlayGamesHandler::Instance->lastProvenTime;
        EXPECT_EQ(answer.kind, GamesServicesSdk::ProvenTimeAnswer::Kind::Accepted) << answer.message << " " << answer.body;
        EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Proven time accepted"));
    }
    Autopilot::requested = false;
    const JsonValue board = Board(1);
    const auto& entries = board.Find("entries")->AsArray();
    ASSERT_EQ(entries.size(), 1u) << board.ToString();
    EXPECT_EQ(entries[0].Find("player")->AsString(), "Rider");
}

TEST_F(ProvenTimes, RankingShowsEachLevelsProvenTimesWithNamesAndThePlayersOwnRank)
{
    // Second Rider's run goes in first, so with equal times the device's own player lands on rank
    // 2. That tells the player's own rank apart from the top row.
    const std::string second = SignIn("player_2", "Second Rider");
    const ReplayFile honest = HonestRun();
    char claim[96];
    std::snprintf(claim, sizeof claim, "1/entries?seconds=%.2f&place=%d&bike=%d", static_cast<double>(honest.RaceSeconds()),
                  honest.position, honest.bike);
    ASSERT_EQ(Post(second, claim, ReadAll(Honest())).status, 200);
    ASSERT_EQ(Submit(Honest()).exitCode, 0);  // the device's account, "Rider", second with the same time

    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    GameHarness game({}, options);
    InputDriver input{game};
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    // Runs frames until the games SDK has no request outstanding, and gives false when 3000 frames
    // were not enough. Each frame sleeps 1 ms, so the server gets at least three seconds of real
    // time.
    const auto answered = [&] {
        return game.RunUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return GooglePlayGamesHandler::Instance->sdk()->pendingCount() == 0;
            },
            3000);
    };
    // Gives a marker text when the object or its Text is missing, so a page that did not open
    // shows up as a plain mismatch and not as a null access.
    const auto text = [](const std::string& path) {
        GameObject* go = GameObject::Find("GamesServicesCanvas/" + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<not shown>";
    };
    MenuManagermy::inst->OnLeaderboardClick();
    ASSERT_TRUE(answered());
    EXPECT_EQ(text("Games_Leaderboard/Window/Header/Title"), "Best score") << "the best-score board comes first, as before";
    ASSERT_TRUE(input.Click("Games_ProvenTimes"));
    ASSERT_TRUE(answered());
    // One more frame after the answer lets the page show the new rows before they are read.
    game.RunFrames(1);
    const std::string page = "Games_ProvenTimes/Window/";
    EXPECT_EQ(text(page + "Header/Title"), "LEVEL 1  proven times");
    EXPECT_EQ(text(page + "Row0/Player"), "Second Rider");
    EXPECT_EQ(text(page + "Row1/Player"), "Rider");
    EXPECT_EQ(text(page + "Row1/Rank"), "2");
    EXPECT_EQ(text(page + "Row1/Time"), GamesServicesScreens::RaceTime(honest.RaceSeconds()));
    EXPECT_EQ(text(page + "Own"), "Your best: #2  " + GamesServicesScreens::RaceTime(honest.RaceSeconds()));

    ASSERT_TRUE(input.Click("Games_NextLevel"));
    ASSERT_TRUE(answered());
    game.RunFrames(1);
    EXPECT_EQ(text(page + "Header/Title"), "LEVEL 2  proven times");
    EXPECT_EQ(text(page + "Empty"), "No proven times yet");
    EXPECT_EQ(text(page + "Own"), "No proven time of yours on this level yet");
    ASSERT_TRUE(input.Click("Games_PrevLevel"));
    ASSERT_TRUE(answered());
    game.RunFrames(1);
    ASSERT_TRUE(input.Click("Games_PrevLevel"));
    ASSERT_TRUE(answered());
    game.RunFrames(1);
    // The first press went from level 2 back to 1, the second from 1 to 15, the last level.
    EXPECT_EQ(text(page + "Header/Title"), "LEVEL 15  proven times") << "the arrows wrap round";
    ASSERT_TRUE(input.Click("Games_BestScore"));
    ASSERT_TRUE(answered());
    game.RunFrames(1);
    EXPECT_EQ(text("Games_Leaderboard/Window/Header/Title"), "Best score");
}

TEST(ProvenTimeScreens, RaceTimesReadAsMinutesSecondsAndHundredths)
{
    // 599.999 seconds must be rounded to hundredths before minutes are split off: it then reads
    // 10:00.00, where splitting first would give 9:60.00. A negative time reads as zero.
    const std::pair<float, const char*> cases[] = {{58.8f, "0:58.80"}, {0.0f, "0:00.00"}, {61.02f, "1:01.02"},
                                                   {599.999f, "10:00.00"}, {-3.0f, "0:00.00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GamesServicesScreens::RaceTime(seconds), text) << seconds;
}

TEST_F(ProvenTimes, AFriendsGhostPickedFromTheBoardIsDownloadedAndRacedLabelledWithTheirName)
{
    const ReplayFile honest = HonestRun();
    char claim[96];
    std::snprintf(claim, sizeof claim, "1/entries?seconds=%.2f&place=%d&bike=%d", static_cast<double>(honest.RaceSeconds()),
                  honest.position, honest.bike);
    // The device's own account sends nothing here, so the board's first row is certain to be the
    // other player's.
    ASSERT_EQ(Post(SignIn("player_2", "Second Rider"), claim, ReadAll(Honest())).status, 200);

    GameHarness game({}, ServicesFixture::OptionsAt(server.origin()));
    InputDriver input{game};
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    const auto answered = [&] {
        return game.RunUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return GooglePlayGamesHandler::Instance->sdk()->pendingCount() == 0;
            },
            3000);
    };
    MenuManagermy::inst->OnLeaderboardClick();
    ASSERT_TRUE(answered());
    ASSERT_TRUE(input.Click("Games_ProvenTimes"));
    ASSERT_TRUE(answered());
    game.RunFrames(1);
    // Picking starts a download, so the label, the log and the stored file are looked at only
    // after the SDK has gone quiet.
    ASSERT_TRUE(input.Click("Games_Ghost0"));
    ASSERT_TRUE(answered());
    game.RunFrames(1);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Ghost picked: Second Rider on level 1"));
    const GameObject* button = GameObject::Find("GamesServicesCanvas/Games_ProvenTimes/Window/Row0/Games_Ghost0");
    const Text* label = button ? button->GetComponentInChildren<Text>(true) : nullptr;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "PICKED");
    const std::vector<PickedGhosts::Picked> picked = PickedGhosts::List(1);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].name, "Second Rider");
    // The stored file must match the sent one byte for byte, because the ghost's ride is played
    // from it.
    EXPECT_EQ(ReadAll(picked[0].file), ReadAll(Honest()));

    ASSERT_TRUE(input.Click("Games_Close"));
    game.Open(SceneCatalog::kFirstCareerScene);
    game.RunFrames(2);
    // The ghost object is named after its board entry, so this finds the picked run and not some
    // other ghost in the scene.
    GameObject* ghost = GameObject::Find("Ghost_" + std::to_string(picked[0].entry));
    ASSERT_TRUE(ghost) << "the friend's run rides along";
    ASSERT_TRUE(ghost->GetComponent<GhostRider>());
    // Passing true makes the search include inactive objects, so a collider that is merely
    // switched off would also fail the test.
    EXPECT_TRUE(ghost->GetComponentsInChildren<Collider>(true).empty()) << "a ghost touches nothing";
    const GhostNameTag* tag = ghost->GetComponent<GhostNameTag>();
    ASSERT_TRUE(tag && tag->label);
    EXPECT_EQ(tag->label->text, "Second Rider");
    // The position is taken before the 15 seconds pass; a ghost that is present but stands still
    // would fail the distance check below.
    const Vector3 start = ghost->transform()->position();
    game.RunFor(15.0);
    EXPECT_GT(Vector3::Distance(ghost->transform()->position(), start), 20.0f) << "the ghost rides its run";
}

TEST(PickedGhostsStore, KeepsTheTwoPickedLastPerLevelNewestFirst)
{
    EngineHarness engine;
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    // The arguments are level, entry number, name and replay bytes. Level 3 gets Ann, Bo and Di,
    // so the oldest, Ann, drops out and the list reads Di, Bo. Cy belongs to level 4 and takes no
    // place from them.
    ASSERT_TRUE(PickedGhosts::Keep(3, 11, "Ann", bytes));
    ASSERT_TRUE(PickedGhosts::Keep(3, 12, "Bo", bytes));
    ASSERT_TRUE(PickedGhosts::Keep(4, 13, "Cy", bytes));
    ASSERT_TRUE(PickedGhosts::Keep(3, 14, "Di", bytes));
    std::vector<std::string> names;
    for (const PickedGhosts::Picked& p : PickedGhosts::List(3))
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Di", "Bo"}));
    EXPECT_EQ(PickedGhosts::List(4).size(), 1u);
    EXPECT_FALSE(PickedGhosts::Keep(3, 15, "Empty", {})) << "no bytes, no ghost";
    PickedGhosts::Forget(3);
    EXPECT_TRUE(PickedGhosts::List(3).empty());
}

TEST_F(ProvenTimes, APlayersSecondCheckWhileTheFirstRunsIsRefusedAndAnotherPlayersWaitsItsTurn)
{
    const ReplayFile honest = HonestRun();
    char claim[96];
    std::snprintf(claim, sizeof claim, "1/entries?seconds=%.2f&place=%d&bike=%d", static_cast<double>(honest.RaceSeconds()),
                  honest.position, honest.bike);
    const std::string body = ReadAll(Honest());
    const std::string first = SignIn("player_1", "Rider");
    const std::string second = SignIn("player_2", "Second Rider");
    // Sent at once: a check takes a tenth of a second or more, the requests arrive within milliseconds.
    std::vector<long> statuses(4, 0);
    std::vector<std::thread> senders;
    // The index is captured by value because the loop goes on changing it. Each thread writes to
    // its own element of a vector that already has its full size, so no lock is needed. Requests 0
    // to 2 come from the first player, request 3 from the second.
    for (std::size_t i = 0; i < statuses.size(); ++i)
        senders.emplace_back([&, i] { statuses[i] = Post(i == 3 ? second : first, claim, body).status; });
    // The statuses may be read only after every sender has been joined.
    for (std::thread& t : senders)
        t.join();
    // Which of the three gets through depends on timing, so the answers are counted and no fixed
    // order is expected: one 200 and two 429.
    EXPECT_EQ(std::count(statuses.begin(), statuses.begin() + 3, 200), 1) << "one of the first player's three";
    EXPECT_EQ(std::count(statuses.begin(), statuses.begin() + 3, 429), 2);
    EXPECT_EQ(statuses[3], 200) << "the other player's check waits for the engine and runs";
    EXPECT_EQ(Board(1).Find("entries")->AsArray().size(), 2u);
}
