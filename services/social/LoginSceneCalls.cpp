/*
 * Lets the player past the login screen. A button press goes through the agreement check and then
 * to LoginHandler as a login kind; the answer comes back through LoginHandler's static events,
 * heard only while this component is enabled. A success, and a failure that was not a cancel, both
 * end in LoadNextScene, which starts at most one scene change.
 */
#include "services/social/LoginSceneCalls.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Toggle.h"
#include "services/hub/PluginManager.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/LoginHandler.h"

namespace {

void Toast(std::string_view text)
{
    // Until the game has its language table the toasts are in English.
    if (PluginManager::Instance)
        PluginManager::Instance->ShowToast(std::string(text));
}

} // namespace

void LoginSceneCalls::OnEnable()
{
    m_authenticated = LoginHandler::Authenticated.AddListener([this] { OnAuthenticated(); });
    m_failed = LoginHandler::AuthenticateFailed.AddListener([this] { OnAuthenticateFailed(); });
}

void LoginSceneCalls::OnDisable()
{
    // The events are static and outlive the screen, so a listener left behind would call into a
    // destroyed component through its captured this.
    LoginHandler::Authenticated.RemoveListener(m_authenticated);
    LoginHandler::AuthenticateFailed.RemoveListener(m_failed);
}

bool LoginSceneCalls::CheckAgreements()
{
    // The boxes are tested in order: with both unticked only the privacy toast shows. A box not
    // set in the scene counts as unticked and blocks all three login buttons.
    if (!privacyPolicyCheckbox || !privacyPolicyCheckbox->isOn()) {
        Toast(kPleaseAgreePrivacyPolicy);
        return false;
    }
    if (!userAgreementCheckbox || !userAgreementCheckbox->isOn()) {
        Toast(kPleaseAgreeUserAgreement);
        return false;
    }
    return true;
}

void LoginSceneCalls::Guest()
{
    if (CheckAgreements() && LoginHandler::Instance)
        LoginHandler::Instance->Login(LoginHandler::LoginType::GUEST);
}

void LoginSceneCalls::Facebook()
{
    if (CheckAgreements() && LoginHandler::Instance)
        LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

void LoginSceneCalls::Twitter()
{
    if (CheckAgreements() && LoginHandler::Instance)
        LoginHandler::Instance->Login(LoginHandler::LoginType::TWITTER);
}

void LoginSceneCalls::PrivacyPolicy()
{
    if (!privacyPolicyUrl.empty())
        Application::OpenURL(privacyPolicyUrl);
}

void LoginSceneCalls::UserAgreements()
{
    if (!userAgreementUrl.empty())
        Application::OpenURL(userAgreementUrl);
}

void LoginSceneCalls::OnLanguageSelectionClick()
{
    OpenLanguagePanel();
}

void LoginSceneCalls::OpenLanguagePanel()
{
    if (LanguageSelection)
        LanguageSelection->SetActive(true);
    else
        Debug::Log("Login screen: no language panel in this build");
}

void LoginSceneCalls::OnAuthenticated()
{
    if (Loading)
        Loading->SetActive(true);
    LoadNextScene();
}

void LoginSceneCalls::OnAuthenticateFailed()
{
    // A cancel is the player's own choice: nothing to tell, and the screen stays for another way in.
    if (FacebookHandler_Quorvel::Instance && FacebookHandler_Quorvel::Instance->loginCancelled)
        return;
    // After the toast a failed login moves on to the next scene just as a successful one does.
    Toast(kAuthenticationFailed);
    LoadNextScene();
}

void LoginSceneCalls::LoadNextScene()
{
    // A guest login raises Authenticated and then its name and picture: one scene change only.
    if (m_leaving || !PluginManager::Instance || PluginManager::Instance->NextScene.empty())
        return;
    // Set before the load is requested: the load is asynchronous, so another event can arrive
    // while this screen still lives.
    m_leaving = true;
    SceneManager::LoadSceneAsync(PluginManager::Instance->NextScene);
}
