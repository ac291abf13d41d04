#pragma once
// The games-services SDK, done for a desktop: it talks HTTP to the makers' games server (the local
// service server stands for it) on a worker thread of its own, one request at a time in the order
// they were asked for, and hands every answer back on the main thread when the game dispatches
// (DispatchCompletions, once a frame), as the phone SDK delivers its completions.
// What it really does: sign-in with one of the server's accounts (the server may accept, refuse
// or not answer in time), score and achievement reports and the player's saved-game slots with the
// sign-in's token. The account chooser, the leaderboard and the achievements screens are drawn in
// the window (GamesServicesScreens) with what the server holds.
// What it fakes: the account a device remembers is the one the settings name; with none named the
// first sign-in of a run shows the chooser and the pick is kept for the rest of the run. There is
// no local cache of saved games: every open and read asks the server.

#include "platform/sdk/SdkWorker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GamesServicesSdk {
public:
    // NetworkError: the games server could not be reached (no answer, or none in time).
    enum class SignInStatus { Success, Canceled, InternalError, NetworkError };

    struct Settings {
        std::string serverUrl;    // the games server, e.g. http://127.0.0.1:8080/games
        std::string playerId;     // the device's account; empty: the player chooses one
        std::string playerName;   // the name signed in with playerId
        double timeoutSeconds = 10.0;  // one request's whole exchange
        // Largest answer taken, in bytes: a sign-in, a leaderboard, a saved game (a few KB each).
        long long maxAnswerBytes = 256 * 1024;
    };

    using Completion = std::function<void(bool success)>;

    explicit GamesServicesSdk(Settings settings);
    // Stops the request under way (within HttpClient::kStopLatencySeconds); answers not dispatched
    // are dropped.
    ~GamesServicesSdk();
    GamesServicesSdk(const GamesServicesSdk&) = delete;
    GamesServicesSdk& operator=(const GamesServicesSdk&) = delete;

    // Signs the device's account in; `done` gets the outcome on the main thread. Signing in again
    // while signed in asks the server again.
    void Authenticate(std::function<void(SignInStatus)> done);
    // Main-thread view, as of the last dispatched sign-in.
    bool isAuthenticated() const { return m_authenticated; }
    const std::string& displayName() const { return m_displayName; }
    // The signed-in account's id, "" while signed out.
    const std::string& playerId() const { return m_playerId; }
    // A sign-in waits for the player to pick an account.
    bool accountChooserShown() const;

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
    // The leaderboard's window offers the proven times of the career levels too.
    void ShowLeaderboardUI(const std::string& leaderboardId, const std::string& title);
    // The window of a career level's proven times (1-based), with the player's own rank.
    void ShowProvenTimesUI(int level);
    void ShowAchievementsUI(std::vector<AchievementInfo> achievements);

    void SetDebugLogging(bool on) { m_debugLogging = on; }
    // The name the next sign-in gives the account (the game's player name); empty keeps the
    // account's own. Main thread, before Authenticate.
    void SetPlayerName(const std::string& name);

    // ---- proven times: one leaderboard per career level, whose times the server proves by riding
    // the replay again (GamesServicesProvenTimes.cpp)
    struct ProvenTimeClaim {
        int level = 0;         // career level number, 1-based
        float seconds = 0.0f;  // start lights to finish line, as the replay's clock counts them
        int place = 0;
        int bike = 0;
    };
    struct ProvenTimeAnswer {
        enum class Kind { Accepted, Refused, NoAnswer };
        Kind kind = Kind::NoAnswer;  // Refused: the server answered no (or the claim was not sent)
        long status = 0;             // HTTP status; 0 when no answer came
        std::string message;         // the server's reason, or the transport's error
        int rank = 0;                // the player's place on the board once accepted
        std::string body;            // the server's whole answer
    };
    struct ProvenEntry {
        int rank = 0;
        long long entry = 0;
        std::string playerId;
        std::string player;
        float seconds = 0.0f;
        int bike = 0;
    };
    struct ProvenBoard {
        bool read = false;  // the server answered with a board
        int level = 0;
        std::vector<ProvenEntry> entries;  // fastest first
        std::optional<ProvenEntry> own;    // the signed-in player's best, when on the board
    };
    static constexpr int kCareerLevels = 15;
    // Sends the claim with its replay file; a check on the server takes a while, so the exchange
    // may last up to kProvenTimeTimeoutSeconds.
    static constexpr double kProvenTimeTimeoutSeconds = 90.0;
    void SubmitProvenTime(const ProvenTimeClaim& claim, std::vector<std::uint8_t> replay,
                          std::function<void(ProvenTimeAnswer)> done);
    void LoadProvenBoard(int level, std::function<void(ProvenBoard)> done);
    // Main thread: a ghost picked on the proven-times window, its replay downloaded; returns
    // whether it was kept. Unset: the window offers no ghosts.
    std::function<bool(int level, long long entry, const std::string& name, const std::vector<std::uint8_t>& replay)> ghostPicked;
    // The replay of an accepted entry (a ghost to race); empty when it cannot be had.
    void LoadProvenReplay(long long entry, std::function<void(std::vector<std::uint8_t>)> done);

    // ---- saved games: one slot of a name per account
    enum class SavedGameRequestStatus { Success, TimeoutError, AuthenticationError, BadInputError, InternalError };
    enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };  // no cache here: both ask the server
    enum class ConflictResolutionStrategy { UseMostRecentlySaved };
    struct SavedGameMetadata {
        std::string filename;
        std::int64_t version = 0;  // the slot's version this handle was opened on; 0: not open
        std::string description;
        std::int64_t totalTimePlayedMs = 0;
        std::int64_t lastModifiedMs = 0;  // saved time, milliseconds since 1970 UTC
        std::size_t size = 0;            // bytes of content
        bool IsOpen() const { return version > 0; }
    };
    // A change of the metadata with a commit; an empty change leaves description and played time.
    struct SavedGameMetadataUpdate {
        std::optional<std::string> description;
        std::optional<std::int64_t> playedTimeMs;
    };
    using OpenCompletion = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
    using ReadCompletion = std::function<void(SavedGameRequestStatus, std::vector<std::uint8_t>)>;

    // Opens the slot (made empty when the account has none), settling a conflict between versions
    // saved by two devices by the strategy. Slot names are plain letters, digits and '_'.
    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy, OpenCompletion done);
    void ReadBinaryData(const SavedGameMetadata& game, ReadCompletion done);
    // Writes data as the slot's new version, stamped with the time of the commit; `done` gets the
    // new version's metadata.
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> data, OpenCompletion done);

    // Main thread: runs the completions of the requests that have ended, oldest first.
    void DispatchCompletions();
    // Requests asked for whose completions have not been dispatched yet.
    int pendingCount() const;

private:
    struct Answer {
        bool success = false;
        std::string error;
        std::string body;
        long status = 0;  // HTTP status; 0 when no answer came
    };
    struct Account {
        std::string id;
        std::string name;
    };
    using Job = std::function<void()>;

    void Submit(Job work);
    void Post(std::function<void()> completion);
    // Worker: one form post to the server with the sign-in's token.
    Answer Send(const std::string& path, const std::string& form) const;
    Answer Fetch(const std::string& path) const;
    void Report(const std::string& what, const std::string& path, const std::string& form, Completion done);
    // Worker: the sign-in of one account, answered through `done` on the main thread.
    void SignInAs(const Account& account, bool debug, std::function<void(SignInStatus)> done);
    // Main thread: the chooser's pick (or cancel, with no account).
    void Chosen(const std::optional<Account>& account, bool debug, std::function<void(SignInStatus)> done);
    static SavedGameRequestStatus StatusOf(const Answer& answer);
    static std::optional<SavedGameMetadata> MetadataOf(const std::string& body);

    Settings m_settings;
    bool m_debugLogging = false;
    // main thread
    bool m_authenticated = false;
    std::string m_displayName;
    std::string m_playerId;
    std::optional<Account> m_chosenAccount;  // the chooser's pick, kept for the run
    std::string m_lastLeaderboard;           // the leaderboard shown last, for the proven times' way back
    std::string m_lastLeaderboardTitle;
    std::vector<long long> m_pickedGhosts;   // entries picked as ghosts in this run
    std::shared_ptr<int> m_life = std::make_shared<int>(0);  // expires with the SDK
    // worker
    std::string m_token;

    // Last, so it stops before anything its jobs use goes.
    SdkWorker m_worker;
};
