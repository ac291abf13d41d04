#pragma once
// The bridge to the phone's native library: toasts, the loading indicator, alert dialogs and their
// answers, share sheets, the exit web view, launcher-icon hiding, local notifications, the
// installed-package test, and the back key. It sits on the hub's object "PluginManager", to which
// the library sends its answers as messages (AlertCallback, WebViewCallback, OnShareAppNotFound).

#include "platform/core/Component.h"
#include "platform/sdk/NativeObject.h"
#include "services/native/NativeTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class StackManager;

class QuorvelLibHandler_Quorvel : public Component {
public:
    static constexpr std::string_view kNativeClass = "com.quorvel.nativefunctionalities.MainActivity";
    // Said after the application's name when a share target is missing on the phone ("Facebook is
    // not installed"); an unknown target is called kSomeApp.
    static constexpr std::string_view kNotInstalled = "is not installed";
    static constexpr std::string_view kSomeApp = "The app";
    // The back key's exit dialog, worded as the menu's QUIT page.
    static constexpr std::string_view kQuitQuestion = "QUIT GAME?";
    static constexpr std::string_view kCallbackObject = "PluginManager";

    static inline QuorvelLibHandler_Quorvel* Instance = nullptr;
    static inline std::string BACKBUTONCODE;  // no reader

    // scene data (build settings)
    std::string storeWebPrefix;  // the store's web address of an application page, before the package id
    std::string notificationLargeIcon;
    std::string notificationSmallIcon;

    // state
    std::unique_ptr<NativeObject> nativeFunctionalities;
    bool isWebViewShown = false;
    ::StackManager* StackManager = nullptr;  // set by the stack at its creation
    NativeDialogType nativeDialogType = NativeDialogType::NONE;

    // operations
    void ShowToast(const std::string& msg);
    void ShowLoading();
    void DismissLoading();
    void NativeSharing(NativeShare kind);
    bool IsGameAlreadyInstalled(const std::string& packageName);
    void ShowAlertDialog(const std::string& msg, const std::string& yes, const std::string& no, NativeDialogType type);
    void LoadWebView();
    void ShowWebView();
    void HideWebView();
    void HideIcon(int HideDelayTime, int UnHideDelaytime);
    void UnHideIcon();
    void SetLocalNotification(int id, std::int64_t timeInMilliSeconds, const std::string& message);
    void CancelNotification(int id);
    void CreateNotificationChannel(const std::string& name, const std::string& description, const std::string& id);
    static std::string GetArchitecture();
    void OnBackButton();

    // the library's answers
    void AlertCallback(std::string_view eventName);
    void WebViewCallback(std::string_view action);
    void OnShareAppNotFound(std::string_view packageName);

    // Texts from outside that become store links: a package name is letters, digits, dots and
    // underscores; a store name (package or publisher) may also hold spaces and hyphens.
    static bool IsPackageName(std::string_view text);
    static bool IsStoreName(std::string_view text);
    // A web link to send or open: http or https, no white space or control characters.
    static bool IsWebLink(std::string_view text);

    // The application came back to the foreground: after the update dialog the game goes on.
    // Called by the return from the background, and by the hub when a desktop's player comes
    // back from the store page.
    void OnReturnToForeground();

    // engine hooks
    void Awake() override;
    void OnEnable() override;
    // The back key is answered after every Update, so a scene that acted on it (the race's pause,
    // a page's way back) has taken it first.
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnMessage(std::string_view name, std::string_view argument) override;

private:
    bool Online() const;
    NativeObject::Value Call(std::string_view method, std::vector<NativeObject::Value> args = {});

    bool m_webViewLoaded = false;
};
