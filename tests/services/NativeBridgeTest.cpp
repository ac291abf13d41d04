// The native bridge: the back key, the alert dialogs' answers as the library sends them, sharing,
// the web view's answers, and the desktop library's page links.

#include "tests/services/ServicesFixture.h"

#include "data/GameDataHandler.h"
#include "platform/core/Time.h"
#include "platform/input/KeyCode.h"
#include "services/hub/StackManager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// These tests work the bridge from both ends: the player's, with the back key and clicks on the
// native windows, and the library's, with messages sent by name to the "PluginManager" object. An
// answer carries only text, so what it does depends on `nativeDialogType`, which holds the kind of
// the last dialog; several tests set it by hand to choose or clear that kind. Effects are read
// from the opened URLs, the library's list of shares, the toast text and the engine's quit
// request. The hub starts offline, so tests that need the network set `isInternetAvailable`
// themselves.
class NativeBridge : public BootedGame {
protected:
    void PressBack()
    {
        input.Hold(KeyCode::Escape);
        // One frame with the key down and one with it up, so two calls in a row count as two
        // presses.
        game.RunFrames(1);
        input.Release(KeyCode::Escape);
        game.RunFrames(1);
    }
    // The library's answer, as it arrives: a message to the object "PluginManager".
    static void Answer(std::string_view method, std::string_view text)
    {
        GameObject::Find("PluginManager")->SendMessage(method, text);
    }
};

} // namespace

TEST_F(NativeBridge, BackKeyRunsThePageOnTopOfTheStackAndShowsNoExitDialog)
{
    int closed = 0;
    CallMethod entry;
    entry.fun = [&] { ++closed; };
    entry.pageName = "ExitPage";
    bridge().StackManager->Push(entry);
    PressBack();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::NONE);
    EXPECT_EQ(bridge().StackManager->pages.size(), 1u) << "the page removes its entry itself";

    // The callback above only counts, so its entry is still on the stack and the test takes it
    // off.
    bridge().StackManager->Pop();
    CallMethod withText;
    // MethodType picks the callback: this entry runs `function` with `parameter`, while the first
    // one kept the default and ran `fun`.
    withText.MethodType = MethodType::PARAMETERIZED;
    withText.parameter = "close";
    std::string received;
    withText.function = [&](const std::string& p) { received = p; };
    bridge().StackManager->Push(withText);
    PressBack();
    EXPECT_EQ(received, "close");
}

TEST_F(NativeBridge, BackKeyOnlineWithWebViewTypeTogglesTheWebView)
{
    hub().isInternetAvailable = true;
    config().exitPageAdType = 1;
    // The origin is that of a server that is down, so the test is about the window and not about a
    // loaded page.
    ServerDataHandler::Instance->CommonData.ExitPage = ExitPage{.Landscape_Link = DevServerProcess::DownOrigin() + "/exit",
                                                                .Portrait_Link = std::nullopt};
    PressBack();
    EXPECT_TRUE(bridge().isWebViewShown);
    // The flag turns at the press, but the window may need more frames. The result of the wait is
    // not used because the next line checks the same thing.
    game.RunUntil([] { return NativeWindowShown("Native_WebView"); }, 120);
    EXPECT_TRUE(NativeWindowShown("Native_WebView"));
    PressBack();
    EXPECT_FALSE(bridge().isWebViewShown);
    EXPECT_FALSE(NativeWindowShown("Native_WebView"));
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::NONE);
}

TEST_F(NativeBridge, BackKeyOfflineAlwaysShowsTheExitDialogAndNoKeepsPlaying)
{
    // Types 1 and 2 choose other exit pages when online; offline each of them must end in the same
    // dialog.
    for (int type : {0, 1, 2}) {
        config().exitPageAdType = type;
        // Cleared each round, so the EXITPAGE below comes from this round's press and not from the
        // last one.
        bridge().nativeDialogType = NativeDialogType::NONE;
        PressBack();
        EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::EXITPAGE) << type;
        EXPECT_EQ(NativeText("Native_Dialog/Window/Message"), "QUIT GAME?");
        // Time is stopped first, so that the 1.0 below can only come from the answer No.
        Time::SetTimeScale(0.0f);
        EXPECT_TRUE(input.Click("Native_AlertNo"));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(game.engine().quitRequested());
    }
}

TEST_F(NativeBridge, DialogAnswersActByTheKindOfTheLastDialog)
{
    struct Case {
        NativeDialogType kind;
        const char* answer;
        const char* opened;  // "" for none
        bool quits;
        NativeDialogType kindAfter;
    };
    hub().isInternetAvailable = true;
    // The row that quits has to stay last: the quit request remains set, and the other rows expect
    // none. "maybe" stands for an answer that is neither yes nor no and must do nothing.
    const Case cases[] = {
        {NativeDialogType::RATEPOPUP, "yes", "market://details?id=com.tiltrider.test", false, NativeDialogType::RATEPOPUP},
        {NativeDialogType::RATEPOPUP, "no", "", false, NativeDialogType::RATEPOPUP},
        // No browser opened for the store page: the player never left, and the dialog is over.
        {NativeDialogType::UPDATEPOPUP, "yes", "market://details?id=com.tiltrider.test", false, NativeDialogType::NONE},
        {NativeDialogType::SHAREPOPUP, "NO", "", false, NativeDialogType::SHAREPOPUP},
        {NativeDialogType::WATCHVIDEO, "yes", "", false, NativeDialogType::WATCHVIDEO},
        {NativeDialogType::EXITPAGE, "maybe", "", false, NativeDialogType::EXITPAGE},
        {NativeDialogType::EXITPAGE, "yes", "", true, NativeDialogType::EXITPAGE},
    };
    for (const Case& c : cases) {
        bridge().nativeDialogType = c.kind;
        // The list of URLs only grows, so the count tells whether this row opened one. Without it,
        // the "no" of the second row would be compared with the store page opened by the first.
        const std::size_t opened = Application::openedURLs().size();
        Answer("AlertCallback", c.answer);
        EXPECT_EQ(Application::openedURLs().size() > opened ? LastOpenedUrl() : "", c.opened)
            << static_cast<int>(c.kind) << c.answer;
        EXPECT_EQ(game.engine().quitRequested(), c.quits) << static_cast<int>(c.kind) << c.answer;
        EXPECT_EQ(bridge().nativeDialogType, c.kindAfter);
    }
}

TEST_F(NativeBridge, RateYesMarksThePlayerAsRatedSoLevelPromptsStop)
{
    config().RatePopUp.isEnabled = true;
    config().RatePopUp.levelNumbers = std::vector<int>{3};
    hub().ShowRatePopUp(3);
    EXPECT_TRUE(input.Click("Native_AlertYes"));
    EXPECT_TRUE(GameDataHandler::Instance->GameData->isRated);
    // The answer leaves RATEPOPUP in place, so it is cleared to show whether the next call asks
    // again.
    bridge().nativeDialogType = NativeDialogType::NONE;
    // The same level as before, still in the list, so only the stored rating can hold the prompt
    // back.
    hub().ShowRatePopUp(3);
    EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::NONE);
}

TEST_F(NativeBridge, ShareYesSendsTheStorePageAndInstagramUsesTheFacebookLink)
{
    hub().isInternetAvailable = true;
    config().Share.FacebookShare = "https://share.example/facebook";
    bridge().nativeDialogType = NativeDialogType::SHAREPOPUP;
    Answer("AlertCallback", "yes");
    ASSERT_EQ(library().shares().size(), 1u);
    // An empty package means that the share is not aimed at one particular app.
    EXPECT_EQ(library().shares()[0].package, "");

    bridge().NativeSharing(NativeShare::INSTAGRAM);
    ASSERT_EQ(library().shares().size(), 2u);
    EXPECT_EQ(library().shares()[1].package, "com.instagram.android");
    EXPECT_EQ(library().shares()[1].link, "https://share.example/facebook");
}

TEST_F(NativeBridge, SharingOfflineSaysTheInternetIsNotAvailable)
{
    // The hub is still offline here, so the request must end in a toast before it reaches the
    // library.
    bridge().NativeSharing(NativeShare::WHATSAPP);
    EXPECT_TRUE(library().shares().empty());
    EXPECT_EQ(NativeText("Native_Toast/Text"), "Internet Not Available");
}

TEST_F(NativeBridge, WebViewAnswersOpenOnlyWhatTheyClaimToBe)
{
    struct Case {
        const char* action;
        const char* opened;  // "" for none
    };
    hub().isInternetAvailable = true;
    // An answer that is no known word opens a store page only if it has the form of a package
    // name. "com.x&id=evil" would put a second id into the link, and the space and the shell
    // characters cannot occur in a package name.
    for (const Case& c : {Case{"rateit", "market://details?id=com.tiltrider.test"},
                          Case{"com.tiltrider.offroad", "market://details?id=com.tiltrider.offroad"},
                          Case{"com.x&id=evil", ""}, Case{"a b", ""}, Case{"$(reboot)", ""}}) {
        const std::size_t opened = Application::openedURLs().size();
        Answer("WebViewCallback", c.action);
        EXPECT_EQ(Application::openedURLs().size() > opened ? LastOpenedUrl() : "", c.opened) << c.action;
    }
    // "no" only hides the view and "close" quits. "no" goes first because a quit request, once
    // made, would hide whether it had caused one.
    bridge().isWebViewShown = true;
    Answer("WebViewCallback", "no");
    EXPECT_FALSE(bridge().isWebViewShown);
    EXPECT_FALSE(game.engine().quitRequested());
    Answer("WebViewCallback", "close");
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST(DesktopNativeLibrary, PageLinksThatCallBackBecomeButtons)
{
    // The plain web link is left out, tag and attribute names match in either case, and tags
    // inside the text are dropped, so "GET <b>IT</b>" becomes "GET IT". The first of each pair is
    // what follows "callback:".
    const auto links = DesktopNativeLibrary::CallbackLinks(
        R"(<p>Hi <a href="https://x">web</a> <a href="callback:com.a.b">GET <b>IT</b></a><A HREF="callback:close">EXIT</A></p>)");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], (std::pair<std::string, std::string>{"com.a.b", "GET IT"}));
    EXPECT_EQ(links[1], (std::pair<std::string, std::string>{"close", "EXIT"}));
}

TEST_F(NativeBridge, InstalledPackagesComeFromTheDataFolderList)
{
    EXPECT_FALSE(bridge().IsGameAlreadyInstalled("com.tiltrider.offroad"));
    std::filesystem::create_directories(game.dataFolder() / "native");
    // The unnamed stream closes at the end of this statement, so the whole line is in the file
    // before the next call reads it.
    std::ofstream(game.dataFolder() / "native" / "installed_packages.txt") << "com.tiltrider.offroad\n";
    EXPECT_TRUE(bridge().IsGameAlreadyInstalled("com.tiltrider.offroad"));
    // Names must match whole: this one is only the beginning of a listed package.
    EXPECT_FALSE(bridge().IsGameAlreadyInstalled("com.tiltrider"));

    // The environment's list adds to the file's.
    ::setenv(DesktopNativeLibrary::kInstalledVariable, "com.tiltrider.stunts, com.tiltrider.hillclimb", 1);
    // This name follows a comma and a space, so the space must not count as part of it.
    EXPECT_TRUE(bridge().IsGameAlreadyInstalled("com.tiltrider.hillclimb"));
    EXPECT_TRUE(bridge().IsGameAlreadyInstalled("com.tiltrider.stunts"));
    EXPECT_TRUE(bridge().IsGameAlreadyInstalled("com.tiltrider.offroad"));
    EXPECT_FALSE(bridge().IsGameAlreadyInstalled("com.tiltrider"));
    EXPECT_FALSE(bridge().IsGameAlreadyInstalled(""));
    ::unsetenv(DesktopNativeLibrary::kInstalledVariable);
    // The answer changes as soon as the variable is gone, so the list is read again at each call
    // and not kept.
    EXPECT_FALSE(bridge().IsGameAlreadyInstalled("com.tiltrider.stunts"));
}

TEST_F(NativeBridge, DueNotificationsAreShownAsToastsAndCancelledOnesNever)
{
    using namespace std::chrono;
    const std::int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Times are in milliseconds since the epoch: the first is due in an hour, the other two were
    // due a second ago.
    bridge().SetLocalNotification(1, now + 3600 * 1000, "later");
    bridge().SetLocalNotification(2, now - 1000, "Your daily bonus is waiting");
    bridge().SetLocalNotification(3, now - 1000, "cancelled");
    // Cancelled before a frame has run. It was due at the same time as number 2, so only the
    // cancelling can keep it off the screen.
    bridge().CancelNotification(3);
    EXPECT_TRUE(std::filesystem::exists(game.dataFolder() / "native" / "notifications.json"));
    game.RunFor(1.1);
    EXPECT_EQ(NativeText("Native_Toast/Text"), "Tiltrider: Your daily bonus is waiting");
    // Long enough for the toast to go away, and for another one to appear if it were wrongly
    // waiting.
    game.RunFor(3.0);
    EXPECT_FALSE(NativeWindowShown("Native_Toast")) << "cancelled and future notifications stay away";
}
