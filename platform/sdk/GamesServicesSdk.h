#pragma once
// The games-services SDK, done for a desktop: it talks HTTP to the makers' games server (the local
// service server stands for it) on a worker thread of its own, one request at a time in the order
// they were asked for, and hands every answer back on the main thread when the game dispatches
// (DispatchCompletions, once a frame), as the phone SDK delivers its completions.
// What it really does: sign-in of the device's account (the server may accept, refuse or not
// answer in time), score and achievement reports with the sign-in's token.
// The leaderboard and achievements screens are drawn in the window (GamesServicesScreens) with
// what the server holds.
// What it fakes: the device has one account, the one the settings name; there is no account
// chooser.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GamesServicesSdk {
public:
    enum class SignInStatus { Success, Canceled, InternalError };

    struct Settings {
        std::string serverUrl;    // the games server, e.g. http://127.0.0.1:8080/games
        std::string playerId;     // the device's account
        std::string playerName;
        double timeoutSeconds = 10.0;  // one request's whole exchange
    };

    using Completion = std::function<void(bool success)>;

    explicit GamesServicesSdk(Settings settings);
    // Waits for the request under way (at most its time limit); answers not dispatched are dropped.
    ~GamesServicesSdk();
    GamesServicesSdk(const GamesServicesSdk&) = delete;
    GamesServicesSdk& operator=(const GamesServicesSdk&) = delete;

    // Signs the device's account in; `done` gets the outcome on the main thread. Signing in again
    // while signed in asks the server again.
    void Authenticate(std::function<void(SignInStatus)> done);
    // Main-thread view, as of the last dispatched sign-in.
    bool isAuthenticated() const { return m_authenticated; }
    const std::string& displayName() const { return m_displayName; }

    void ReportScore(const std::string& leaderboardId, std::int64_t score, Completion done);
    // percent of the achievement; 100 unlocks it.
    void ReportProgress(const std::string& achievementId, double percent, Completion done);
    void IncrementAchievement(const std::string& achievementId, int steps, Completion done);

    // The screens, filled from the server: the leaderboard's scores best first, and the game's
    // achievements (id and name, in the order given) with the player's progress.
    struct AchievementInfo {
        std::string id;
        std::string title;
    };
    void ShowLeaderboardUI(const std::string& leaderboardId, const std::string& title);
    void ShowAchievementsUI(std::vector<AchievementInfo> achievements);

    void SetDebugLogging(bool on) { m_debugLogging = on; }

    // Main thread: runs the completions of the requests that have ended, oldest first.
    void DispatchCompletions();
    // Requests asked for whose completions have not been dispatched yet.
    int pendingCount() const;

private:
    struct Answer {
        bool success = false;
        std::string error;
        std::string body;
    };
    using Job = std::function<void()>;

    void Submit(Job work);
    void Post(std::function<void()> completion);
    void Work();
    // Worker: one form post to the server with the sign-in's token.
    Answer Send(const std::string& path, const std::string& form) const;
    Answer Fetch(const std::string& path) const;
    void Report(const std::string& what, const std::string& path, const std::string& form, Completion done);

    Settings m_settings;
    bool m_debugLogging = false;
    // main thread
    bool m_authenticated = false;
    std::string m_displayName;
    // worker
    std::string m_token;

    mutable std::mutex m_mutex;  // guards the queues, m_pending and m_stop
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<std::function<void()>> m_completions;
    int m_pending = 0;
    bool m_stop = false;
    std::thread m_worker;
};
