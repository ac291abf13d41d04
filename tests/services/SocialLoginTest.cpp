// The social network login against the local service server: the login screen's agreements, the
// guest and social logins with their name, picture and stored kind, a second login while the SDK
// holds one, sign-out of both kinds, refused and cancelled logins, hostile picture answers, and the
// player's card in the menu.

#include "tests/services/SocialFixture.h"

#include "menu/MenuProfile.h"
#include "platform/input/Input.h"
#include "platform/sdk/FacebookLoginScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/social/LoginSceneCalls.h"
#include "services/social/ProfilePicture.h"

namespace {

using LoginType = LoginHandler::LoginType;

// Finds the page anew on each call, so no reference is kept across a scene change. Callers must
// have LoginScene open.
LoginSceneCalls& LoginScreen()
{
    GameObject* page = GameObject::Find("LoginCanvas/LoginPage");
    EXPECT_TRUE(page);
    return *page->GetComponent<LoginSceneCalls>();
}

} // namespace

TEST_F(SocialGame, TheLoginScreenChecksThePrivacyPolicyBeforeTheUserAgreement)
{
    Boot({});
    OpenScene("LoginScene");
    struct Case {
        bool privacy;
        bool agreement;
        const char* toast;  // empty: the login goes ahead
    };
    // The order matters: the first three cases are refused and stay on the login screen, while the
    // last one signs in and leaves it. With both boxes empty the privacy toast wins, which shows
    // which check comes first.
    const Case cases[] = {
        {false, false, "Please Agree Privacy Policy"},
        {false, true, "Please Agree Privacy Policy"},
        {true, false, "Please Agree User Agreement"},
        {true, true, ""},
    };
    for (const Case& c : cases) {
        LoginEvents events;
        // Without this the toast of the case before would remain, and the last case, which expects
        // an empty text, could not pass.
        ClearToast();
        LoginScreen().privacyPolicyCheckbox->SetIsOn(c.privacy);
        LoginScreen().userAgreementCheckbox->SetIsOn(c.agreement);
        LoginScreen().Guest();
        EXPECT_EQ(ToastText(), c.toast) << c.privacy << c.agreement;
        // An empty toast text stands for success: !*c.toast is true for "" and false for "Please
        // Agree Privacy Policy". No frame runs in between, so the guest login must raise its event
        // within the call.
        EXPECT_EQ(events.Saw("authenticated"), !*c.toast) << c.privacy << c.agreement;
    }
    // The agreed guest login goes on to the hub's next scene and the menu.
    EXPECT_TRUE(game->RunUntilScene("MenuScene"));
}

TEST_F(SocialGame, TheLoginScreenOpensTheTwoDocumentsAndTicksItsBoxesByClicks)
{
    Boot({});
    OpenScene("LoginScene");
    ASSERT_TRUE(input->Click("Login_PrivacyPolicy"));
    // The settings' addresses were all moved to the local server's origin, so the documents open
    // there.
    EXPECT_EQ(Application::openedURLs().back(), server->origin() + "/privacy");
    ASSERT_TRUE(input->Click("Login_UserAgreement"));
    EXPECT_EQ(Application::openedURLs().back(), server->origin() + "/terms");
    ASSERT_TRUE(input->Click("Login_PrivacyBox"));
    ASSERT_TRUE(input->Click("Login_AgreementBox"));
    // Passes only if both clicks reached their boxes and turned them on, so the boxes must have
    // started unticked.
    EXPECT_TRUE(LoginScreen().CheckAgreements());
    // LANGUAGE opens the language panel; the back key closes it first, then returns to the menu
    // without signing in.
    EXPECT_TRUE(input->Click("Login_Language"));
    ASSERT_TRUE(LoginScreen().LanguageSelection);
    EXPECT_TRUE(LoginScreen().LanguageSelection->activeSelf());
    // One frame with the key held and one after its release make a complete press, so the next
    // call counts as a new press and not as the same one still held.
    auto backKey = [this] {
        input->Hold(Input::backKey);
        game->RunFrames(1);
        input->Release(Input::backKey);
        game->RunFrames(1);
    };
    backKey();
    EXPECT_FALSE(LoginScreen().LanguageSelection->activeSelf());
    EXPECT_EQ(game->scenes().activeScene().name, "LoginScene");
    backKey();
    EXPECT_TRUE(game->RunUntilScene("MenuScene"));
    EXPECT_FALSE(LoginHandler::isAuthenticated());
}

TEST_F(SocialGame, AGuestIsCalledGuestWithNoPictureAndNothingStored)
{
    Boot({});
    LoginEvents events;
    PluginManager::Instance->Login(LoginType::GUEST);  // the hub's facade
    // The whole list is compared, so order counts and a "share" or "failed" would break it. No
    // frames run first: a guest login raises its events before Login returns.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"authenticated", "name:Guest", "no picture"}));
    // A guest leaves no stored kind, and that is what sign-out later uses to tell a guest from a
    // social login.
    EXPECT_FALSE(Preferences::HasKey(LoginHandler::kAuthenticationTypeKey));
    EXPECT_FALSE(LoginHandler::isAuthenticated());
    EXPECT_EQ(sdk().pendingCount(), 0);
    EXPECT_FALSE(sdk().IsLoggedIn());
}

TEST_F(SocialGame, ASocialLoginStoresItsKindAndNameAndLoadsThePictureAgainOnASecondLogin)
{
    Boot({});
    // Each round has its own recorder, so the second must raise all its events again although the
    // SDK is already logged in and the stored values are unchanged.
    for (int round = 1; round <= 2; ++round) {
        LoginEvents events;
        login().Login(LoginType::FACEBOOK);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(events.Saw("authenticated")) << round;
        EXPECT_TRUE(events.Saw("share")) << round;
        EXPECT_TRUE(events.Saw("name:Sam Tilt")) << round;
        EXPECT_TRUE(events.Saw("picture")) << round;
        EXPECT_EQ(events.lastPicture.size, Vector2(128, 128));
        EXPECT_EQ(Preferences::GetInt(LoginHandler::kAuthenticationTypeKey), 1);
        EXPECT_EQ(Preferences::GetString(LoginHandler::kPlayerNameKey), "Sam Tilt");
        EXPECT_EQ(FacebookHandler_Quorvel::Instance->userName, "Sam Tilt");
    }
    // The second login found the SDK logged in: no second login window or request.
    EXPECT_EQ(ServerRequests("POST /social/login"), 1);
    // The downloaded picture is also kept as a file, under the name "me" for the player.
    EXPECT_TRUE(std::filesystem::exists(ProfilePicture::FileFor("me")));
}

TEST_F(SocialGame, SigningOutDeletesBothKeysAndLogsTheSdkOutOnlyAfterASocialLogin)
{
    Boot({});
    struct Case {
        const char* kind;
        bool socialKindStored;
        bool sdkLoggedInAfter;
    };
    // Sign-out decides by the stored kind, not by the SDK's state. With the kind stored the SDK is
    // logged out; with the key removed it stays logged in, although it was logged in before both
    // sign-outs.
    const Case cases[] = {{"social", true, false}, {"guest", false, true}};
    for (const Case& c : cases) {
        login().Login(LoginType::FACEBOOK);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(sdk().IsLoggedIn());
        if (!c.socialKindStored)
            Preferences::DeleteKey(LoginHandler::kAuthenticationTypeKey);  // as after a guest login
        // Clears the log after the login, so the sign-out message found below belongs to this
        // round.
        LogCapture::Clear();
        login().SignOut();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(sdk().IsLoggedIn(), c.sdkLoggedInAfter) << c.kind;
        EXPECT_FALSE(Preferences::HasKey(LoginHandler::kAuthenticationTypeKey)) << c.kind;
        // In the guest case the kind key was already gone, so there it is this check that shows
        // sign-out deleting something.
        EXPECT_FALSE(Preferences::HasKey(LoginHandler::kPlayerNameKey)) << c.kind;
        EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Sign OUt Successfully")) << c.kind;
    }
}

TEST_F(SocialGame, APictureAnswerWithoutAnAddressOrWithAHostilePictureRaisesNoPictureEvent)
{
    // The picture answer is fixed by the server's start arguments, so each case needs a new server
    // and a newly booted game.
    for (const char* answer : {"no-url", "too-large", "not-a-picture"}) {
        SCOPED_TRACE(answer);
        server.reset();
        game.reset();
        Boot({"--social-picture", answer});
        LoginEvents events;
        login().Login(LoginType::FACEBOOK);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(events.Saw("name:Sam Tilt"));
        // A bad picture must not spoil the login itself: the name still arrives. Saw compares
        // whole entries, so a "no picture" entry would not count as "picture" here.
        EXPECT_FALSE(events.Saw("picture"));
        EXPECT_FALSE(std::filesystem::exists(ProfilePicture::FileFor("me")));
        // Without an address nothing is fetched at all.
        EXPECT_EQ(ServerRequests("GET /social/pictures/") > 0, std::string(answer) != "no-url");
    }
}

TEST_F(SocialGame, ARefusedLoginFailsAndTheLoginScreenGoesOnAfterItsToast)
{
    Boot({"--social-login", "refuse"});
    OpenScene("LoginScene");
    LoginEvents events;
    // Both boxes are ticked so that the toast seen below can only come from the refusal, not from
    // a missing agreement.
    LoginScreen().privacyPolicyCheckbox->SetIsOn(true);
    LoginScreen().userAgreementCheckbox->SetIsOn(true);
    LoginScreen().Facebook();
    ASSERT_TRUE(Settle());
    // Exactly one event: a refused login raises no name, picture or share.
    EXPECT_EQ(events.seen, std::vector<std::string>{"failed"});
    EXPECT_EQ(ToastText(), "Authentication Failed");
    EXPECT_FALSE(LoginHandler::isAuthenticated());
    // A failed login does not hold the player on this screen; the game goes on to the menu without
    // an account.
    EXPECT_TRUE(game->RunUntilScene("MenuScene"));
}

TEST_F(SocialGame, TheLoginWindowAsksThePlayerWhoCanCancelOrContinue)
{
    // With "ask" the login window waits for a click, where the default "accept" has the settings
    // answer it.
    Boot({}, true, "ask");
    struct Case {
        const char* button;
        const char* outcome;
    };
    // Cancel has to come first because it leaves the SDK logged out. After Continue the SDK is
    // logged in, and another login would open no window.
    for (const Case c : {Case{"Social_LoginCancel", "failed"}, Case{"Social_LoginContinue", "authenticated"}}) {
        LoginEvents events;
        login().Login(LoginType::FACEBOOK);
        game->RunFrames(1);
        ASSERT_TRUE(FacebookLoginScreen::IsShown());
        // The login stays pending while the window is open, so Settle can only succeed after the
        // click.
        EXPECT_EQ(sdk().pendingCount(), 1);
        ASSERT_TRUE(input->Click(c.button));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(FacebookLoginScreen::IsShown());
        EXPECT_TRUE(events.Saw(c.outcome)) << c.button;
    }
}

TEST_F(SocialGame, OfflineASocialLoginOnlyToastsThatThereIsNoNetwork)
{
    Boot({}, false);
    LoginEvents events;
    login().Login(LoginType::FACEBOOK);
    EXPECT_EQ(ToastText(), "Network Not Available");
    // Not even "failed" is raised: the login stops at the toast, before anything is asked of the
    // SDK.
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(sdk().pendingCount(), 0);
}

TEST_F(SocialGame, TheMenuCardShowsTheStoredNameAndPictureAfterASocialLoginAndLogInAfterSignOut)
{
    Boot({});
    login().Login(LoginType::FACEBOOK);
    ASSERT_TRUE(Settle());
    // A new menu reads what the login stored.
    OpenScene("MenuScene");
    GameObject* card = GameObject::Find("MenuCanvas/PanelSet/HomePage/Profile");
    ASSERT_TRUE(card);
    MenuProfile* profile = card->GetComponent<MenuProfile>();
    EXPECT_EQ(profile->Name->text, "Sam Tilt");
    EXPECT_TRUE(profile->Picture->sprite);
    EXPECT_TRUE(profile->FriendsButton->activeSelf());
    EXPECT_FALSE(profile->LoginButton->activeSelf());
    // The card must change within this call, as no frame runs before the checks. The login and
    // friends buttons swap, so one of them is shown at a time.
    profile->OnSignOutClick();
    EXPECT_EQ(profile->Name->text, "Guest");
    EXPECT_FALSE(profile->Picture->sprite);
    EXPECT_TRUE(profile->LoginButton->activeSelf());
    EXPECT_FALSE(profile->FriendsButton->activeSelf());
}

TEST_F(SocialGame, ALinkSharedWhileLoggedInIsRecordedByTheSocialNetwork)
{
    Boot({});
    const std::string link = server->origin() + "/share/facebook";
    FacebookHandler_Quorvel::Instance->ShareLink(link);  // not logged in yet: nothing is recorded
    // Waits here so that a share wrongly sent before the login would already be on the server's
    // record when it is read below.
    ASSERT_TRUE(Settle());
    login().Login(LoginType::FACEBOOK);
    ASSERT_TRUE(Settle());
    FacebookHandler_Quorvel::Instance->ShareLink(link);
    ASSERT_TRUE(Settle());
    const HttpClient::Response shares = HttpClient::Get(server->origin() + "/social/shares", {}, 5.0);
    // The record must hold exactly one entry, with the player's id and the link, so this also
    // proves that the first share left nothing.
    EXPECT_EQ(shares.body, R"([{"user":"100001","link":")" + link + R"("}])");
    // Without the social network's own application the share dialogs are web pages.
    EXPECT_EQ(sdk().shareDialogMode(), FacebookSdk::ShareDialogMode::Web);
}

TEST_F(SocialGame, AGraphQueryThatCouldLeaveTheGraphFailsWithoutARequest)
{
    Boot({});
    login().Login(LoginType::FACEBOOK);
    ASSERT_TRUE(Settle());
    // The start-up's own games-services sign-in (for the cloud save) is not the graph's doing.
    const int gamesRequestsBefore = ServerRequests("/games/");
    // The queries try to climb out of the graph's path, name another host, add a header through a
    // line break, or are malformed by a space or by being empty.
    for (const char* query : {"../games/achievements", "http://127.0.0.1:1/x", "me\r\nHost: elsewhere", "me fields", ""}) {
        std::string error;
        // The callback writes to a local string by reference, so the answer must come before the
        // loop's turn ends; the Settle below waits for it.
        sdk().API(query, FacebookSdk::HttpMethod::GET, [&error](const FacebookSdk::GraphResult& r) { error = r.error; });
        ASSERT_TRUE(Settle());
        EXPECT_NE(error.find("not a graph query"), std::string::npos) << query;
    }
    // The first query points at a games address, so a request that slipped through would raise
    // this count.
    EXPECT_EQ(ServerRequests("/games/"), gamesRequestsBefore);
}
