#pragma once
// The social network's SDK, done for a desktop. It talks HTTP to the social network's server (the
// local service server stands for it) on a worker thread of its own, one request at a time in the
// order they were asked for, and hands every answer back on the main thread when the game
// dispatches (DispatchCompletions, once a frame), as the phone SDK delivers its completions there.
// What it really does:
//   - login with read permissions: the login window (FacebookLoginScreen) asks the player to go on
//     or cancel, unless the settings answer it ("accept", "cancel"); the server may refuse;
//   - graph requests (GET, or POST with a form) with the login's token, or with the application's
//     token for the app requests; the raw answer is handed back as the server sent it;
//   - link shares, recorded by the server; the share dialog's mode (native or web) is kept;
//   - app events: recorded fire and forget (AnalyticsRecorder, service "facebook") with their
//     value to sum and parameter map, and uploaded to the collector.
// What it fakes: the device has one account, the one the server logs in; without an application
// id the SDK does not initialise (app events are dropped), logins work all the same.

#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/SdkWorker.h"
#include "platform/sdk/SocialSettings.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FacebookSdk {
public:
    enum class LoginResult { LoggedIn, Cancelled, Failed };
    struct LoginAnswer {
        LoginResult result = LoginResult::Failed;
        std::string error;                 // why it failed; empty otherwise
        std::string grantedPermissions;    // comma-separated, as the server granted them
    };
    enum class HttpMethod { GET, POST };
    struct GraphResult {
        std::string error;      // empty on success
        std::string rawResult;  // the answer's body
        bool ok() const { return error.empty(); }
    };
    enum class ShareDialogMode { Automatic, Web };

    FacebookSdk(const AnalyticsSettings& settings, const std::filesystem::path& folder, SocialSettings social = {});
    // Stops the request under way (within HttpClient::kStopLatencySeconds); answers not dispatched
    // are dropped.
    ~FacebookSdk();
    FacebookSdk(const FacebookSdk&) = delete;
    FacebookSdk& operator=(const FacebookSdk&) = delete;

    // Initialises with the application id of the settings; false (and not initialised) without one.
    bool Init();
    bool IsInitialized() const { return m_initialized; }
    // Reports that the application was opened (the app event "fb_mobile_activate_app").
    void ActivateApp();

    // An app event with an optional value to sum and an integer parameter map; dropped (with a
    // warning) before Init.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const std::map<std::string, int>& parameters);

    // Logs the device's account in with the permissions, in their order; `done` gets the answer
    // on the main thread. A login asked for while one is under way fails at once.
    void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(const LoginAnswer&)> done);
    // Main-thread view, as of the last dispatched login or logout.
    bool IsLoggedIn() const { return m_loggedIn; }
    const std::string& userId() const { return m_userId; }
    void LogOut();

    // A graph request: `query` is a path under the graph (with its query string), e.g.
    // "me?fields=name". POST sends `form`. With `appToken` the request carries the application's
    // token instead of the login's. A query that could leave the graph fails without a request.
    void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> done,
             std::map<std::string, std::string> form = {}, const std::string& appToken = {});

    // Shares a link from the logged-in account; `done` gets whether the server recorded it.
    void ShareLink(const std::string& link, std::function<void(bool shared)> done);
    void SetShareDialogMode(ShareDialogMode mode) { m_shareMode = mode; }
    ShareDialogMode shareDialogMode() const { return m_shareMode; }

    // Main thread: runs the completions of the requests that have ended, oldest first.
    void DispatchCompletions();
    // Requests asked for (a login waiting for its window included) whose completions have not
    // been dispatched yet.
    int pendingCount() const;

    AnalyticsRecorder& recorder() { return *m_recorder; }
    const SocialSettings& socialSettings() const { return m_social; }

private:
    using Job = std::function<void()>;
    // What the login window calls back; outlives the SDK only as an expired handle.
    struct WindowLink {
        FacebookSdk* sdk = nullptr;
    };

    void Submit(Job work, bool counted = true);
    void Post(std::function<void()> completion);
    // counted: the login is not yet counted as pending (it is when its window was shown).
    void SendLogin(std::string permissions, std::function<void(const LoginAnswer&)> done, bool counted);
    // Worker: one exchange with the graph server.
    GraphResult Exchange(const std::string& path, HttpMethod method, const std::string& form, const std::string& token) const;

    std::string m_appId;
    SocialSettings m_social;
    std::atomic<bool> m_initialized{false};
    std::unique_ptr<AnalyticsRecorder> m_recorder;
    ShareDialogMode m_shareMode = ShareDialogMode::Automatic;
    std::shared_ptr<WindowLink> m_windowLink;
    // main thread
    bool m_loggedIn = false;
    bool m_loginUnderWay = false;
    std::string m_userId;
    // worker
    std::string m_token;

    // Last, so it stops before anything its jobs use goes.
    SdkWorker m_worker;
};
