// The ad SDK against the local service server's ad network, over real sockets: the server's
// faults per ad unit reach the SDK's load results and the hub's schedule, the creatives come down
// and pass their checks, and a creative that fails them leaves the generated card with a log line.

#include "tests/services/ServicesFixture.h"

#include "platform/core/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/MobileAdsNetwork.h"
#include "race/hud/RewardedVideoOffer.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The fault strings in the tests repeat these ids after the colon, so a renamed unit has to change
// in both places or its fault no longer matches it.
constexpr const char* kInterstitial = "tiltrider-interstitial";
constexpr const char* kRewarded = "tiltrider-rewarded";

// One load of a full-screen ad and what it ended with.
struct LoadOutcome {
    // Stays false both for a reported failure and for a load that sent no event before the wait
    // ran out; in the second case error is empty.
    bool loaded = false;
    std::string error;
    AdCreative creative;
};

// Turns the event-driven load into a blocking call for ad types that share these event names. The
// handlers record the result in done: 0 is still waiting, 1 loaded, 2 failed. It is atomic because
// the events may be raised on the SDK's thread while this one polls.
template <typename Ad>
LoadOutcome Load(const std::string& unit)
{
    Ad ad(unit);
    std::atomic<int> done{0};
    std::string error;
    ad.OnAdLoaded.Set([&] { done = 1; });
    ad.OnAdFailedToLoad.Set([&](AdError e) {
        // The message is stored before done changes. The waiting thread reads error only after it
        // has seen done leave 0, so with the two lines swapped it could read a string still being
        // written.
        error = e.message;
        done = 2;
    });
    ad.LoadAd();
    // Ends at the first event, or after 2000 rounds of at least 1 ms each, so a load that never
    // answers costs two seconds or more instead of hanging the test.
    for (int i = 0; i < 2000 && done == 0; ++i) {
        MobileAds::WaitIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The handlers refer to done and error, which are declared after ad and so destroyed before
    // it. Clearing them keeps ad from holding handlers whose targets are gone.
    ad.OnAdLoaded.Clear();
    ad.OnAdFailedToLoad.Clear();
    return {done == 1, error, ad.creative()};
}

// Builds on default settings, not on MobileAds::settings(), so a unit forced by an earlier test is
// not carried into this one.
void UseServer(const std::string& origin)
{
    AdSdkSettings sdk;
    sdk.fallback.latencySeconds = 0.0;
    sdk.serverUrl = origin + "/ads/request";
    MobileAds::Configure(sdk);
}

std::vector<std::uint8_t> Png(int width, int height)
{
    // Only the dimensions matter to the callers; no pixels are set before encoding.
    return Texture2D(width, height).EncodeToPNG();
}

// A PNG's signature and header chunk claiming a size, with no pixels behind it.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 50000 is 0xC350 and goes out as 00 00 C3 50.
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    // The rest of the 13-byte header: 8 bits a channel, colour type 6 (RGBA), then compression,
    // filter and interlace at 0. The last four zeros fill the checksum's place, which brings the
    // whole to 33 bytes.
    for (const std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0})
        bytes.push_back(b);
    return bytes;
}

} // namespace

// Each fault gets a server of its own, and both units are loaded from it one after the other. A
// fault with a unit after the colon must leave the other unit loading; the same fault without one
// hits both.
TEST(AdNetwork, ServerFaultsReachTheLoadsOfTheUnitsTheyName)
{
    struct Case {
        const char* fault;
        bool interstitialLoads;
        bool rewardedLoads;
        // Compared with starts_with, so "Network error" also accepts a message that goes on with
        // the details.
        const char* rewardedError;  // start of the failed load's message
    };
    const Case cases[] = {
        {"none", true, true, ""},
        {"ad-nofill:tiltrider-rewarded", true, false, "No fill"},
        {"ad-fail:tiltrider-rewarded", true, false, "Network error: HTTP 500"},
        {"ad-nofill", false, false, "No fill"},
        {"ad-fail:tiltrider-interstitial", false, true, ""},
        {"status500", false, false, "Network error"},
        {"garbage", false, false, "Invalid response"},
    };
    EngineHarness engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Lives for one round of the loop, so the SDK has to be pointed at the new origin each
        // time before anything loads.
        DevServerProcess server(c.fault);
        ASSERT_FALSE(server.origin().empty());
        UseServer(server.origin());
        const LoadOutcome interstitial = Load<InterstitialAd>(kInterstitial);
        const LoadOutcome rewarded = Load<RewardedAd>(kRewarded);
        EXPECT_EQ(interstitial.loaded, c.interstitialLoads) << interstitial.error;
        EXPECT_EQ(rewarded.loaded, c.rewardedLoads) << rewarded.error;
        EXPECT_TRUE(rewarded.error.starts_with(c.rewardedError)) << rewarded.error;
        if (interstitial.loaded) {
            EXPECT_EQ(interstitial.creative.pictures.size(), 1u);
        }
        if (rewarded.loaded) {
            // The video's frames, each a file in the data folder that passed the checks.
            ASSERT_EQ(rewarded.creative.pictures.size(), 4u);
            EXPECT_GT(rewarded.creative.frameSeconds, 0.0);
            for (const std::string& file : rewarded.creative.pictures) {
                EXPECT_TRUE(file.starts_with(engine.dataFolder().string())) << file;
                EXPECT_NE(Texture2D::Load(file), nullptr) << file;
            }
        }
    }
    // Settings still force a unit's answer before the server is asked.
    DevServerProcess server;
    AdSdkSettings sdk;
    sdk.serverUrl = server.origin() + "/ads/request";
    // The fill rate is left at 1.0, so the "No fill" expected below has to come from force.
    sdk.units.push_back({.adUnitId = kRewarded, .latencySeconds = 0.0, .fillRate = 1.0, .force = "nofill"});
    MobileAds::Configure(sdk);
    EXPECT_EQ(Load<RewardedAd>(kRewarded).error, "No fill");
    // A server without an ad would give the same error text; only the missing line in its log
    // shows that it was not asked.
    EXPECT_EQ(server.RequestLog().find("/ads/request?unit=tiltrider-rewarded"), std::string::npos);
    // The SDK's settings outlast the test, while the server they name stops at its end.
    MobileAds::Configure({});
}

TEST(AdNetwork, BannersAskForTheirSize)
{
    EngineHarness engine;
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    UseServer(server.origin());
    struct Case {
        AdSize size;
        bool creative;  // the server has a picture of that size
    };
    const Case cases[] = {{AdSize::Banner(), true}, {AdSize::MediumRectangle(), true}, {{728, 90}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        // Load() does not fit here: a banner also takes a size and a position, and its events have
        // other names.
        BannerView banner("tiltrider-banner", c.size, AdPosition::Bottom);
        std::atomic<int> done{0};
        banner.OnBannerAdLoaded.Set([&] { done = 1; });
        banner.OnBannerAdLoadFailed.Set([&](AdError) { done = 2; });
        banner.LoadAd();
        for (int i = 0; i < 2000 && done == 0; ++i) {
            MobileAds::WaitIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        banner.OnBannerAdLoaded.Clear();
        banner.OnBannerAdLoadFailed.Clear();
        // A wait that runs out leaves done at 0, which matches neither 1 nor 2, so silence is not
        // taken for "no ad".
        EXPECT_EQ(done, c.creative ? 1 : 2) << "a size without a creative finds no ad";
        EXPECT_EQ(banner.creative().pictures.size(), c.creative ? 1u : 0u);
    }
    MobileAds::Configure({});
}

TEST(AdNetwork, CreativeThatFailsItsChecksLeavesTheGeneratedCard)
{
    EngineHarness engine;
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    // Emptied before the request, so that a warning found below was logged after this point.
    LogCapture::Clear();
    MobileAdsNetwork::Limits tight;
    tight.maxPictureBytes = 1000;  // every creative of the server is larger
    const MobileAdsNetwork::Answer answer = MobileAdsNetwork::Request(
        server.origin() + "/ads/request", kInterstitial, "interstitial", std::nullopt,
        (engine.dataFolder() / "ads").string(), tight);
    EXPECT_EQ(answer.kind, MobileAdsNetwork::Answer::Kind::Filled) << "the ad still fills";
    EXPECT_TRUE(answer.creative.pictures.empty());
    bool logged = false;
    for (const LogEntry& entry : LogCapture::Entries())
        logged |= entry.level == LogLevel::Warning && entry.message.find("showing the generated card") != std::string::npos;
    EXPECT_TRUE(logged);
    // The refused picture must not stay on disk either.
    EXPECT_FALSE(std::filesystem::exists(engine.dataFolder() / "ads" / "interstitial_1.png"));
}

TEST(AdNetwork, PicturesAndAddressesAreCheckedBeforeUse)
{
    struct PictureCase {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool accepted;
    };
    const std::vector<std::uint8_t> valid = Png(4, 3);
    std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
    // The oversized header is a few bytes long but claims 2.5 billion pixels, about 10 GB at four
    // bytes each, so it has to be refused without making room for them.
    const PictureCase pictures[] = {
        {"a small picture", valid, true},
        {"nothing", {}, false},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, false},
        {"a header claiming 50000 x 50000 pixels", PngHeader(50000, 50000), false},
        {"a header over a missing body", PngHeader(64, 64), false},
        {"half a picture", truncated, false},
        {"wider than the limit", Png(2049, 1), false},
    };
    // CheckPicture answers with the reason for a refusal; an empty answer means the picture is
    // accepted.
    for (const PictureCase& c : pictures)
        EXPECT_EQ(MobileAdsNetwork::CheckPicture(c.bytes).empty(), c.accepted) << c.name;

    struct AddressCase {
        const char* path;
        const char* url;  // empty: refused
    };
    // An accepted path takes the place of the request's own path while scheme, host and port stay.
    // The refused ones name another host, climb out of the folder, carry a query or an escape, or
    // lack a leading slash, a file name or a picture's extension.
    const AddressCase addresses[] = {
        {"/ads/creatives/interstitial_1.png", "http://127.0.0.1:9/ads/creatives/interstitial_1.png"},
        {"/ads/creatives/frame-2.jpg", "http://127.0.0.1:9/ads/creatives/frame-2.jpg"},
        {"http://elsewhere.example/ad.png", ""},
        {"//elsewhere.example/ad.png", ""},
        {"/ads/../../etc/passwd.png", ""},
        {"/ads/creatives/run.sh", ""},
        {"/ads/creatives/a.png?x=1", ""},
        {"/ads/creatives/%2e%2e.png", ""},
        {"ads/creatives/a.png", ""},
        {"/ads/creatives/.png", ""},
    };
    for (const AddressCase& c : addresses)
        EXPECT_EQ(MobileAdsNetwork::CreativeUrl("http://127.0.0.1:9/ads/request", c.path), c.url) << c.path;
}

// Runs the whole game against a server without rewarded videos, to see the SDK's "no fill" reach
// the hub's retry schedule and the page's text.
TEST(AdNetwork, ServerThatFindsNoVideoLeavesTheFreeCoinsPageWithoutOne)
{
    DevServerProcess server("ad-nofill:tiltrider-rewarded");
    ASSERT_FALSE(server.origin().empty());
    SceneCatalog::Options options = ServicesFixture::OptionsAt(server.origin());
    options.services.ads.sdk.fallback.latencySeconds = 0.01;
    GameHarness game({}, options);
    InputDriver input{game};
    game.Open(SceneCatalog::kBootScene);
    ASSERT_TRUE(game.RunUntilScene("MenuScene"));
    PluginManager& hub = *PluginManager::Instance;
    ASSERT_TRUE(hub.isInternetAvailable);
    // The condition is never true, so this always runs its full 480 frames, 8 s of game time at 60
    // frames a second.
    game.RunUntil(
        [] {
            // Game time is stepped and can run ahead of the sockets; the pause gives the server
            // wall time to answer between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        8 * 60);
    EXPECT_FALSE(hub.IsRewardedVideoReady());
    // Every source was asked in turn, each a new request to the server after a rest that doubles:
    // at 0, 1, 3 and 7 s.
    const std::string log = server.RequestLog();
    // Counts the unit's requests in the log copied above, moving one character past each match to
    // find the next.
    int asks = 0;
    for (std::size_t at = log.find("unit=tiltrider-rewarded"); at != std::string::npos;
         at = log.find("unit=tiltrider-rewarded", at + 1))
        ++asks;
    EXPECT_GE(asks, 4);
    // The rest after the ask at 7 s is 8 s, which puts the next at 15 s, beyond this wait; the
    // bound leaves room for one extra.
    EXPECT_LE(asks, 5);

    MenuManagermy::inst->ButtonName("freecash");
    game.RunFor(0.5);
    RewardedVideoOffer* offer = MenuManagermy::inst->freecash->GetComponentInChildren<RewardedVideoOffer>(true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->offerText->text, "No video available right now");
    MenuManagermy::inst->ButtonName("watchvedio");
    game.RunFrames(2);
    EXPECT_EQ(GameObject::Find("AdSdkCanvas/Ad_FullScreen"), nullptr);

    // The other units still fill: an interstitial loads from the server.
    hub.lastShown = 1000.0f;
    // Drops whatever interstitial state the boot left, so that ADMOB below can only come from a
    // load that ends after this. The large lastShown above keeps the delay between ads from
    // holding the request back.
    hub.LoadedAd = ADS::NONE;
    hub.RequestInterstitial(0);
    EXPECT_TRUE(game.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return hub.LoadedAd == ADS::ADMOB;
        },
        1000));
}

TEST(AdNetwork, CreativeFolderKeepsOnlyTheNewestFiles)
{
    EngineHarness engine;
    DevServerProcess server;
    ASSERT_FALSE(server.origin().empty());
    const std::filesystem::path folder = engine.dataFolder() / "ads";
    // The folder has to exist before the loop, since opening a file for writing does not create
    // its parent.
    std::filesystem::create_directories(folder);
    // Files left by earlier creatives, all older than the next download.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 40; ++i) {
        const std::filesystem::path file = folder / ("old_" + std::to_string(i) + ".png");
        std::ofstream(file) << "x";
        // Files written in a quick loop could share a time stamp. Set by hand, old_0 is the oldest
        // and old_39 is 39 s newer, still about 59 minutes older than the download.
        std::filesystem::last_write_time(file, old + std::chrono::seconds(i));
    }
    MobileAdsNetwork::Limits limits;
    // Of the 44 files, the four new frames and the four newest old ones, old_36 to old_39, fill
    // the limit.
    limits.maxKeptFiles = 8;
    const MobileAdsNetwork::Answer answer = MobileAdsNetwork::Request(server.origin() + "/ads/request", kRewarded, "rewarded",
                                                                       std::nullopt, folder.string(), limits);
    ASSERT_EQ(answer.creative.pictures.size(), 4u);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++kept;
    }
    // Counts everything in the folder, so a leftover of the download itself would show up here
    // too.
    EXPECT_EQ(kept, 8);
    for (const std::string& file : answer.creative.pictures)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(std::filesystem::exists(folder / "old_39.png")) << "the newest old files stay";
    EXPECT_FALSE(std::filesystem::exists(folder / "old_0.png"));
}
