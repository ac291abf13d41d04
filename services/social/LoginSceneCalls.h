#pragma once
// Drives the login screen: the privacy-policy and user-agreement check boxes, the guest and
// social network buttons, the links to the two documents, the language button, and the move to
// the hub's next scene once the player signed in (or the login failed).

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>

class GameObject;
class Toggle;

class LoginSceneCalls : public Component {
public:
    static constexpr std::string_view kPleaseAgreePrivacyPolicy = "Please Agree Privacy Policy";
    static constexpr std::string_view kPleaseAgreeUserAgreement = "Please Agree User Agreement";
    static constexpr std::string_view kAuthenticationFailed = "Authentication Failed";

    // scene data
    GameObject* Loading = nullptr;  // the loading overlay
    Toggle* privacyPolicyCheckbox = nullptr;
    Toggle* userAgreementCheckbox = nullptr;
    GameObject* LanguageSelection = nullptr;  // the language panel (its root); opened by LANGUAGE
    std::string privacyPolicyUrl;             // the two documents (build settings)
    std::string userAgreementUrl;

    // buttons
    void Guest();
    void Facebook();
    void Twitter();
    // True when both boxes are ticked; otherwise a toast for the first one that is not.
    bool CheckAgreements();
    void PrivacyPolicy();
    void UserAgreements();
    void OnLanguageSelectionClick();

    // engine hooks
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAuthenticated();
    void OnAuthenticateFailed();
    void LoadNextScene();
    // Opens the language panel, or logs that this build has none.
    void OpenLanguagePanel();

    Event<>::Token m_authenticated = 0;
    Event<>::Token m_failed = 0;
    bool m_leaving = false;
};
