// The configuration document: its reading rules, the fixed local adjustment, and the fall-backs
// when neither the server nor the packed copy gives a document.

#include "tests/services/ServicesFixture.h"

#include "tests/support/DevServerProcess.h"

TEST(Configuration, LocalAdjustmentReplacesTheAdSettingsAndKeepsTheRest)
{
    std::string error;
    // The values differ from what the adjustment sets, so a replaced member can be told from a
    // kept one: InterstitialAds has one entry here and four afterwards. RewardVideoAds and the
    // backup counts are left out, which shows that the adjustment fills them without the
    // document's help. An unknown member does not make the document unreadable.
    std::optional<BaseData> data = ServerDataHandler::ParseDocument(R"({
        "InterstitialAdsShowingType": 0, "InterstitialAds": [3], "MenuAds": [0],
        "Share": {"FacebookShare": "https://example.com/f"},
        "RatePopUp": {"isEnabled": true, "levelNumbers": [4]}, "SharePopUp": {"levelNumbers": [6], "message": "m"},
        "AdsDelay": {"AdToAdDelay": 12, "LevelCompletedDelay": 2, "LevelFailedDelay": 3},
        "version": {"armv7": "2.1"}, "isalterAds": true, "ExitGame": {"gamePackage": "com.a.b"},
        "exitPageAdType": 1, "MoreGames": "Somebody", "unknownMember": 5})",
                                                                    error);
    ASSERT_TRUE(data) << error;
    ServerDataHandler::ApplyLocalAdjustment(*data);
    const std::vector<ADS> four(4, ADS::ADMOB);
    EXPECT_EQ(data->InterstitialAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
    EXPECT_EQ(data->RewardedAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
    EXPECT_EQ(data->BackupRotationalInterstitialAdsCount, 2);
    EXPECT_EQ(data->BackupRotationalRewardedAdsCount, 2);
    EXPECT_EQ(data->InterstitialAds, four);
    EXPECT_EQ(data->RewardVideoAds, four);
    EXPECT_TRUE(data->isBannerAdAvailable && data->isMiniBannerAdAvailable && data->isAdaptiveBannerAdAvailable);

    // The document's 0 reads as ADS::QUORVEL. Unlike the interstitial and rewarded lists, the
    // menu's list is not replaced.
    EXPECT_EQ(data->MenuAds, std::vector<ADS>{ADS::QUORVEL});
    EXPECT_EQ(data->Share.FacebookShare, "https://example.com/f");
    EXPECT_TRUE(data->RatePopUp.isEnabled);
    EXPECT_EQ(data->SharePopUp.message, "m");
    EXPECT_FLOAT_EQ(data->AdsDelay.AdToAdDelay, 12.0f);
    // version and ExitGame are optional members; they may be dereferenced here because the
    // document above gives both.
    EXPECT_EQ(data->version->armv7, "2.1");
    EXPECT_TRUE(data->isalterAds);
    EXPECT_EQ(data->ExitGame->gamePackage, "com.a.b");
    EXPECT_EQ(data->exitPageAdType, 1);
    EXPECT_EQ(data->MoreGames, "Somebody");
}

TEST(Configuration, TextsThatAreNotADocumentAreUnreadable)
{
    // From an empty text and plain words the cases move on to valid JSON of the wrong shape: an
    // array as the root, a string for a list, an array for an object, and a number where a nested
    // text belongs. One wrong member makes the whole document unreadable.
    for (const char* text : {"", "garbage", "[1, 2, 3]", R"({"InterstitialAds": "many"})", R"({"AdsDelay": [1]})",
                             R"({"version": {"armv7": 2}})"}) {
        // A fresh string for each text, so that a message left by the previous case cannot pass
        // for this one's.
        std::string error;
        EXPECT_FALSE(ServerDataHandler::ParseDocument(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Names match by exact case, and a name that differs counts as unknown, not as an error: parsing
// succeeds and the member keeps its default.
TEST(Configuration, MembersDifferingInCaseAreIgnored)
{
    std::string error;
    const auto data = ServerDataHandler::ParseDocument(R"({"interstitialAdsShowingType": 0, "moreGames": "x",
                                                           "adsDelay": {"AdToAdDelay": 5}})",
                                                       error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
    EXPECT_FALSE(data->MoreGames);
    // AdToAdDelay itself is spelled correctly, but its parent adsDelay is not matched, so the 5
    // inside is never read.
    EXPECT_FLOAT_EQ(data->AdsDelay.AdToAdDelay, 0.0f);
}

TEST(Configuration, ServerAndPackedCopyBothUnreadableKeepTheBuildValuesAdjusted)
{
    DevServerProcess server("status500");
    ASSERT_FALSE(server.origin().empty());
    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    // With the server answering 500 and no packed file of this name, both sources fail and only
    // the build settings' values are left.
    options.services.baseDataFileName = "no-such-packed-copy";
    GameHarness game({}, options);
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene", 300));
    const BaseData& data = ServerDataHandler::Instance->BaseData;
    // Start-up counts as initialised even without a document; the menu is reached all the same.
    EXPECT_TRUE(ServerDataHandler::Instance->isInitilized);
    EXPECT_FLOAT_EQ(data.AdsDelay.AdToAdDelay, 30.0f) << "the build settings' value";
    // The local adjustment runs on the build settings' values too, hence the four ADMOB entries
    // next to a delay that is kept.
    EXPECT_EQ(data.InterstitialAds, std::vector<ADS>(4, ADS::ADMOB));
    // The path in the message shows how the packed copy is found: baseDataFileName with .txt
    // added, in the assets folder.
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error,
                                     "Packed configuration unreadable: cannot read the packed configuration " TILTRIDER_SOURCE_DIR
                                     "/assets/no-such-packed-copy.txt"));
}

TEST(ServiceSettings, ServicesOriginReplacesSchemeHostAndPortOnly)
{
    struct Case {
        const char* url;
        const char* expected;
    };
    // Path and query survive, and the new origin's trailing slash is dropped, so "/time" does not
    // become "//time" and a URL without a path gains no slash. A market: link and an empty text
    // come back unchanged.
    for (const Case& c : {Case{"http://127.0.0.1:47810/config/x.json?a=1", "http://10.1.2.3:99/config/x.json?a=1"},
                          Case{"https://makers.example/time", "http://10.1.2.3:99/time"},
                          Case{"http://host", "http://10.1.2.3:99"},
                          Case{"market://details?id=a.b", "market://details?id=a.b"}, Case{"", ""}})
        EXPECT_EQ(ServiceSettings::ReplaceOrigin(c.url, "http://10.1.2.3:99/"), c.expected) << c.url;
    // An origin is http or https, a host and an optional port, with at most a closing slash; a
    // bracketed IPv6 host is accepted. A missing scheme or host, a path, a query or a space rules
    // it out.
    for (const char* good : {"http://127.0.0.1:8080", "https://localhost/", "http://[::1]:9"})
        EXPECT_TRUE(ServiceSettings::IsOrigin(good)) << good;
    for (const char* bad : {"127.0.0.1:8080", "http://", "http://host/path", "ftp://host", "http://a b", "http://h?x"})
        EXPECT_FALSE(ServiceSettings::IsOrigin(bad)) << bad;
}

TEST(Configuration, SampleDocumentsReadBackAsDocuments)
{
    EngineHarness engine;
    PluginManager* hub = GameObject::Create("PluginManager")->AddComponent<PluginManager>();
    // Cleared after the component is created, so that only the samples' own entries are counted
    // below.
    LogCapture::Clear();
    // The samples are written to the log as error entries, which is why they are collected from
    // there: first the common data, then the base data.
    hub->CreateDefaultServerJSON();
    std::vector<std::string> lines;
    for (const LogEntry& e : LogCapture::Entries())
        if (e.level == LogLevel::Error)
            lines.push_back(e.message);
    ASSERT_EQ(lines.size(), 2u);
    const auto common = JsonUtility::FromJson<CommonData>(lines[0]);
    ASSERT_TRUE(common) << common.error;
    EXPECT_EQ(common.value->MiniMoreGames->isEnabled, false);
    EXPECT_FALSE(common.value->GifAd);
    std::string error;
    const auto base = ServerDataHandler::ParseDocument(lines[1], error);
    ASSERT_TRUE(base) << error;
    // ParseDocument does not apply the local adjustment, so the sample's own three networks come
    // back in their order.
    EXPECT_EQ(base->InterstitialAds, (std::vector<ADS>{ADS::VUNGLE, ADS::UNITY, ADS::ADMOB}));
    EXPECT_EQ(base->MenuAds, (std::vector<ADS>{ADS::ADMOB, ADS::QUORVEL}));
    EXPECT_EQ(base->RatePopUp.levelNumbers, (std::vector<int>{3, 7, 10}));
    EXPECT_EQ(base->SharePopUp.levelNumbers, (std::vector<int>{5, 8, 9}));
    // Blocks the sample does not hold must read back as absent, not as objects filled with
    // defaults.
    EXPECT_FALSE(base->version);
    EXPECT_FALSE(base->ExitGame);
}
