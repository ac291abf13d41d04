// The login screen's answers to the social network's consent window: a refusal is told, a cancel
// is the player's own choice and says nothing.

#include "tests/services/SocialFixture.h"

#include "platform/core/SceneLoader.h"
#include "platform/ui/Toggle.h"
#include "services/social/LoginSceneCalls.h"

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

} // namespace
