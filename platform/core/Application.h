#pragma once
// The application's identity, folders, connectivity and lifetime, as game code reads them.

#include "platform/core/Event.h"

#include <filesystem>
#include <string>
#include <vector>

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// Set once at start-up from the command line, the build settings and the environment.
struct ApplicationInfo {
    std::filesystem::path persistentDataPath;  // the player's files
    std::filesystem::path dataPath;            // the installed assets folder
    std::string productName = "Tiltrider";
    std::string companyName;
    std::string identifier;  // package identifier, e.g. com.example.game
    std::string version = "1.0";
    std::string systemLanguage = "English";  // the platform's language name: English, French, ...
    NetworkReachability internetReachability = NetworkReachability::NotReachable;
    bool openUrlsInBrowser = false;  // desktop: hand http(s) links to the system browser
    std::string browserProgram = "xdg-open";  // desktop: the program each such link is given to
    // Desktop: the web address of the store's pages; "market://details?id=X" opens in the browser
    // as storeWebBase + "details?id=X". Empty: store links are only recorded.
    std::string storeWebBase;

    // The XDG data home + product folder, the language of LANG, no network, no browser.
    static ApplicationInfo FromEnvironment(const std::filesystem::path& dataPath);
    // The platform's language name for a POSIX locale name such as "fr_FR.UTF-8".
    static std::string LanguageFromLocale(const std::string& locale);
};

struct Application {
    static std::string persistentDataPath();
    static std::string dataPath();
    static std::string productName();
    static std::string companyName();
    static std::string identifier();
    static std::string version();
    static std::string systemLanguage();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    // Wall seconds since the program started (not the game's clock), for start-up timings.
    static double secondsSinceLaunch();

    // Ends the main loop after this frame; components get OnApplicationQuit first.
    static void Quit();
    static bool isQuitting();
    // Sends the application to the background (true) or back (false): OnApplicationPause.
    static void SetPaused(bool paused);
    static bool isPaused();
    // Desktop: the window holds the keyboard focus (set by the window; a phone app in the
    // foreground always has it).
    static void SetFocus(bool focused);
    static bool hasFocus();

    // Records and logs the address; on a desktop build opens http(s) links in the browser when
    // the settings allow it. True when the address was handed to a browser, which may take the
    // player away from the game's window; false when it was only recorded. Where the settings want
    // a browser but none can be started (or the address is no web page and has no store page),
    // raises UrlNotOpened with the address.
    static bool OpenURL(const std::string& url);
    static inline Event<const std::string&> UrlNotOpened;
    static const std::vector<std::string>& openedURLs();
};
