// The hub's facade: store links, the rating and sharing prompts, delayed toasts, the back stack,
// and the menu's service buttons, which work through the hub or say why they cannot.

#include "tests/services/ServicesFixture.h"

#include "data/GameDataHandler.h"
#include "game/ServiceCalls.h"
#include "platform/core/PreferenceStore.h"
#include "services/hub/StackManager.h"

#include <filesystem>
#include <fstream>
#include <functional>

// Drives the hub and the menu by direct calls and reads back what the player would see: the native
// dialog's type and texts, the toast, and the address opened last. The link check needs no game;
// the other cases run on the BootedGame fixture, so the hub, the bridge and the menu exist before
// their bodies start. A case writes the config or preference values it depends on just before the
// call, then compares the result at once or after a stepped stretch of game time.
TEST(Facade, MoreGamesOpensAPackagePageOrAPublisherSearch)
{
    EXPECT_EQ(PluginManager::MoreGamesLink("com.tiltrider.offroad"), "market://details?id=com.tiltrider.offroad");
    // The publisher's name goes into the address as it is, with its space unescaped.
    EXPECT_EQ(PluginManager::MoreGamesLink("Tiltrider Games"), "market://search?q=pub:Tiltrider Games");
}

// The first row meets every condition, and each later row breaks just one: the prompt switched
// off, the player already rated, or level 8, which is not among 3, 7 and 10. A failing row
// therefore points at one condition.
TEST_F(BootedGame, RatePromptNeedsItsLevelPromptsOnAndAPlayerWhoHasNotRated)
{
    struct Case {
        bool enabled;
        bool rated;
        int level;
        bool shown;
    };
    config().RatePopUp.levelNumbers = std::vector<int>{3, 7, 10};
    for (const Case& c : {Case{true, false, 7, true}, Case{false, false, 7, false}, Case{true, true, 7, false},
                          Case{true, false, 8, false}}) {
        // A refused prompt leaves the type alone, so without this reset the first row's RATEPOPUP
        // would count as a prompt in the rows after it.
        bridge().nativeDialogType = NativeDialogType::NONE;
        config().RatePopUp.isEnabled = c.enabled;
        GameDataHandler::Instance->GameData->isRated = c.rated;
        hub().ShowRatePopUp(c.level);
        EXPECT_EQ(bridge().nativeDialogType == NativeDialogType::RATEPOPUP, c.shown) << c.enabled << c.rated << c.level;
    }
    EXPECT_EQ(NativeText("Native_Dialog/Window/Message"), "Please Rate this game");
}

TEST_F(BootedGame, SharePromptShowsTheConfiguredMessageAtItsLevels)
{
    // Level 7 lies between 5 and 8, so its refusal shows that the list is matched exactly and not
    // as a range or a minimum.
    config().SharePopUp.levelNumbers = std::vector<int>{5, 8, 9};
    config().SharePopUp.message = "Tell a friend!";
    hub().ShowSharePopUp(7);
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::NONE);
    hub().ShowSharePopUp(8);
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::SHAREPOPUP);
    EXPECT_EQ(NativeText("Native_Dialog/Window/Message"), "Tell a friend!");
    EXPECT_EQ(NativeText("Native_Dialog/Window/Native_AlertYes/Text"), "Share");
    EXPECT_EQ(NativeText("Native_Dialog/Window/Native_AlertNo/Text"), "Cancel");
}

TEST_F(BootedGame, DelayToastShowsItsTextAfterTheDelay)
{
    hub().StartCoroutine(PluginManager::ShowDelayToast(2.0f, "Hello rider"));
    // 1.9 seconds stops just short of the 2 second delay, and the next 0.2 brings the total to
    // 2.1, so the toast must appear inside that narrow window.
    game.RunFor(1.9);
    EXPECT_NE(ToastText(), "Hello rider");
    game.RunFor(0.2);
    EXPECT_EQ(ToastText(), "Hello rider");
}

TEST_F(BootedGame, IsRatedReadsThePreference)
{
    EXPECT_FALSE(hub().IsRated());
    // The key is set after boot and the very next call must see it, so the hub cannot answer from
    // a value kept since the start.
    Preferences::SetInt("RATED", 1);
    EXPECT_TRUE(hub().IsRated());
}

TEST_F(BootedGame, APageOnTopPushesNoSecondEntry)
{
    StackManager& stack = *bridge().StackManager;
    // Sizes are compared with the count at this point, since the boot may already have pushed
    // pages.
    const std::size_t before = stack.pages.size();
    CallMethod entry;
    entry.pageName = "ExitPage";
    stack.Push(entry);
    // This push names the page already on top and is dropped, leaving before + 1. Settings differs
    // from the top page, so it is added and gives before + 2.
    stack.Push(entry);
    EXPECT_EQ(stack.pages.size(), before + 1);
    entry.pageName = "Settings";
    stack.Push(entry);
    EXPECT_EQ(stack.pages.size(), before + 2);
}

TEST_F(BootedGame, MenuServiceButtonsWorkThroughTheHubOrSayWhy)
{
    struct Case {
        const char* name;
        bool online;
        std::function<void(MenuManagermy&)> press;
        const char* toast;   // expected toast, "" for none
        const char* opened;  // expected address opened, "" for none
    };
    MenuManagermy& menu = *MenuManagermy::inst;
    menu.privacyPolicyUrl = "http://127.0.0.1:1/privacy";
    config().MoreGames = "com.tiltrider.offroad";
    const Case cases[] = {
        {"more games offline", false, [](MenuManagermy& m) { m.ButtonName("moregames"); }, "Network Not Available", ""},
        {"more games online", true, [](MenuManagermy& m) { m.ButtonName("moregames"); }, "",
         "market://details?id=com.tiltrider.offroad"},
        {"privacy offline", false, [](MenuManagermy& m) { m.ButtonName("privacy"); }, "Network Not Available", ""},
        {"privacy online", true, [](MenuManagermy& m) { m.ButtonName("privacy"); }, "", "http://127.0.0.1:1/privacy"},
        {"sign in offline", false, [](MenuManagermy& m) { m.SigninBtnclick(); }, "Network Not Available", ""},
        {"sign in online", true, [](MenuManagermy& m) { m.SigninBtnclick(); }, "", ""},
        {"ranking offline", false, [](MenuManagermy& m) { m.OnLeaderboardClick(); }, "Internet Not Available", ""},
        {"ranking online", true, [](MenuManagermy& m) { m.OnLeaderboardClick(); }, "", ""},
        {"awards offline", false, [](MenuManagermy& m) { m.OnAchievementsClick(); }, "Internet Not Available", ""},
        {"awards online", true, [](MenuManagermy& m) { m.OnAchievementsClick(); }, "", ""},
        {"watch video offline", false, [](MenuManagermy& m) { m.ButtonName("watchvedio"); }, "Network Not Available", ""},
        {"watch video online, none loaded", true, [](MenuManagermy& m) { m.ButtonName("watchvedio"); },
         "No video available right now", ""},
        {"buy without coins", true,
         [](MenuManagermy& m) {
             m.currentbike = 1;
             m.BuySelectedBike();
         },
         "Not enough coins", ""},
    };
    for (const Case& c : cases) {
        // The flag is set by hand and no frame runs before the press, so a row does not depend on
        // the machine's real network.
        hub().isInternetAvailable = c.online;
        // Emptied for each row, so that "" afterwards means the press showed no toast and not that
        // an old one was left.
        hub().toastPopUp->GetComponentInChildren<Text>(true)->text.clear();
        // LastOpenedUrl() would still return an earlier row's address: "privacy offline" comes
        // after a row that opened the store link. The address is read only if the count grew
        // during this press.
        const std::size_t opened = Application::openedURLs().size();
        c.press(menu);
        // Read straight after the press, so for the online sign-in rows an empty toast means the
        // press was not refused, not that the sign-in has finished.
        EXPECT_EQ(ToastText(), c.toast) << c.name;
        EXPECT_EQ(Application::openedURLs().size() > opened ? LastOpenedUrl() : "", c.opened) << c.name;
    }
}

TEST_F(BootedGame, ShareButtonSharesToTheFirstTargetOrSaysItIsMissing)
{
    hub().isInternetAvailable = true;
    config().Share.FacebookShare = "https://share.example/tiltrider";
    MenuManagermy::inst->Share();
    // The share is recorded with its package and link even though the target is not installed and
    // the player gets a toast instead of the sheet.
    ASSERT_EQ(library().shares().size(), 1u);
    EXPECT_EQ(library().shares()[0].package, "com.facebook.katana");
    EXPECT_EQ(library().shares()[0].link, "https://share.example/tiltrider");
    EXPECT_EQ(NativeText("Native_Toast/Text"), "Facebook is not installed");
    EXPECT_FALSE(NativeWindowShown("Native_ShareSheet"));

    std::filesystem::create_directories(game.dataFolder() / "native");
    // Written between two presses, so the second one must read the list afresh. The wanted package
    // stands on the second line, which means the whole list is searched.
    std::ofstream(game.dataFolder() / "native" / "installed_packages.txt") << "com.whatsapp\ncom.facebook.katana\n";
    MenuManagermy::inst->Share();
    EXPECT_TRUE(NativeWindowShown("Native_ShareSheet"));
    EXPECT_EQ(NativeText("Native_ShareSheet/Sheet/Link"), "https://share.example/tiltrider");
    EXPECT_TRUE(input.Click("Native_ShareOpen"));
    EXPECT_EQ(LastOpenedUrl(), "https://share.example/tiltrider");
}

TEST_F(BootedGame, MenuOffersTheRatePromptAtAConfiguredLevel)
{
    config().RatePopUp.isEnabled = true;
    config().RatePopUp.levelNumbers = std::vector<int>{0};
    // Start() is run again by hand because the menu's first start came before the config above was
    // set.
    MenuManagermy::inst->Start();
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::RATEPOPUP) << "a first start has one level open: 1 - 1 = 0";
}
