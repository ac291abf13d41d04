// The house ads: the date text and the daily rule of the menu-ad picture, the picture's download
// as hostile input against the local service server, and the base scene's menu ad in the chain
// from the boot scene to the menu.

#include "tests/services/ServicesFixture.h"
#include "tests/services/AnalyticsFixture.h"
#include "tests/support/SilentPort.h"
#include "tests/support/FileBytes.h"

#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneLoader.h"
#include "services/hub/CommonData.h"
#include "data/GameDataHandler.h"
#include "services/promo/DownloadMiniGamesTask.h"
#include "services/promo/HouseAdDate.h"
#include "services/promo/MenuAdHandler_Quorvel.h"
#include "services/promo/PromoMedia.h"
#include "services/promo/QuorvelAdHandler_Quorvel.h"
#include "platform/sdk/MobileAds.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

namespace {

// Seconds are fixed at 0 and the time defaults to midnight, so two calls for one date compare
// equal.
DateTime Day(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0)
{
    return DateTime::FromFields(year, month, day, hours, minutes, 0);
}

} // namespace

TEST(HouseAdDate, IsWrittenAsMonthDayYearAndReadBackTheWayEachReaderReadsIt)
{
    EXPECT_EQ(HouseAdDate::Format(Day(2026, 3, 7)), "03/07/2026 00:00:00");
    // The time of day is dropped, not rounded: 18:05 on 7 March goes back to 00:00 of that day.
    EXPECT_EQ(HouseAdDate::Midnight(Day(2026, 3, 7, 18, 5)), Day(2026, 3, 7));

    struct Case {
        const char* text;
        // An empty optional means the reader must refuse the text. In this table the exact reader
        // takes just the two-digit month/day/year form, while the stored reader agrees with the
        // general one in every row, so a date saved in either form stays usable.
        std::optional<DateTime> exact, general, stored;
    };
    const DateTime midnight = Day(2026, 3, 7);
    const Case cases[] = {
        {"03/07/2026 00:00:00", midnight, midnight, midnight},
        // a 12-hour field without a marker: 12 is midnight, past 12 is no such hour
        {"03/07/2026 12:00:00", midnight, midnight, midnight},
        {"03/07/2026 13:00:00", std::nullopt, std::nullopt, std::nullopt},
        {"2026-03-07", std::nullopt, midnight, midnight},
        {"2026-03-07T18:05:09", std::nullopt, DateTime::FromFields(2026, 3, 7, 18, 5, 9), DateTime::FromFields(2026, 3, 7, 18, 5, 9)},
        {"2026-03-07 18:05", std::nullopt, Day(2026, 3, 7, 18, 5), Day(2026, 3, 7, 18, 5)},
        {"02/30/2026 00:00:00", std::nullopt, std::nullopt, std::nullopt},
        {"3/7/2026 00:00:00", std::nullopt, std::nullopt, std::nullopt},
        {"yesterday", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HouseAdDate::ParseExact(c.text), c.exact) << c.text;
        EXPECT_EQ(HouseAdDate::ParseGeneral(c.text), c.general) << c.text;
        EXPECT_EQ(HouseAdDate::ParseStored(c.text), c.stored) << c.text;
    }
}

TEST(QuorvelAdHandler_Quorvel, DownloadsAtMostOnceADayAndWheneverTheGameChanges)
{
    const DateTime today = Day(2026, 3, 7);
    const std::string pkg = "com.tiltrider.offroad";
    struct Case {
        // An empty optional stands for a preference that was not stored.
        std::optional<std::string> previousPackage, lastDownload;
        bool download;
        const char* why;
    };
    // The limit is one whole day, inclusive, measured to 7 March 00:00. From 6 March 00:00 that is
    // 1.0, so the picture is fetched; from 23:00 it is 1/24, so it is kept. The 12:00:00 row would
    // be half a day if read as noon, but it reads as midnight and gives 1.0.
    const Case cases[] = {
        {pkg, "03/07/2026 00:00:00", false, "today's picture, same game"},
        {pkg, "03/06/2026 00:00:00", true, "yesterday's midnight is exactly one day"},
        {pkg, "03/06/2026 12:00:00", true, "12 o'clock reads as midnight"},
        {pkg, "2026-03-06T23:00:00", false, "general form, less than a day"},
        {"com.tiltrider.stunts", "03/07/2026 00:00:00", true, "another game today"},
        {std::nullopt, std::nullopt, true, "never downloaded"},
        {pkg, std::nullopt, true, "no date stored"},
        {pkg, "soon", true, "a date that cannot be read downloads again"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuorvelAdHandler_Quorvel::NeedsDownload(c.previousPackage, c.lastDownload, pkg, today), c.download)
            << c.why;
    EXPECT_DOUBLE_EQ(HouseAdDate::DaysBetween(Day(2026, 3, 6), today), 1.0);
}

TEST(QuorvelAdHandler_Quorvel, PictureLinksAskForPlainHttpInTheGamesOrientation)
{
    // The landscape address has "https" in its path as well as in its scheme, which shows that the
    // replacement works on the whole text: /https/wide.jpg is expected back as /http/wide.jpg.
    const Quorvel ad{.Landscape_Link = "https://cdn.example.com/https/wide.jpg",
                     .Portrait_Link = "https://cdn.example.com/tall.jpg", .PackageName = "com.a.b"};
    EXPECT_EQ(QuorvelAdHandler_Quorvel::PictureLink(ad, false), "http://cdn.example.com/http/wide.jpg");
    EXPECT_EQ(QuorvelAdHandler_Quorvel::PictureLink(ad, true), "http://cdn.example.com/tall.jpg");
}

// The game booted against a local service server whose menu-ad picture is `picture` (a file of
// the media folder), with the network reachable.
class MenuAdDownload : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. A test may
    // call it several times: the data folder carries over from one boot to the next, while server
    // and game are new.
    void Boot(const std::string& picture, const std::string& fault = "none")
    {
        server = std::make_unique<DevServerProcess>(fault, std::filesystem::path{}, std::vector<std::string>{"--media", media.string()});
        ASSERT_FALSE(server->origin().empty());
        SceneCatalog::Options options = ServicesFixture::OptionsAt(server->origin());
        options.services.commonData.MenuAd->QuorvelAd->Landscape_Link =
            "https://" + (pictureOrigin.empty() ? server->origin() : pictureOrigin).substr(7) + "/assets/promo/" + picture;
        options.services.commonData.MenuAd->QuorvelAd->PackageName = package;
        options.services.commonData.MenuAd->excludeMenuAds = exclude;
        // The app-open ad shows on a return to the foreground; it closes by itself, as in a
        // headless run.
        options.services.ads.sdk.autoCloseSeconds = 0.5f;
        if (moreGames)
            options.services.commonData.MiniMoreGames =
                MiniMoreGames{.isEnabled = true, .folderLocation = "https://" + server->origin().substr(7) + "/assets/promo/",
                              .miniGamesPkg = *moreGames, .version = moreGamesVersion};
        // The new harness is built before the pointer lets go of an old one. Tests that boot again
        // therefore reset `game` first, so that two games are not alive at once over the same data
        // folder.
        game = std::make_unique<GameHarness>(data, options);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Waiting ends at whichever scene follows the boot scene, so a test that needs the base
        // scene or the menu has to wait for it itself.
        game->Open(SceneCatalog::kBootScene);
        // The server answers in real time, however fast the game's clock steps.
        ASSERT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return SceneManager::GetActiveScene().name != "BootScene"; }));
    }
    // The game goes before the folders it works in. This has to stand being run twice, because the
    // hostile-picture test calls it between cases and the framework calls it again at the end;
    // resetting an empty pointer and removing an absent folder both do nothing.
    void TearDown() override
    {
        game.reset();
        std::filesystem::remove_all(media);
        std::filesystem::remove_all(data);
    }
    std::filesystem::path picture() const { return data / "quorvel_ad.jpg"; }
    // The handler exists only once its scene has made it, so a missing instance counts as no ad
    // shown instead of being dereferenced.
    static bool MenuAdShown()
    {
        return MenuAdHandler_Quorvel::Instance && MenuAdHandler_Quorvel::Instance->MenuAd &&
               MenuAdHandler_Quorvel::Instance->MenuAd->activeSelf();
    }

    // The process id in both folder names keeps test processes running side by side out of each
    // other's files.
    std::filesystem::path media = std::filesystem::temp_directory_path() / ("promo-media-" + std::to_string(::getpid()));
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("promo-data-" + std::to_string(::getpid()));
    std::string package = "com.tiltrider.offroad";
    std::string pictureOrigin;  // where the menu-ad picture comes from; empty: the server
    std::vector<std::string> exclude;
    // Left empty, the more-games settings of the fixture's options stay as they are.
    std::optional<std::vector<std::string>> moreGames;
    int moreGamesVersion = 7;
    std::unique_ptr<DevServerProcess> server;
    std::unique_ptr<GameHarness> game;

    void SetUp() override
    {
        // These two are static and outlive a game, so they would leak from one test into the next.
        // They are reset here and not in Boot, which lets a test boot several times as one run.
        MenuAdHandler_Quorvel::isAdLoaded = false;
        DownloadMiniGamesTask::count = 0;
        std::filesystem::create_directories(media);
        std::filesystem::create_directories(data);
        // Tests add, damage and overwrite pictures, so the server is given a copy and the source
        // folder stays as it was.
        std::filesystem::copy(TILTRIDER_PROMO_DIR, media, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(MenuAdDownload, AHostilePictureNeverReplacesTheLastGoodOneAndStartUpGoesOn)
{
    const std::string good = ReadAll(media / "offroad_L.jpg");
    // A real PNG header that claims a picture far past the limit, with little data behind it.
    std::string claimsHuge = ReadAll(media / "offroad_I.png");
    // In a PNG, 8 signature bytes, a 4-byte length and a 4-byte type come before the width and
    // height, which therefore fill bytes 16 to 23, high byte first. 0x4e20 is 20000, so the
    // picture claims 20000 by 20000, or 400 million pixels. The explicit length of 8 is needed
    // because the text contains zero bytes and would otherwise end at the first.
    claimsHuge.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20", 8));
    struct Case {
        const char* name;
        std::string bytes;  // empty: no such file on the server
        const char* fault;
    };
    // The first four rows serve bad bytes under status 200, each failing in its own way. The last
    // two name a good picture and let the server's fault spoil the answer.
    const Case cases[] = {
        {"garbage.jpg", "\x01\xff{{{not a picture", "none"},
        {"truncated.jpg", good.substr(0, good.size() / 3), "none"},
        {"claims_huge.png", claimsHuge, "none"},
        {"too_long.jpg", good + std::string(5 * 1024 * 1024, '\0'), "none"},
        {"missing.jpg", "", "none"},
        {"offroad_L.jpg", "", "status500"},
        {"offroad_L.jpg", "", "reset"},
    };
    const std::string old = ReadAll(media / "stunts_L.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.fault);
        if (!c.bytes.empty())
            WriteAll(media / c.name, c.bytes);
        // The picture already in place is a valid one of another game, so a replacement by any of
        // the served files would show up in the comparison below.
        WriteAll(picture(), old);
        Boot(c.name, c.fault);
        ASSERT_TRUE(QuorvelAdHandler_Quorvel::Instance && QuorvelAdHandler_Quorvel::Instance->isIntialized);
        EXPECT_EQ(ReadAll(picture()), old);
        // No date may be stored after a failure: with none stored, the daily rule downloads again
        // at the next start instead of waiting a day.
        EXPECT_FALSE(Preferences::HasKey(QuorvelAdHandler_Quorvel::kLastDownloadKey));
        EXPECT_FALSE(std::filesystem::exists(data / "quorvel_ad.jpg.download"));
        TearDown();
        // The folders are made afresh for the next case, with a clean media copy and no files kept
        // from this one.
        SetUp();
    }
}

TEST_F(MenuAdDownload, AServerThatDropsEveryConnectionStillLetsTheGameStart)
{
    // The configuration never comes, so there is no menu ad to show: the base scene goes on.
    Boot("offroad_L.jpg", "reset");
    EXPECT_TRUE(game->RunUntil([] { return SceneManager::GetActiveScene().name == "MenuScene"; }, 1200));
    EXPECT_FALSE(MenuAdShown());
}

TEST_F(MenuAdDownload, AMenuAdPictureThatIsLateDoesNotHoldTheStartUpBack)
{
    const SilentPort silent;
    // Only the picture comes from the silent port. The configuration still arrives from the
    // service server, so the menu ad is wanted and just its picture is missing.
    pictureOrigin = silent.origin();
    Boot("offroad_L.jpg");
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "House ads: the menu-ad picture is late; start-up goes on without it"));
    EXPECT_TRUE(AnalyticsFixture::RunUntilAnswered(*game, [] { return SceneManager::GetActiveScene().name == "MenuScene"; }));
    EXPECT_FALSE(MenuAdShown());
}

TEST_F(MenuAdDownload, TodaysPictureIsKeptAndAnotherGameIsFetchedTheSameDay)
{
    Boot("offroad_L.jpg");
    EXPECT_EQ(ReadAll(picture()), ReadAll(media / "offroad_L.jpg"));
    EXPECT_EQ(Preferences::GetString(QuorvelAdHandler_Quorvel::kLastDownloadKey),
              HouseAdDate::Format(HouseAdDate::Today()));
    EXPECT_EQ(Preferences::GetString(QuorvelAdHandler_Quorvel::kPreviousPackageKey), package);
    // The link asked for plain http of the configured https address.
    EXPECT_EQ(Count(server->RequestLog(), "GET /assets/promo/offroad_L.jpg 200"), 1);

    game.reset();
    Boot("offroad_L.jpg");
    // Each Boot starts a new server, so its log covers this boot alone. The stored date and
    // package survived in the data folder, which is what makes the daily rule skip the fetch.
    EXPECT_EQ(Count(server->RequestLog(), ".jpg"), 0) << "the same game today: no picture download";

    game.reset();
    package = "com.tiltrider.stunts";
    Boot("stunts_L.jpg");
    EXPECT_EQ(Count(server->RequestLog(), "GET /assets/promo/stunts_L.jpg 200"), 1);
    EXPECT_EQ(ReadAll(picture()), ReadAll(media / "stunts_L.jpg"));

    // Today's picture damaged in the data folder is fetched again rather than missed all day.
    game.reset();
    const std::string good = ReadAll(picture());
    // Date and package still match here, so the daily rule alone would keep the file. The fetch
    // expected below has to come from the picture itself being unreadable.
    WriteAll(picture(), good.substr(0, good.size() / 3));
    Boot("stunts_L.jpg");
    EXPECT_EQ(Count(server->RequestLog(), "GET /assets/promo/stunts_L.jpg 200"), 1);
    EXPECT_EQ(ReadAll(picture()), good);
}

TEST_F(MenuAdDownload, TheMenuAdOpensTheGamesStorePageAndCloseGoesOnToTheMenu)
{
    Boot("offroad_L.jpg");
    ASSERT_TRUE(game->RunUntil([] { return SceneManager::GetActiveScene().name == "BaseScene" && MenuAdShown(); }, 120));
    // The ad must still hold the scene after some frames, not just at the moment it appears.
    game->RunFrames(30);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "BaseScene") << "the ad holds the base scene";
    InputDriver input{*game};
    ASSERT_TRUE(input.Click("MenuAdPicture"));
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), "market://details?id=com.tiltrider.offroad");
    // Back from the store page: the base scene leaves for the game.
    Application::SetPaused(true);
    // One frame runs between pause and resume so that the game gets to see both changes.
    game->RunFrames(1);
    Application::SetPaused(false);
    EXPECT_TRUE(game->RunUntilScene("MenuScene"));
}

// The menu-ad screen's buttons reach the hub: the common share sheet, the rewarded video, an
// interstitial request, and the level-completed interstitial with its "LC_page" event; that
// interstitial closing over the base scene leads on to the game.
TEST_F(MenuAdDownload, TheMenuAdScreensButtonsReachTheHub)
{
    Boot("offroad_L.jpg");
    ASSERT_TRUE(game->RunUntil([] { return SceneManager::GetActiveScene().name == "BaseScene" && MenuAdShown(); }, 120));
    MenuAdHandler_Quorvel& screen = *MenuAdHandler_Quorvel::Instance;
    PluginManager& hub = *PluginManager::Instance;
    ASSERT_TRUE(hub.isInternetAvailable);
    InputDriver input{*game};
    const auto fullScreenAd = [] { return GameObject::Find("AdSdkCanvas/Ad_FullScreen") != nullptr; };
    // Ad requests finish outside the frame steps, so each check first waits for the ad library to
    // go idle; otherwise frames could run out before an answer arrives.
    const auto settled = [this](const std::function<bool()>& done) {
        return game->RunUntil([&] {
            MobileAds::WaitIdle();
            return done();
        }, 600);
    };

    screen.Purchase();
    EXPECT_NE(GameObject::Find("NativeLibraryCanvas/Native_ShareSheet"), nullptr);

    hub.RequestRewardedVideoAd();
    ASSERT_TRUE(settled([&] { return hub.LoadedRewardedAd == ADS::ADMOB; }));
    screen.ShowRewardedVideo();
    ASSERT_TRUE(fullScreenAd());
    ASSERT_TRUE(input.Click("Ad_Close"));
    ASSERT_TRUE(settled([&] { return !fullScreenAd(); }));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "BaseScene") << "a rewarded video's close keeps the screen";

    hub.lastShown = 1000.0f;
    // Clearing the loaded ad makes the wait below prove that this request filled it, and not an
    // interstitial loaded earlier.
    hub.LoadedAd = ADS::NONE;
    screen.RequestInterstitial();
    ASSERT_TRUE(settled([&] { return hub.LoadedAd == ADS::ADMOB; }));
    // The log is emptied so that the LC_page line can only come from the call that follows.
    LogCapture::Clear();
    screen.ShowInterstitial();
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "Analytics firebase: LC_page"));
    ASSERT_TRUE(settled(fullScreenAd)) << "after the level-completed delay";
    ASSERT_TRUE(input.Click("Ad_Close"));
    EXPECT_TRUE(game->RunUntilScene("MenuScene"));
}

TEST_F(MenuAdDownload, NoMenuAdWhenExcludedOrTheGameIsInstalledOrOnTheSecondVisit)
{
    // Exclusion goes by the package of the running game, not by the package being advertised.
    exclude = {"com.tiltrider.test"};  // the test harness's own package
    Boot("offroad_L.jpg");
    EXPECT_TRUE(game->RunUntilScene("MenuScene")) << "excluded";
    EXPECT_TRUE(std::filesystem::exists(picture())) << "the picture is still fetched for later runs";

    game.reset();
    exclude.clear();
    std::filesystem::create_directories(data / "native");
    WriteAll(data / "native" / "installed_packages.txt", "com.tiltrider.offroad\n");
    Boot("offroad_L.jpg");
    EXPECT_TRUE(game->RunUntilScene("MenuScene")) << "installed";
    // The flag is set even though the installed game kept the ad from showing. The third boot has
    // no exclusion and no installed package left, so this flag alone sends it straight to the
    // menu.
    EXPECT_TRUE(MenuAdHandler_Quorvel::isAdLoaded);

    game.reset();
    std::filesystem::remove(data / "native" / "installed_packages.txt");
    Boot("offroad_L.jpg");
    EXPECT_TRUE(game->RunUntilScene("MenuScene")) << "one menu ad a run";
}

TEST_F(MenuAdDownload, TheMoreGamesPassStoresEachGameByItsPlaceAndRecordsTheListOnceAllIconsArrived)
{
    // The last part of a package name gives its file names: com.maker.one needs one_L.jpg for the
    // picture and one_I.png for the icon.
    for (const char* name : {"one", "two"}) {
        std::filesystem::copy_file(media / "stunts_L.jpg", media / (std::string(name) + "_L.jpg"));
        std::filesystem::copy_file(media / "stunts_I.png", media / (std::string(name) + "_I.png"));
    }
    exclude = {"com.tiltrider.test"};  // straight on to the game, which starts the pass
    moreGames = std::vector<std::string>{"com.maker.one", "com.maker.two"};
    Boot("offroad_L.jpg");
    // The instance is looked up at each call because the second boot below replaces the game.
    auto record = [] { return GameDataHandler::Instance->GameData; };
    // The version is written once all icons are in, so seeing 7 here means the whole pass is over
    // and the files can be compared.
    ASSERT_TRUE(game->RunUntil([&] { return record()->miniMoregamesVersion == 7; }, 600));
    EXPECT_EQ(record()->miniMoregames, moreGames);
    EXPECT_EQ(DownloadMiniGamesTask::count, 2);
    for (const char* file : {"one_L.jpg", "two_L.jpg", "one_I.png", "two_I.png"})
        EXPECT_EQ(Count(server->RequestLog(), std::string("GET /assets/promo/") + file + " 200"), 1) << file;
    // Stored names follow the place in the list, counted from 0, and not the package:
    // com.maker.two is second and becomes AD1.jpg and AD1_I.png.
    EXPECT_EQ(ReadAll(data / "AD0.jpg"), ReadAll(media / "one_L.jpg"));
    EXPECT_EQ(ReadAll(data / "AD1.jpg"), ReadAll(media / "two_L.jpg"));
    EXPECT_EQ(ReadAll(data / "AD0_I.png"), ReadAll(media / "one_I.png"));
    EXPECT_EQ(ReadAll(data / "AD1_I.png"), ReadAll(media / "two_I.png"));

    // A broken icon leaves the record as it was: the next start downloads everything again.
    game.reset();
    const std::string goodIcon = ReadAll(data / "AD1_I.png");
    WriteAll(media / "two_I.png", "not a picture");
    // The recorded version is 7, so offering 8 makes the list count as new and starts another
    // pass.
    moreGamesVersion = 8;
    moreGames->push_back("com.maker.three");
    WriteAll(media / "three_L.jpg", ReadAll(media / "one_L.jpg"));
    WriteAll(media / "three_I.png", ReadAll(media / "one_I.png"));
    DownloadMiniGamesTask::count = 0;
    Boot("offroad_L.jpg");
    // The pass is not expected to record anything this time, so the request for the last game's
    // icon serves as the sign that it got to the end. The extra frames let that answer be handled.
    game->RunUntil([&] { return Count(server->RequestLog(), "GET /assets/promo/three_I.png") == 1; }, 600);
    game->RunFrames(30);
    EXPECT_NE(record()->miniMoregamesVersion, 8);
    // Three games are listed but only two icons are good. The count stops at 2, short of 3, and so
    // version 8 is not recorded.
    EXPECT_EQ(DownloadMiniGamesTask::count, 2) << "the icons of one and three";
    // The broken bytes must not overwrite the icon kept from the first pass.
    EXPECT_EQ(ReadAll(data / "AD1_I.png"), goodIcon);
}
