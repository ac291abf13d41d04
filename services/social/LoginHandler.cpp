/*
 * Stands between the social network handler and the screens: results come in through that
 * handler's static events, the sign-in kind and name are stored in preferences, and this class's
 * own events are raised. The relays exist between OnEnable and OnDisable, so a result that arrives
 * while the component is disabled is neither stored nor passed on. A guest login bypasses the
 * network handler and raises the events from inside Login.
 */
#include "services/social/LoginHandler.h"

#include "platform/core/Debug.h"
#include "platform/core/PreferenceStore.h"
#include "services/hub/PluginManager.h"
#include "services/social/FacebookHandler_Quorvel.h"

void LoginHandler::Awake()
{
    Instance = this;
}

void LoginHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void LoginHandler::OnEnable()
{
    // The kind is stored before the event goes on, so a listener that calls isAuthenticated()
    // already gets true.
    m_authenticated = FacebookHandler_Quorvel::FacebookAuthenticated.AddListener([](LoginType) {
        Preferences::SetInt(kAuthenticationTypeKey, static_cast<int>(LoginType::FACEBOOK));
        Authenticated.Invoke();
    });
    m_failed = FacebookHandler_Quorvel::FacebookAuthenticateFailed.AddListener([] { AuthenticateFailed.Invoke(); });
    // The name of a social network login is kept, so the menu shows it at the next start before
    // (or without) a new login; the stored name is what the screens are given.
    m_name = FacebookHandler_Quorvel::FacebookLoadName.AddListener([](const std::string& name) {
        Preferences::SetString(kPlayerNameKey, name);
        const std::string stored = Preferences::GetString(kPlayerNameKey, name);
        LoadName.Invoke(stored);
    });
    m_picture = FacebookHandler_Quorvel::FacebookLoadPicture.AddListener([](const Sprite& sprite) { LoadPicture.Invoke(sprite); });
    m_share = FacebookHandler_Quorvel::FacebookShare.AddListener([] { Share.Invoke(); });
}

void LoginHandler::OnDisable()
{
    FacebookHandler_Quorvel::FacebookAuthenticated.RemoveListener(m_authenticated);
    FacebookHandler_Quorvel::FacebookAuthenticateFailed.RemoveListener(m_failed);
    FacebookHandler_Quorvel::FacebookLoadName.RemoveListener(m_name);
    FacebookHandler_Quorvel::FacebookLoadPicture.RemoveListener(m_picture);
    FacebookHandler_Quorvel::FacebookShare.RemoveListener(m_share);
}

void LoginHandler::Login(LoginType type)
{
    loginType = type;
    switch (type) {
    case LoginType::FACEBOOK:
        // Offline, the player gets a toast and no event is raised, so a screen waiting for a
        // result stays as it is. Without a hub neither branch runs.
        if (PluginManager::Instance && PluginManager::Instance->isInternetAvailable) {
            if (FacebookHandler_Quorvel::Instance)
                FacebookHandler_Quorvel::Instance->Login();
        } else if (PluginManager::Instance) {
            // Until the game has its language table the toast is in English.
            PluginManager::Instance->ShowToast(std::string(PluginManager::kNetworkNotAvailable));
        }
        break;
    case LoginType::GUEST:
        // A guest stores nothing: isAuthenticated() stays false.
        Authenticated.Invoke();
        LoadName.Invoke(std::string(kGuestName));
        LoadPicture.Invoke(Sprite{});
        break;
    case LoginType::TWITTER: break;
    }
}

bool LoginHandler::isAuthenticated()
{
    return Preferences::HasKey(kAuthenticationTypeKey);
}

int LoginHandler::getAuthenticatedType()
{
    // The default 0 equals GUEST, so an absent key and a stored guest look the same here;
    // isAuthenticated() tells them apart by the key's presence.
    const int type = Preferences::GetInt(kAuthenticationTypeKey, 0);
    Debug::LogError(std::to_string(type));
    return type;
}

void LoginHandler::SignOut()
{
    // The kind must be read before the keys go: after the delete it would be 0 and the network's
    // own sign-out would be skipped.
    if (getAuthenticatedType() == static_cast<int>(LoginType::FACEBOOK) && FacebookHandler_Quorvel::Instance)
        FacebookHandler_Quorvel::Instance->SignOut();
    Preferences::DeleteKey(kAuthenticationTypeKey);
    Preferences::DeleteKey(kPlayerNameKey);
    Debug::LogError("Sign OUt Successfully");
}
