#pragma once
// The account front: remembers how the player signed in, turns a login request of a given kind
// into the right action, and relays the social network handler's results to the screens through
// events of its own. Lives on the boot scene's hub object for the whole run.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <string_view>

class LoginHandler : public Component {
public:
    enum class LoginType { GUEST = 0, FACEBOOK = 1, TWITTER = 2 };

    static inline LoginHandler* Instance = nullptr;

    // Preference keys: how the player signed in (1 after a social network login; absent when
    // signed out or never signed in), and the name of the last social network login.
    static constexpr std::string_view kAuthenticationTypeKey = "login_page_authetication_type";
    static constexpr std::string_view kPlayerNameKey = "player_name";
    static constexpr std::string_view kGuestName = "Guest";

    // Raised while this component is enabled.
    static inline Event<> Authenticated;
    static inline Event<> AuthenticateFailed;
    static inline Event<> Share;
    static inline Event<const Sprite&> LoadPicture;  // an empty sprite: no picture
    static inline Event<const std::string&> LoadName;

    // state
    LoginType loginType = LoginType::GUEST;  // the last requested kind

    void Login(LoginType type);
    // True exactly when the sign-in kind is stored.
    static bool isAuthenticated();
    // The stored kind (0 when absent); writes it to the error-level log.
    static int getAuthenticatedType();
    void SignOut();

    // engine hooks
    void Awake() override;
    // Installs the relays of the social network handler's events.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Event<>::Token m_authenticated = 0;
    Event<>::Token m_failed = 0;
    Event<>::Token m_share = 0;
    Event<const std::string&>::Token m_name = 0;
    Event<const Sprite&>::Token m_picture = 0;
};
