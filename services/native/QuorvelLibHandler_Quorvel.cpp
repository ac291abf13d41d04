#include "services/native/QuorvelLibHandler_Quorvel.h"

#include "data/GameConstants_Quorvel.h"
#include "data/GameDataHandler.h"
#include "localisation/LanguageHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "services/hub/CommonData.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/hub/StackManager.h"
#include "services/social/RatePopUp_Quorvel.h"

#include <algorithm>
#include <cctype>
#include <sys/utsname.h>

namespace {

constexpr std::string_view kInternetNotAvailable = "Internet Not Available";
// Told when the configuration has no link to share to the chosen target.
constexpr std::string_view kSharingNotAvailable = "Sharing Not Available";

struct ShareTarget {
    const char* package;
    std::optional<std::string> Share::*link;
    const char* appName;  // as the player knows the application
};

// By NativeShare value 0..3.
const ShareTarget kShareTargets[] = {
    {"com.facebook.katana", &Share::FacebookShare, "Facebook"},
    {"com.twitter.android", &Share::TwitterShare, "Twitter"},
    {"com.whatsapp", &Share::WhatsAppShare, "WhatsApp"},
    {"com.instagram.android", &Share::FacebookShare, "Instagram"},
};

// Exact spellings, not a case-blind comparison: "nO" does not count.
bool IsNegative(std::string_view answer)
{
    return answer == "no" || answer == "No" || answer == "NO";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// checks of outside texts

bool QuorvelLibHandler_Quorvel::IsPackageName(std::string_view text)
{
    // The cast matters, since isalnum on a negative char is undefined. Slashes, colons, "?" and
    // "&" are refused, so the text cannot bring its own path or query into a store address.
    return !text.empty() && text.size() <= 255 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

bool QuorvelLibHandler_Quorvel::IsStoreName(std::string_view text)
{
    // Looser than IsPackageName: inner spaces and hyphens pass, a leading space does not.
    return !text.empty() && text.size() <= 255 && text.front() != ' ' && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == ' ' || c == '-';
    });
}

bool QuorvelLibHandler_Quorvel::IsWebLink(std::string_view text)
{
    if (!text.starts_with("http://") && !text.starts_with("https://"))
        return false;
    // Blanks and control characters are refused, up to 0x20 and at 0x7f; bytes from 0x80 up pass,
    // so UTF-8 text in a link is accepted.
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// ---------------------------------------------------------------------------------------------
// lifecycle

void QuorvelLibHandler_Quorvel::Awake()
{
    Instance = this;
}

void QuorvelLibHandler_Quorvel::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void QuorvelLibHandler_Quorvel::OnEnable()
{
    // Once the native object exists, enabling again neither creates another nor repeats Initilize.
    if (nativeFunctionalities)
        return;
    nativeFunctionalities = NativeObject::Create(kNativeClass);
    Call("Initilize", {std::string(kCallbackObject)});
}

void QuorvelLibHandler_Quorvel::LateUpdate()
{
    if (Input::GetKeyDown(Input::backKey))
        OnBackButton();
}

void QuorvelLibHandler_Quorvel::OnApplicationPause(bool paused)
{
    if (!paused)
        OnReturnToForeground();
}

void QuorvelLibHandler_Quorvel::OnReturnToForeground()
{
    if (nativeDialogType != NativeDialogType::UPDATEPOPUP)
        return;
    // Back from the store page the update dialog sent the player to: the game goes on.
    if (PluginManager::Instance)
        PluginManager::Instance->OnUpdateVersionCancel();
    nativeDialogType = NativeDialogType::NONE;
}

void QuorvelLibHandler_Quorvel::OnApplicationQuit()
{
    // Without a loaded record nothing is written, so an existing file is not replaced by an empty
    // one.
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->SetLocalData(GameConstants_Quorvel::LocalGameDataPath(), *GameDataHandler::Instance->GameData);
}

void QuorvelLibHandler_Quorvel::OnMessage(std::string_view name, std::string_view argument)
{
    if (name == "AlertCallback")
        AlertCallback(argument);
    else if (name == "WebViewCallback")
        WebViewCallback(argument);
    else if (name == "OnShareAppNotFound")
        OnShareAppNotFound(argument);
}

NativeObject::Value QuorvelLibHandler_Quorvel::Call(std::string_view method, std::vector<NativeObject::Value> args)
{
    // Before OnEnable has run, requests are dropped and the caller gets a default Value.
    if (!nativeFunctionalities)
        return {};
    return nativeFunctionalities->Call(method, args);
}

bool QuorvelLibHandler_Quorvel::Online() const
{
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

// ---------------------------------------------------------------------------------------------
// operations

void QuorvelLibHandler_Quorvel::ShowToast(const std::string& msg)
{
    Call("showMessage", {msg});
}

void QuorvelLibHandler_Quorvel::ShowLoading()
{
    Call("showLoading", {std::string("Loading"), std::string("Wait")});
}

void QuorvelLibHandler_Quorvel::DismissLoading()
{
    Call("dismissLoading");
}

void QuorvelLibHandler_Quorvel::NativeSharing(NativeShare kind)
{
    if (!Online()) {
        ShowToast(LanguageHandler::Translate(std::string(kInternetNotAvailable)));
        return;
    }
    // Values 0 to 3 index the table; COMMON is 4 and takes the store link branch instead.
    const auto index = static_cast<int>(kind);
    if (index >= 0 && index <= 3) {
        const ShareTarget& target = kShareTargets[index];
        const ServerDataHandler* config = ServerDataHandler::Instance;
        const std::optional<std::string>* link = config ? &(config->BaseData.Share.*target.link) : nullptr;
        // The configuration, the link or a valid web address may be missing. The tests must keep
        // this order, because the later ones dereference what the earlier ones have proved.
        if (!link || !*link || !IsWebLink(**link)) {
            Debug::LogWarning(std::string("Native bridge: no valid share link for ") + target.package);
            ShowToast(std::string(kSharingNotAvailable));
            return;
        }
        Call("nativeShare", {std::string(target.package), **link});
    } else if (kind == NativeShare::COMMON) {
        // Nothing is put between the two parts, so the prefix must end exactly where the package
        // id begins.
        const std::string link = storeWebPrefix + Application::identifier();
        if (!IsWebLink(link) || !IsPackageName(Application::identifier())) {
            Debug::LogWarning("Native bridge: no valid store link to share: " + link);
            ShowToast(std::string(kSharingNotAvailable));
            return;
        }
        Call("nativeIntentShare", {link});
    }
}

bool QuorvelLibHandler_Quorvel::IsGameAlreadyInstalled(const std::string& packageName)
{
    const NativeObject::Value answer = Call("isAppInstalled", {packageName});
    // An answer of another type, including the default one Call gives without a native object,
    // reads as not installed.
    const bool* installed = std::get_if<bool>(&answer);
    return installed && *installed;
}

void QuorvelLibHandler_Quorvel::ShowAlertDialog(const std::string& msg, const std::string& yes, const std::string& no,
                                                NativeDialogType type)
{
    // Set before the dialog opens, because AlertCallback has no other way to tell which dialog was
    // answered.
    nativeDialogType = type;
    Call("showAlertDialog", {Application::productName(), msg, yes, no, false});
}

void QuorvelLibHandler_Quorvel::LoadWebView()
{
    const ServerDataHandler* config = ServerDataHandler::Instance;
    const ::ExitPage* page = config && config->CommonData.ExitPage ? &*config->CommonData.ExitPage : nullptr;
    const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    // The orientation picks one link, with no falling back to the other.
    const std::optional<std::string> link = page ? (portrait ? page->Portrait_Link : page->Landscape_Link) : std::nullopt;
    if (!link || !IsWebLink(*link)) {
        Debug::LogWarning("Native bridge: no valid exit page address");
        return;
    }
    // Reached only with a valid link, so after a failure the next ShowWebView tries to load again.
    m_webViewLoaded = true;
    Call("showWebView", {*link, std::string(kCallbackObject)});
}

void QuorvelLibHandler_Quorvel::ShowWebView()
{
    const std::string& scene = SceneManager::GetActiveScene().name;
    if (scene == "SampleScene" || scene == "BaseScene" || !Online())
        return;
    isWebViewShown = true;
    // The first showing loads the page, which the phone's library had loaded ahead.
    if (!m_webViewLoaded)
        LoadWebView();
    else
        Call("showWebView");
}

void QuorvelLibHandler_Quorvel::HideWebView()
{
    if (!Online())
        return;
    isWebViewShown = false;
    Call("hideWebView");
}

void QuorvelLibHandler_Quorvel::HideIcon(int HideDelayTime, int UnHideDelaytime)
{
    Call("hideIcon", {HideDelayTime, UnHideDelaytime});
}

void QuorvelLibHandler_Quorvel::UnHideIcon()
{
    Call("unHideIcon");
}

void QuorvelLibHandler_Quorvel::SetLocalNotification(int id, std::int64_t timeInMilliSeconds, const std::string& message)
{
    // An int would hold about 24.8 days of milliseconds, hence the 64-bit time.
    Call("SetNotification", {id, timeInMilliSeconds, Application::productName(), message, notificationLargeIcon,
                             notificationSmallIcon, Application::identifier(), std::string("channel_id")});
}

void QuorvelLibHandler_Quorvel::CancelNotification(int id)
{
    Call("CancelNotification", {id});
}

void QuorvelLibHandler_Quorvel::CreateNotificationChannel(const std::string& name, const std::string& description,
                                                          const std::string& id)
{
    Call("createNotificationChannel", {name, description, id});
}

std::string QuorvelLibHandler_Quorvel::GetArchitecture()
{
    utsname system{};
    // The machine name is cut to three capitals: "x86_64" gives "X86", "aarch64" gives "AAR", and
    // a failed uname gives an empty string.
    std::string arch = uname(&system) == 0 ? system.machine : "";
    arch = arch.substr(0, 3);
    std::transform(arch.begin(), arch.end(), arch.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return arch;
}

void QuorvelLibHandler_Quorvel::OnBackButton()
{
    if (StackManager && !StackManager->pages.empty()) {
        const CallMethod top = StackManager->pages.back();
        switch (top.MethodType) {
        case ::MethodType::PARAMETERIZED:
            if (top.function)
                top.function(top.parameter);
            break;
        case ::MethodType::NONPARAMETERIZED:
            if (top.fun)
                top.fun();
            break;
        case ::MethodType::SCENEOBJECTPARAM:
            if (top.functionSceneObject)
                top.functionSceneObject(GameObject::Create("BTN_BACK"));
            break;
        }
        return;
    }
    if (Online() && ServerDataHandler::Instance) {
        const int type = ServerDataHandler::Instance->BaseData.exitPageAdType;
        if (type == 2) {
            PluginManager::Instance->ExitPage();
            return;
        }
        if (type == 1) {
            if (isWebViewShown)
                HideWebView();
            else
                ShowWebView();
            return;
        }
        if (type != 0)
            return;
    }
    // Worded and ordered as the menu's own QUIT page: the question, NO then YES.
    ShowAlertDialog(LanguageHandler::Translate(std::string(kQuitQuestion)), LanguageHandler::Translate("YES"),
                    LanguageHandler::Translate("NO"), NativeDialogType::EXITPAGE);
    Time::SetTimeScale(1.0f);
}

// ---------------------------------------------------------------------------------------------
// answers

void QuorvelLibHandler_Quorvel::AlertCallback(std::string_view eventName)
{
    const bool yes = eventName == "yes";
    const bool no = IsNegative(eventName);
    switch (nativeDialogType) {
    case NativeDialogType::EXITPAGE:
        if (yes)
            Application::Quit();
        else if (no)
            Time::SetTimeScale(1.0f);
        break;
    case NativeDialogType::SHAREPOPUP:
        if (yes && PluginManager::Instance)
            PluginManager::Instance->NativeShare(NativeShare::COMMON);
        break;
    case NativeDialogType::RATEPOPUP:
        // The rate dialog's answers count as the rate prompt's: rated, or asked again later.
        if (yes && PluginManager::Instance) {
            PluginManager::Instance->RateUS();
            if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
                GameDataHandler::Instance->GameData->isRated = true;
            PluginManager::Instance->SetReachedPage(RatePopUp_Quorvel::kRateEvent);
        } else if (no && PluginManager::Instance) {
            PluginManager::Instance->SetReachedPage(RatePopUp_Quorvel::kLaterEvent);
        }
        break;
    case NativeDialogType::UPDATEPOPUP:
        if (yes && PluginManager::Instance) {
            PluginManager::Instance->UpdateFromStore();
        } else if (eventName == "no") {
            nativeDialogType = NativeDialogType::NONE;
            if (PluginManager::Instance)
                PluginManager::Instance->OnUpdateVersionCancel();
        }
        break;
    default:
        break;
    }
}

void QuorvelLibHandler_Quorvel::WebViewCallback(std::string_view action)
{
    if (action == "close") {
        // Saved explicitly, so the record is written before the quit is requested.
        OnApplicationQuit();
        Application::Quit();
    } else if (action == "no") {
        HideWebView();
    } else if (action == "rateit") {
        if (PluginManager::Instance)
            PluginManager::Instance->RateUS();
    } else if (IsPackageName(action)) {
        // Tested after the fixed words, because "close", "no" and "rateit" would pass as package
        // names too.
        Application::OpenURL(std::string(PluginManager::kStoreDetails) + std::string(action));
    } else {
        Debug::LogWarning("Native bridge: the web view sent an action that is no package name: " + std::string(action));
    }
}

void QuorvelLibHandler_Quorvel::OnShareAppNotFound(std::string_view packageName)
{
    // The player is told the application's name, never its package id.
    std::string app = LanguageHandler::Translate(std::string(kSomeApp));
    for (const ShareTarget& target : kShareTargets)
        if (packageName == target.package)
            app = target.appName;
    ShowToast(app + " " + LanguageHandler::Translate(std::string(kNotInstalled)));
}
