// The video house ad: its daily rule, the clip's download from the local service server as
// hostile input, and the menu's panel playing it with its click-through and close.

#include "tests/services/ServicesFixture.h"
#include "tests/services/AnalyticsFixture.h"
#include "tests/support/FileBytes.h"

#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/sdk/MobileAds.h"
#include "platform/video/VideoPlayer.h"
#include "services/hub/CommonData.h"
#include "services/promo/GifAdLoadingHandler.h"
#include "services/promo/GifAdShowingHandler.h"
#include "services/promo/HouseAdDate.h"
#include "services/promo/MenuAdHandler_Quorvel.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace {

DateTime AdDay(int year, unsigned month, unsigned day, int hours = 0)
{
    return DateTime::FromFields(year, month, day, hours, 0, 0);
}

// A line of the house ads' downloads about this file: it failed or was refused.
bool DownloadRefused(const std::string& file)
{
    for (const LogEntry& e : LogCapture::Entries())
        if (e.message.starts_with("House ads: ") && e.message.find(file) != std::string::npos &&
            (e.message.find(" failed: ") != std::string::npos || e.message.find(" refused: ") != std::string::npos))
            return true;
    return false;
}

} // namespace

TEST(GifAdLoadingHandler, DownloadsAtMostOnceADayAndWheneverTheGameChanges)
{
    const DateTime today = AdDay(2026, 3, 7, 15);
    const std::string pkg = "com.tiltrider.stunts";
    struct Case {
        const char* why;
        std::optional<std::string> previousPackage, lastDownload;
        bool download;
    };
    const Case cases[] = {
        {"first run", std::nullopt, std::nullopt, true},
        {"no date stored", pkg, std::nullopt, true},
        {"another game", std::string("com.tiltrider.offroad"), std::string("03/07/2026 00:00:00"), true},
        {"today", pkg, std::string("03/07/2026 00:00:00"), false},
        {"yesterday midnight: exactly one day", pkg, std::string("03/06/2026 00:00:00"), true},
        {"today written as a general date", pkg, std::string("2026-03-07"), false},
        {"this morning, general form with a time", pkg, std::string("2026-03-07T09:30:00"), false},
        {"unreadable", pkg, std::string("someday"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GifAdLoadingHandler::NeedsDownload(c.previousPackage, c.lastDownload, pkg, today), c.download) << c.why;
}

// The game booted against a local service server whose video ad is `clip` (a file of the media
// folder), its link as given (`https` keeps the "https" of the link), straight on to the menu.
class VideoAd : public ::testing::Test {
protected:
    void Boot(const std::string& clip, const std::string& fault = "none", bool https = false)
    {
        server = std::make_unique<DevServerProcess>(fault, std::filesystem::path{}, std::vector<std::string>{"--media", media.string()});
        ASSERT_FALSE(server->origin().empty());
        SceneCatalog::Options options = ServicesFixture::OptionsAt(server->origin());
        options.services.commonData.GifAd = GifAd{
            .gameGifLink = (https ? "https" + server->origin().substr(4) : server->origin()) + "/assets/promo/" + clip,
            .gamePackage = package,
            .gameName = "TILTRIDER STUNTS"};
        // The test harness's own package is excluded from the menu ad: the boot goes on to the menu.
        options.services.commonData.MenuAd->excludeMenuAds = std::vector<std::string>{"com.tiltrider.test"};
        game = std::make_unique<GameHarness>(data, options);
        // The day's bonus was claimed just now, so its panel stays off the home page.
        Preferences::SetInt(DailyBonus::kClaimKey, 1);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
        Application::SetInternetReachability(reachability);
        game->Open(SceneCatalog::kBootScene);
    }
    // Runs until the download of `file` is over: placed and reported, or refused (in the log).
    void RunUntilDownloadSettled(const std::string& file)
    {
        ASSERT_TRUE(game->RunUntilScene("MenuScene"));
        ASSERT_TRUE(game->RunUntil([&file] { return Downloaded() || DownloadRefused(file); }, 600));
        game->RunFrames(10);
    }
    void SetUp() override
    {
        MenuAdHandler_Quorvel::isAdLoaded = false;
        std::filesystem::create_directories(media);
        std::filesystem::create_directories(data);
        std::filesystem::copy(TILTRIDER_PROMO_DIR, media, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        game.reset();
        // The ad SDK's threads outlive the game: a load still under way writes its creative into
        // the data folder, so the folder goes only once every load has been answered.
        for (int round = 0; round < 200 && MobileAds::PendingLoads() > 0; ++round) {
            MobileAds::WaitIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::filesystem::remove_all(media);
        std::filesystem::remove_all(data);
    }
    std::filesystem::path clip() const { return data / "quorvel_gif_ad.mp4"; }
    static bool Downloaded() { return GifAdLoadingHandler::Instance && GifAdLoadingHandler::Instance->isDownloaded; }
    // The video element's parent (found through the handler: a hidden panel is not found by name).
    static GameObject* Panel()
    {
        GifAdShowingHandler* handler = GifAdShowingHandler::Instance;
        Transform* parent = handler ? handler->gameObject()->transform()->parent() : nullptr;
        return parent ? parent->gameObject() : nullptr;
    }
    static bool PanelShown()
    {
        GameObject* panel = Panel();
        return panel && panel->activeSelf();
    }
    static VideoPlayer* Player() { return GifAdShowingHandler::Instance ? GifAdShowingHandler::Instance->videoPlayer : nullptr; }
    // The card the clip is seen on (the board's parent): scaled to one once the clip plays.
    static bool CardShown()
    {
        GameObject* frame = GameObject::Find("GifAdCard");
        return frame && frame->transform()->localScale() == Vector3::one();
    }

    std::filesystem::path media = std::filesystem::temp_directory_path() / ("video-media-" + std::to_string(::getpid()));
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("video-data-" + std::to_string(::getpid()));
    std::string package = "com.tiltrider.stunts";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::unique_ptr<DevServerProcess> server;
    std::unique_ptr<GameHarness> game;
};

TEST_F(VideoAd, TodaysClipIsKeptAndAnotherGameIsFetchedTheSameDay)
{
    Boot("stunts.mp4");
    RunUntilDownloadSettled("stunts.mp4");
    ASSERT_TRUE(Downloaded());
    EXPECT_EQ(ReadAll(clip()), ReadAll(media / "stunts.mp4"));
    EXPECT_EQ(Preferences::GetString(GifAdLoadingHandler::kLastDownloadKey), HouseAdDate::Format(HouseAdDate::Today()));
    EXPECT_EQ(Preferences::GetString(GifAdLoadingHandler::kPreviousPackageKey), package);
    EXPECT_EQ(Count(server->RequestLog(), "GET /assets/promo/stunts.mp4 200"), 1);

    game.reset();
    Boot("stunts.mp4");
    ASSERT_TRUE(game->RunUntilScene("MenuScene"));
    EXPECT_TRUE(Downloaded()) << "today's clip is played without a download";
    EXPECT_EQ(Count(server->RequestLog(), ".mp4"), 0);

    game.reset();
    package = "com.tiltrider.offroad";
    std::filesystem::copy_file(media / "stunts.mp4", media / "offroad.mp4");
    Boot("offroad.mp4");
    RunUntilDownloadSettled("offroad.mp4");
    EXPECT_EQ(Count(server->RequestLog(), "GET /assets/promo/offroad.mp4 200"), 1);
    EXPECT_EQ(Preferences::GetString(GifAdLoadingHandler::kPreviousPackageKey), package);
}

TEST_F(VideoAd, ABrokenDownloadNeverReplacesTheLastGoodClipNorCountsAsDone)
{
    const std::string good = ReadAll(media / "stunts.mp4");
    struct Case {
        const char* name;
        std::string bytes;  // empty: the file of the media folder as it is, or none
        const char* fault;
        bool https = false;
    };
    const Case cases[] = {
        {"garbage.mp4", std::string(20000, '\x42'), "none"},
        {"picture.mp4", ReadAll(media / "stunts_L.jpg"), "none"},
        {"no_index.mp4", std::string(good.substr(0, 24)) + std::string(good.size() - 24, '\0'), "none"},
        {"missing.mp4", "", "none"},
        {"stunts.mp4", "", "status500"},
        {"stunts.mp4", "", "reset"},
        // The link keeps its "https": this server speaks only http, so the download fails.
        {"stunts.mp4", "", "none", true},
    };
    // An older clip from an earlier day, kept in place of every broken download.
    std::string old = good;
    old[old.size() - 100] ^= 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.fault + (c.https ? " https" : ""));
        if (!c.bytes.empty())
            WriteAll(media / c.name, c.bytes);
        WriteAll(clip(), old);
        LogCapture::Clear();
        Boot(c.name, c.fault, c.https);
        RunUntilDownloadSettled(c.name);
        EXPECT_FALSE(Downloaded());
        EXPECT_EQ(ReadAll(clip()), old);
        EXPECT_FALSE(Preferences::HasKey(GifAdLoadingHandler::kLastDownloadKey));
        EXPECT_FALSE(std::filesystem::exists(clip().string() + ".download"));
        ASSERT_TRUE(Panel());
        EXPECT_FALSE(PanelShown()) << "no clip to play: the menu shows no video panel";
        TearDown();
        SetUp();
    }
}

TEST_F(VideoAd, ThePanelPlaysTheClipOpensTheGamesStorePageAndCloses)
{
    Boot("stunts.mp4");
    RunUntilDownloadSettled("stunts.mp4");
    ASSERT_TRUE(Downloaded());
    // Back to the menu, as from a race: the panel plays the clip now on disk.
    SceneManager::LoadScene("MenuScene");
    ASSERT_TRUE(game->RunUntilScene("MenuScene"));
    game->RunFrames(1);
    VideoPlayer* video = Player();
    ASSERT_TRUE(video);
    ASSERT_TRUE(game->RunUntil([video] {
        video->WaitForBuffer(std::chrono::seconds(5));
        return CardShown() && video->isPlaying();
    }, 300));
    ASSERT_TRUE(PanelShown());
    const GameObject* gameName = GameObject::Find("GameName");
    const Text* gameNameText = gameName ? gameName->GetComponent<Text>() : nullptr;
    ASSERT_TRUE(gameNameText);
    EXPECT_EQ(gameNameText->text, "TILTRIDER STUNTS");
    EXPECT_TRUE(GifAdShowingHandler::Instance->isLoaded);
    for (int i = 0; i < 60; ++i) {
        video->WaitForBuffer(std::chrono::seconds(5));
        game->RunFrames(1);
    }
    EXPECT_EQ(video->width(), 640);
    EXPECT_GE(video->framesShown(), 30);

    // Another page in front of the home page: the clip waits where it was.
    Transform* home = GameObject::Find("HomePage")->transform();
    home->SetLocalScale(Vector3::zero());
    game->RunFrames(2);
    EXPECT_FALSE(video->isPlaying());
    const double pausedAt = video->time();
    game->RunFrames(30);
    EXPECT_EQ(video->time(), pausedAt);
    home->SetLocalScale(Vector3::one());
    game->RunFrames(2);
    EXPECT_TRUE(video->isPlaying());

    InputDriver input{*game};
    for (const char* button : {"GifAdBoard", "GifAdInstall"}) {
        const std::size_t opened = Application::openedURLs().size();
        ASSERT_TRUE(input.Click(button)) << button;
        ASSERT_EQ(Application::openedURLs().size(), opened + 1) << button;
        EXPECT_EQ(Application::openedURLs().back(), "market://details?id=com.tiltrider.stunts") << button;
    }

    ASSERT_TRUE(input.Click("GifAdClose"));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(video->isPlaying()) << "a hidden panel stops its player";
}

TEST_F(VideoAd, OfflineAnOlderClipStillPlaysAndOneThatDoesNotDecodeShowsNothing)
{
    reachability = NetworkReachability::NotReachable;
    std::filesystem::copy_file(media / "stunts.mp4", clip());
    Boot("stunts.mp4");
    ASSERT_TRUE(game->RunUntilScene("MenuScene"));
    EXPECT_TRUE(Downloaded()) << "offline the step counts as done";
    ASSERT_TRUE(game->RunUntil([] {
        if (VideoPlayer* video = Player())
            video->WaitForBuffer(std::chrono::seconds(5));
        return CardShown();
    }, 300));

    game.reset();
    WriteAll(clip(), "not a video at all");
    LogCapture::Clear();
    Boot("stunts.mp4");
    ASSERT_TRUE(game->RunUntilScene("MenuScene"));
    // The worker finds the file bad in its own time, not in a number of frames.
    ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] {
        VideoPlayer* video = Player();
        return video && video->failed();
    }));
    game->RunFrames(120);  // two polls of the panel
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(GifAdShowingHandler::Instance->isLoaded);
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Video: " + clip().string() + " not played: " + Player()->error()), 1);
}
