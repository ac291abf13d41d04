// The social screens' answers when the social network says no or cannot be reached: the login
// screen tells a refusal and says nothing on a cancel; the friends screen shows that it is
// loading, says when the server is gone and keeps the list it had.

#include "tests/services/SocialFixture.h"

#include "platform/core/SceneLoader.h"
#include "platform/ui/Toggle.h"
#include "services/social/FacebookFriendsHandler.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/LoginSceneCalls.h"
#include "services/social/UserItem.h"

namespace {

LoginSceneCalls& LoginScreen()
{
    GameObject* page = GameObject::Find("LoginCanvas/LoginPage");
    EXPECT_TRUE(page);
    return *page->GetComponent<LoginSceneCalls>();
}

TEST_F(SocialGame, ACancelledLoginSaysNothingAndKeepsTheLoginScreen)
{
    struct Case {
        const char* consent;  // how the consent window is answered
        std::vector<std::string> server;
        const char* toast;
        bool leaves;  // the screen goes on to the menu
    };
    const Case cases[] = {
        {"cancel", {}, "", false},
        {"accept", {"--social-login", "refuse"}, "Authentication Failed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent);
        game.reset();
        server.reset();
        Boot(c.server, true, c.consent);
        OpenScene("LoginScene");
        ClearToast();
        LoginScreen().privacyPolicyCheckbox->SetIsOn(true);
        LoginScreen().userAgreementCheckbox->SetIsOn(true);
        LoginScreen().Facebook();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(ToastText(), c.toast);
        game->RunFor(1.0);
        EXPECT_EQ(SceneManager::GetActiveScene().name != "LoginScene", c.leaves);
    }
}

TEST_F(SocialGame, FriendsWithTheServerGoneSayItAndKeepTheLastList)
{
    Boot({});
    login().Login(LoginHandler::LoginType::FACEBOOK);
    ASSERT_TRUE(Settle());
    OpenScene("FriendsScene");
    ASSERT_TRUE(Settle());
    FacebookRequestFriendsHandler& requests = *FacebookRequestFriendsHandler::Instance;
    const std::size_t rows = FacebookFriendsHandler::Instance->rows().size();
    ASSERT_GT(rows, 0u);
    EXPECT_EQ(requests.statusText->text, "");

    server.reset();
    ClearToast();
    ASSERT_TRUE(input->Click("Friends_Requests"));
    EXPECT_EQ(requests.statusText->text, "LOADING...") << "while the request is out";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(requests.statusText->text, "Could not reach the server, try again");
    EXPECT_EQ(ToastText(), "Could not reach the server, try again");
    EXPECT_EQ(FacebookFriendsHandler::Instance->rows().size(), rows) << "the last list stays";
}

} // namespace
