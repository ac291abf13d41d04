#pragma once
// The social network's handler: initialisation (the hub asks for it when it goes on to the next
// scene with a network), the login with read permissions, the player's name and profile picture,
// logout, link shares, and the game's page events as app events. It reports through static
// events; the account front (LoginHandler) relays them to the screens.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/FacebookSdk.h"
#include "platform/sdk/SocialSettings.h"
#include "platform/ui/Sprite.h"
#include "services/social/LoginHandler.h"

#include <memory>
#include <string>
#include <string_view>

class FacebookHandler_Quorvel : public Component {
public:
    static inline FacebookHandler_Quorvel* Instance = nullptr;

    // The permissions of the login, in the order they are asked for.
    static constexpr const char* kReadPermissions[] = {"public_profile", "email", "user_friends"};
    // The social network's own application; without it the share dialogs are web pages.
    static constexpr std::string_view kSocialAppPackage = "com.facebook.katana";
    static constexpr std::string_view kNameQuery = "me?fields=name";
    static constexpr std::string_view kPictureQuery = "/me/picture?g&width=128&height=128&redirect=false";
    static constexpr std::string_view kInternetNotAvailable = "Internet Not Available";
    // The profile picture's file in the data folder.
    static constexpr std::string_view kPictureFile = "/social_profile.png";

    static inline Event<LoginHandler::LoginType> FacebookAuthenticated;
    static inline Event<> FacebookAuthenticateFailed;
    static inline Event<> FacebookShare;
    static inline Event<const Sprite&> FacebookLoadPicture;
    static inline Event<const std::string&> FacebookLoadName;

    // scene data
    AnalyticsSettings settings;  // the application id and the collector
    SocialSettings social;       // the social network's server and the login window's answer

    // state
    bool isInitialized = false;  // the SDK is initialised and the app activation was reported
    std::string userName;        // the player's name from the last name request
    bool loginCancelled = false; // the last failed login was the player's own cancel

    // Initialises the SDK when it is not yet, and reports the app activation.
    void Initialize();
    void Login();
    void LoadProfilePicture();
    void LoadName();
    void SignOut();
    // Shares a link from the logged-in account (recorded by the social network); then
    // BridgeManager_Quorvel.OnFacebookShare with the outcome.
    void ShareLink(const std::string& link);

    // App events with a value to sum of 1.0; dropped silently while the SDK is not initialised.
    void LogEvent(const std::string& page);
    // The parameter map { page -> levelNo }.
    void LogEvent(const std::string& page, int levelNo);

    FacebookSdk* sdk() const { return m_sdk.get(); }

    // engine hooks
    void Awake() override;
    // Hands the SDK's answers over, on the main thread.
    void Update() override;
    void OnDestroy() override;

private:
    // The login's completion.
    void OnLoggedIn(bool loggedIn);

    std::unique_ptr<FacebookSdk> m_sdk;
};
