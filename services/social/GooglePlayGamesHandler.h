#pragma once
// The games services: sign-in for a purpose (carried out when the sign-in succeeds), the score and
// achievement reports, logout, and the cloud save of the player's record (CloudSave), which a
// sign-in for CLOUD_DATA runs once. Lives on the boot scene's hub object for the whole run; the
// hub's facade and the race finish reach it.

#include "platform/core/Component.h"
#include "platform/sdk/GamesServicesSdk.h"
#include "services/social/GPGSIds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GooglePlayGamesHandler : public Component {
public:
    // What a sign-in is for.
    enum class SignInType { LEADERBOARD = 0, ACHEIVMENTS = 1, CLOUD_DATA = 2, NONE = 3 };

    static inline GooglePlayGamesHandler* Instance = nullptr;
    // The toast of a sign-in with a purpose while offline.
    static constexpr std::string_view kInternetNotAvailable = "Internet Not Available";
    // The toast of a sign-in with a purpose that the games server refused or never answered.
    static constexpr std::string_view kAuthenticationFailed = "Authentication Failed";
    static constexpr std::string_view kServerUnreachable = "Could not reach the server, try again";
    // The heading of the leaderboard screen.
    static constexpr const char* kLeaderboardTitle = "Best score";

    // scene data
    GamesSettings settings;

    // state
    SignInType signInType = SignInType::NONE;  // purpose of the sign-in under way or last made
    bool isSignIn = false;                     // the last sign-in succeeded and no logout followed

    void Initialize(SignInType type) { SignIn(type); }
    void SignIn(SignInType type);
    // The SDK's sign-in completion.
    void ProcessAuthentication(GamesServicesSdk::SignInStatus status);
    void OnAuthenticated(bool isSuccess, const std::string& strings);

    // Reports (dropped while offline); the ids are GPGSIds names or the services' own ids.
    void ReportScore(const std::string& leaderboardID, std::int64_t score);
    void ReportProgress(const std::string& achievmentID, double progress);
    void IncrementAchievement(const std::string& achievmentID, int steps);
    void OnLeaderboardReported(bool /*Success*/) {}
    void OnAchievmentsReported(bool /*Success*/) {}
    void OnAchievmentsIncrementedReported(bool /*Success*/) {}

    // A finished career race's time with its replay file, to the proven-time leaderboard of its
    // level (dropped while offline); the server rides the replay again before it accepts.
    void SubmitProvenTime(const GamesServicesSdk::ProvenTimeClaim& claim, std::vector<std::uint8_t> replay);
    // Logs "Proven time accepted" or "Proven time refused: <reason>" and keeps the answer.
    void OnProvenTimeSubmitted(const GamesServicesSdk::ProvenTimeAnswer& answer);
    std::optional<GamesServicesSdk::ProvenTimeAnswer> lastProvenTime;  // the answer to the last claim sent

    void Logout();

    // cloud save
    using SavedGameStatus = GamesServicesSdk::SavedGameRequestStatus;
    GamesServicesSdk::SavedGameMetadata game;   // the slot opened last
    GamesServicesSdk* savedGameClient = nullptr;  // the SDK's saved-game side, once a slot opened
    bool isInitialized = false;                 // the cloud step of this run is over, whatever its outcome

    // Opens the slot with the most recently saved version winning a conflict.
    void OpenSavedGames(const std::string& filename);
    void OnSavedGameOpened(SavedGameStatus status, const GamesServicesSdk::SavedGameMetadata& opened);
    // Reconciles the slot with the local record, uploads when the rule says so, and ends the step.
    void OnSavedGameDataRead(SavedGameStatus status, const std::vector<std::uint8_t>& data);
    void OnSavedGameWritten(SavedGameStatus /*status*/, const GamesServicesSdk::SavedGameMetadata& /*written*/) {}
    // A sign-in for CLOUD_DATA started and its step is not over: the start-up waits for it.
    bool CloudStepUnderWay() const { return m_cloudStarted && !isInitialized; }
    // The start-up stopped waiting: the step is over, and its answers still to come are dropped.
    void AbandonCloudStep();

    GamesServicesSdk* sdk() const { return m_sdk.get(); }

    // engine hooks
    void Awake() override;
    // Hands the SDK's answers over, on the main thread.
    void Update() override;
    void OnDestroy() override;

private:
    bool Online() const;
    void EndCloudStep();

    std::unique_ptr<GamesServicesSdk> m_sdk;
    bool m_cloudStarted = false;
    int m_cloudStep = 0;  // counts the cloud steps; an answer of an earlier one is dropped
};
