#pragma once
// The phone's native library, done for a desktop: its toasts, loading indicator, alert dialogs,
// share sheet and web view are drawn in the game's window on a canvas above the game, and it
// answers as the phone's library does, with messages to the object it was told to call back.
// What it really does:
//   - toasts (2.5 s at the bottom), the loading indicator, alert dialogs with two buttons
//     ("Native_AlertYes", "Native_AlertNo") answered through AlertCallback "yes" / "no";
//   - the share sheet: records the target and link (log), answers OnShareAppNotFound for a
//     target that is not installed (the game tells the player), opens the link only on
//     "Native_ShareOpen" (the browser only when the settings allow it);
//   - the web view: fetches the page and shows its title, text and its callback links
//     (<a href="callback:ACTION">LABEL</a>) as buttons "Native_Web_<ACTION>", answered through
//     WebViewCallback with ACTION ("close", "no", "rateit" or a package name);
//   - local notifications: kept in <data>/native/notifications.json and shown as toasts when due
//     while the game runs; times are milliseconds of the Unix epoch;
//   - isAppInstalled: the packages listed one a line in <data>/native/installed_packages.txt and
//     those in the environment variable TILTRIDER_INSTALLED_PACKAGES (separated by commas or
//     white space), so a run can play a device that has the makers' other games.
// What it fakes: icon hiding and notification channels are only recorded (log and state).
// Headless runs have the same objects, so scripts answer the windows with `click NAME`.

#include "platform/core/Handle.h"
#include "platform/sdk/NativeObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class GameObject;

class DesktopNativeLibrary final : public NativeObject {
public:
    static constexpr std::string_view kClassName = "com.quorvel.nativefunctionalities.MainActivity";
    // How long a toast stays, in seconds of real time.
    static constexpr float kToastSeconds = 2.5f;
    // The overlay's canvas draws above every game canvas.
    static constexpr int kOverlaySortingOrder = 1000;
    // The environment's list of installed packages, beside the data folder's file.
    static constexpr const char* kInstalledVariable = "TILTRIDER_INSTALLED_PACKAGES";

    struct Notification {
        int id = 0;
        std::int64_t timeMilliseconds = 0;  // Unix epoch
        std::string title;
        std::string message;
    };

    DesktopNativeLibrary();
    ~DesktopNativeLibrary() override;

    Value Call(std::string_view method, const std::vector<Value>& args) override;

    // what the library was asked, for tests and the log
    struct Share {
        std::string package;  // empty for the common share
        std::string link;
    };
    const std::vector<Share>& shares() const { return m_shares; }
    bool iconHidden() const { return m_iconHidden; }
    const std::string& callbackObject() const { return m_callbackObject; }

    // The links of a web page that call back into the game: (action, label) in page order.
    static std::vector<std::pair<std::string, std::string>> CallbackLinks(const std::string& html);

private:
    class Overlay;

    using Method = std::function<Value(const std::vector<Value>&)>;
    void RegisterMethods();
    Overlay* EnsureOverlay();
    void Answer(const std::string& method, const std::string& argument) const;
    bool IsInstalled(const std::string& package) const;
    void ShowSheet(const std::string& title, const std::string& link);
    void LoadPage(const std::string& url);
    void SaveNotifications() const;
    void LoadNotifications();

    std::map<std::string, Method, std::less<>> m_methods;
    std::string m_callbackObject;
    Handle<GameObject> m_overlay;
    std::vector<Share> m_shares;
    std::vector<Notification> m_notifications;
    bool m_iconHidden = false;
    std::string m_pageUrl;
};
