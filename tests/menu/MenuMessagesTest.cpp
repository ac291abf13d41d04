// What the menu tells the player when a button cannot do what it says: the free-coins video that
// is not there or was closed early, and the other messages of the menu's pages.

#include "tests/services/AdsFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "race/hud/RewardedVideoOffer.h"

#include <cstdlib>
#include <functional>

namespace {

class MenuMessages : public AdsGame {
public:
    RewardedVideoOffer& Offer()
    {
        RewardedVideoOffer* offer = MenuManagermy::inst->freecash->GetComponentInChildren<RewardedVideoOffer>(true);
        EXPECT_NE(offer, nullptr);
        return *offer;
    }
    // Shows a loaded video and lets it end: watched to the end, or closed before.
    void WatchVideo(bool toTheEnd)
    {
        AdSdkSettings sdk = MobileAds::settings();
        sdk.videoSeconds = 1000.0f;
        MobileAds::Configure(sdk);
        LoadRewardedVideo();
        MenuManagermy::inst->ButtonName("watchvedio");
        ASSERT_TRUE(FullScreenAdShown());
        RewardedAd* video = adapter().rewardBasedVideo.get();
        MobileAds::Post([video, toTheEnd] {
            if (toTheEnd)
                video->OnUserEarnedReward.Raise(AdReward{"coins", 1.0});
            video->OnAdClosed.Raise();
        });
        Settle();
        game.RunFor(AdmobHandler_Quorvel::kLateRewardSeconds + 0.1);
        Settle();
        ASSERT_TRUE(input.Click("Ad_Close"));
        Settle();
    }
};

TEST_F(MenuMessages, FreeCoinsPageSaysWhyNoVideoPays)
{
    struct Case {
        const char* name;
        std::function<void(MenuMessages&)> before;
        const char* offer;  // the free-coins page's text while no next video has loaded
        const char* toast;  // after the last step
    };
    const Case cases[] = {
        {"offline",
         [](MenuMessages&) {
             hub().isInternetAvailable = false;
             MenuManagermy::inst->ButtonName("watchvedio");
         },
         "Network Not Available", "Network Not Available"},
        {"online, none loaded", [](MenuMessages&) { MenuManagermy::inst->ButtonName("watchvedio"); },
         "No video available right now", "No video available right now"},
        {"closed early", [](MenuMessages& t) { t.WatchVideo(false); }, "Watch to the end to get the reward",
         "Watch to the end to get the reward"},
        {"watched to the end", [](MenuMessages& t) { t.WatchVideo(true); }, "No video available right now",
         "500 Coins Added Successfully"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub().isInternetAvailable = true;
        hub().LoadedRewardedAd = ADS::NONE;
        hub().toastPopUp->GetComponentInChildren<Text>(true)->text.clear();
        MenuManagermy::inst->ButtonName("freecash");
        c.before(*this);
        EXPECT_EQ(ToastText(), c.toast);
        // The next video is still on its way.
        hub().LoadedRewardedAd = ADS::NONE;
        game.RunFrames(1);
        EXPECT_EQ(Offer().offerText->text, c.offer);
    }
}

} // namespace

namespace {

// The links of the menu with a window that wants a browser, where none can be started.
TEST_F(MenuMessages, ALinkWithNoBrowserToOpenItSaysSo)
{
    ApplicationInfo& info = Engine::Current().info();
    const ApplicationInfo saved = info;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    info.openUrlsInBrowser = true;
    ::setenv("PATH", "/nonexistent", 1);
    struct Case {
        const char* name;
        std::string storeWebBase;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"privacy policy, no browser program", "", [] {
             MenuManagermy::inst->privacyPolicyUrl = "https://example.com/privacy";
             MenuManagermy::inst->ButtonName("privacy");
         }},
        {"store page, no web address for it", "", [] { Application::OpenURL("market://details?id=com.example.game"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info.storeWebBase = c.storeWebBase;
        hub().toastPopUp->GetComponentInChildren<Text>(true)->text.clear();
        c.press();
        EXPECT_EQ(ToastText(), "Could not open the browser");
    }
    ::setenv("PATH", path.c_str(), 1);
    info = saved;
}

} // namespace

namespace {

// The menu's QUIT and the back key ask the same question with the same answers in the same order.
TEST_F(MenuMessages, BothQuitDialogsReadAlike)
{
    const auto x = [](const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->transform()->position().x : 0.0f;
    };
    ASSERT_TRUE(input.Click("Btn_Exit"));
    game.RunFrames(1);
    const GameObject* page = MenuManagermy::inst->ExitPage;
    ASSERT_NE(page, nullptr);
    const Transform* titleAt = page->transform()->Find("Panel/Title");
    const Text* title = titleAt ? titleAt->gameObject()->GetComponent<Text>() : nullptr;
    ASSERT_NE(title, nullptr);
    const Text* menuYes = GameObject::Find("yesToExit")->GetComponentInChildren<Text>();
    const Text* menuNo = GameObject::Find("noToExit")->GetComponentInChildren<Text>();
    const bool menuYesRight = GameObject::Find("yesToExit")->transform()->position().x >
                              GameObject::Find("noToExit")->transform()->position().x;
    ASSERT_TRUE(input.Click("noToExit"));

    hub().isInternetAvailable = false;
    input.Hold(KeyCode::Escape);
    game.RunFrames(1);
    input.Release(KeyCode::Escape);
    game.RunFrames(1);
    EXPECT_EQ(NativeText("Native_Dialog/Window/Message"), title->text);
    EXPECT_EQ(NativeText("Native_Dialog/Window/Native_AlertYes/Text"), menuYes->text);
    EXPECT_EQ(NativeText("Native_Dialog/Window/Native_AlertNo/Text"), menuNo->text);
    const bool dialogYesRight = x("NativeLibraryCanvas/Native_Dialog/Window/Native_AlertYes") >
                                x("NativeLibraryCanvas/Native_Dialog/Window/Native_AlertNo");
    EXPECT_EQ(dialogYesRight, menuYesRight);
    EXPECT_TRUE(input.Click("Native_AlertNo"));
}

} // namespace
