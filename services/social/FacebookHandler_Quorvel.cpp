/*
 * Holds one FacebookSdk from Awake to OnDestroy and turns its answers into the class's static
 * events. Update hands those answers over, so it has to run for any login or query to finish. A
 * login ends in OnLoggedIn, which announces the outcome and, while online, starts the picture and
 * name queries; these raise events of their own. The methods that use m_sdk unchecked need Awake
 * to have run.
 */
#include "services/social/FacebookHandler_Quorvel.h"

#include "platform/core/Debug.h"
#include "platform/serialization/JsonValue.h"
#include "services/analytics/AnalyticsSdkHost.h"
#include "services/hub/PluginManager.h"
#include "services/native/BridgeManager_Quorvel.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/social/ProfilePicture.h"

namespace {

bool Online()
{
    // Without a PluginManager the device counts as offline.
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

} // namespace

void FacebookHandler_Quorvel::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<FacebookSdk>(settings, AnalyticsSdkHost::Folder(), social.WithEnvironment());
}

void FacebookHandler_Quorvel::Update()
{
    m_sdk->DispatchCompletions();
}

void FacebookHandler_Quorvel::OnDestroy()
{
    // If a later handler's Awake has already replaced the pointer, it stays as it is.
    if (Instance == this)
        Instance = nullptr;
    m_sdk.reset();
}

void FacebookHandler_Quorvel::Initialize()
{
    // A failed Init returns before the activation is reported, and isInitialized keeps its value.
    // On an SDK that is already initialised, Init is skipped but the activation is reported again.
    if (!m_sdk->IsInitialized() && !m_sdk->Init())
        return;
    m_sdk->ActivateApp();
    isInitialized = true;
}

void FacebookHandler_Quorvel::Login()
{
    // Cleared first, so an earlier attempt's cancel does not colour this one.
    loginCancelled = false;
    QuorvelLibHandler_Quorvel* library = QuorvelLibHandler_Quorvel::Instance;
    if (!library || !library->IsGameAlreadyInstalled(std::string(kSocialAppPackage)))
        m_sdk->SetShareDialogMode(FacebookSdk::ShareDialogMode::Web);
    if (!Online()) {
        // Until the game has its language table the toast is in English.
        if (PluginManager::Instance)
            PluginManager::Instance->ShowToast(std::string(kInternetNotAvailable));
        return;
    }
    // An open session needs no login window, but takes the same path as a fresh login, so
    // listeners hear the event again.
    if (m_sdk->IsLoggedIn()) {
        OnLoggedIn(true);
        return;
    }
    m_sdk->LogInWithReadPermissions({std::begin(kReadPermissions), std::end(kReadPermissions)},
                                    [this](const FacebookSdk::LoginAnswer& answer) {
                                        // Set before OnLoggedIn, because listeners of the failure
                                        // event read the flag while that event runs.
                                        loginCancelled = answer.result == FacebookSdk::LoginResult::Cancelled;
                                        OnLoggedIn(answer.result == FacebookSdk::LoginResult::LoggedIn);
                                    });
}

void FacebookHandler_Quorvel::OnLoggedIn(bool loggedIn)
{
    if (!loggedIn) {
        FacebookAuthenticateFailed.Invoke();
        return;
    }
    FacebookAuthenticated.Invoke(LoginHandler::LoginType::FACEBOOK);
    if (Online())
        LoadProfilePicture();
    if (Online())
        LoadName();
    // Raised on each successful login without waiting for the picture or the name.
    FacebookShare.Invoke();
}

void FacebookHandler_Quorvel::LoadName()
{
    m_sdk->API(std::string(kNameQuery), FacebookSdk::HttpMethod::GET, [this](const FacebookSdk::GraphResult& result) {
        const JsonParseResult parsed = JsonValue::Parse(result.rawResult);
        // Stays null for text that is not a JSON object, so the test below covers a failed
        // request, a missing name and a wrong type alike. In each case userName keeps its last
        // value.
        const JsonValue* name = parsed && parsed.value->IsObject() ? parsed.value->Find("name") : nullptr;
        if (!result.ok() || !name || !name->IsString()) {
            Debug::LogError("Social network: the name could not be read" + (result.ok() ? "" : ": " + result.error));
            return;
        }
        userName = name->AsString();
        FacebookLoadName.Invoke(userName);
    });
}

void FacebookHandler_Quorvel::LoadProfilePicture()
{
    m_sdk->API(std::string(kPictureQuery), FacebookSdk::HttpMethod::GET, [this](const FacebookSdk::GraphResult& result) {
        if (!result.ok()) {
            Debug::LogError(result.error);
            return;
        }
        const JsonParseResult parsed = JsonValue::Parse(result.rawResult);
        // The expected shape is {"data": {"url": "..."}}; any other shape ends as an empty
        // address.
        const JsonValue* data = parsed && parsed.value->IsObject() ? parsed.value->Find("data") : nullptr;
        const JsonValue* url = data && data->IsObject() ? data->Find("url") : nullptr;
        const std::string address = url && url->IsString() ? url->AsString() : std::string();
        // Without an address there is nothing to fetch: no picture event.
        if (address.empty()) {
            Debug::Log("Social network: the picture answer has no address");
            return;
        }
        StartCoroutine(ProfilePicture::Download(address, ProfilePicture::FileFor("me"), m_sdk->socialSettings(),
                                                [](const Sprite& sprite) { FacebookLoadPicture.Invoke(sprite); }));
    });
}

void FacebookHandler_Quorvel::SignOut()
{
    if (m_sdk->IsLoggedIn())
        m_sdk->LogOut();
}

void FacebookHandler_Quorvel::ShareLink(const std::string& link)
{
    m_sdk->ShareLink(link, [](bool shared) {
        // Looked up when the answer arrives, since the bridge may have come or gone since the
        // share began.
        if (BridgeManager_Quorvel::Instance)
            BridgeManager_Quorvel::Instance->OnFacebookShare(shared);
    });
}

void FacebookHandler_Quorvel::LogEvent(const std::string& page)
{
    if (m_sdk && m_sdk->IsInitialized())
        m_sdk->LogAppEvent(page, 1.0f, {});
}

void FacebookHandler_Quorvel::LogEvent(const std::string& page, int levelNo)
{
    // For example, LogEvent("Home", 3) sends the event Home with the value 1.0 and the parameter
    // Home = 3.
    if (m_sdk && m_sdk->IsInitialized())
        m_sdk->LogAppEvent(page, 1.0f, {{page, levelNo}});
}
