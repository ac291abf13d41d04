/*
 * Drives the games services through one GamesServicesSdk: sign-in, scores, achievements, proven
 * times and the cloud save. A sign-in runs from SignIn through ProcessAuthentication to
 * OnAuthenticated, which uses signInType to open a screen or start the cloud chain of open, read,
 * reconcile and write. The open and read callbacks carry the number of the cloud step they began
 * in and are dropped once a newer step has begun or isInitialized is set. Update has to run for
 * the SDK's answers to be handed over.
 */
#include "services/social/GooglePlayGamesHandler.h"

#include "data/CloudSave.h"
#include "data/GameDataHandler.h"
#include "localisation/LanguageHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "services/hub/PluginManager.h"
#include "services/social/LoginHandler.h"
#include "services/social/PickedGhosts.h"

void GooglePlayGamesHandler::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<GamesServicesSdk>(GamesServicesSdk::Settings{.serverUrl = settings.serverUrl,
                                                                          .playerId = settings.playerId,
                                                                          .playerName = settings.playerName,
                                                                          .timeoutSeconds = settings.timeoutSeconds});
    // A run picked on the proven-times window rides in the level's next races as a ghost.
    m_sdk->ghostPicked = [](int level, long long entry, const std::string& name, const std::vector<std::uint8_t>& replay) {
        // The result goes back to the SDK, which so learns whether the run was kept.
        const bool kept = PickedGhosts::Keep(level, entry, name, replay);
        if (kept)
            Debug::LogError("Ghost picked: " + name + " on level " + std::to_string(level));
        return kept;
    };
}

void GooglePlayGamesHandler::Update()
{
    m_sdk->DispatchCompletions();
}

void GooglePlayGamesHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
    // After a saved game was opened, savedGameClient points at this same object, so it must not be
    // used past this line.
    m_sdk.reset();
}

bool GooglePlayGamesHandler::Online() const
{
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

void GooglePlayGamesHandler::SignIn(SignInType type)
{
    if (Online()) {
        // The answer carries only a status, so this member decides what follows it. If a second
        // SignIn comes before the first answer, that answer acts on the later type.
        signInType = type;
        if (type == SignInType::CLOUD_DATA) {
            // A new cloud step: whatever an earlier one still has to say is dropped.
            ++m_cloudStep;
            m_cloudStarted = true;
            // Opens the step again: the cloud chain goes on only while this is false.
            isInitialized = false;
        }
        // A screen the player asked for shows that it is on its way until the server answers.
        if ((type == SignInType::LEADERBOARD || type == SignInType::ACHEIVMENTS) && PluginManager::Instance)
            PluginManager::Instance->ShowLoading();
        m_sdk->SetDebugLogging(true);
        // The leaderboard shows the player by the name the menu's card shows.
        m_sdk->SetPlayerName(Preferences::GetString(std::string(LoginHandler::kPlayerNameKey), ""));
        m_sdk->Authenticate([this](GamesServicesSdk::SignInStatus status) { ProcessAuthentication(status); });
        return;
    }
    // Offline, no authentication answer follows, and signInType and the cloud step keep their
    // values. Only a sign-in with a purpose shows the toast.
    if (type != SignInType::NONE && PluginManager::Instance)
        PluginManager::Instance->ShowToast(LanguageHandler::Translate(std::string(kInternetNotAvailable)));
}

void GooglePlayGamesHandler::ProcessAuthentication(GamesServicesSdk::SignInStatus status)
{
    // A player who asked for the leaderboard or the awards and got nothing is told why (a server
    // that cannot be reached is not a refused account); a cancel is the player's own choice and
    // the quiet sign-ins say nothing.
    const bool asked = signInType != SignInType::NONE && signInType != SignInType::CLOUD_DATA;
    // Comes before the status is looked at, so the loading display also goes away after a cancel,
    // which shows no toast.
    if (asked && PluginManager::Instance)
        PluginManager::Instance->DismissLoading();
    if (asked && PluginManager::Instance) {
        if (status == GamesServicesSdk::SignInStatus::InternalError)
            PluginManager::Instance->ShowToast(LanguageHandler::Translate(std::string(kAuthenticationFailed)));
        else if (status == GamesServicesSdk::SignInStatus::NetworkError)
            PluginManager::Instance->ShowToast(LanguageHandler::Translate(std::string(kServerUnreachable)));
    }
    // Every status other than Success counts as a failed sign-in from here on.
    OnAuthenticated(status == GamesServicesSdk::SignInStatus::Success, "");
}

void GooglePlayGamesHandler::OnAuthenticated(bool isSuccess, const std::string& strings)
{
    // The flag is set and PluginManager is told before the purpose of the sign-in is acted on, and
    // on failure as well.
    isSignIn = isSuccess;
    if (PluginManager::Instance)
        PluginManager::Instance->OnSignIn(isSuccess);
    Debug::LogError(std::string("Authentication::::") + (isSuccess ? "True" : "False") + strings);
    if (!isSuccess) {
        // Nothing else ends the cloud step of a failed sign-in; the start-up goes on at once.
        if (signInType == SignInType::CLOUD_DATA)
            EndCloudStep();
        return;
    }
    switch (signInType) {
    case SignInType::LEADERBOARD: m_sdk->ShowLeaderboardUI(settings.ids.leaderboard_best_score, kLeaderboardTitle); break;
    case SignInType::ACHEIVMENTS: {
        std::vector<GamesServicesSdk::AchievementInfo> achievements;
        for (const auto& [id, title] : settings.ids.Achievements())
            achievements.push_back({id, title});
        m_sdk->ShowAchievementsUI(std::move(achievements));
        break;
    }
    case SignInType::CLOUD_DATA:
        // If the step was abandoned while the sign-in was still running, the flag is already true
        // and the slot is not opened.
        if (!isInitialized)
            OpenSavedGames(CloudSave::kSlotName);
        Debug::LogError("Login Success");
        break;
    case SignInType::NONE: break;
    }
}

void GooglePlayGamesHandler::ReportScore(const std::string& leaderboardID, std::int64_t score)
{
    // An offline score is dropped, not queued, and OnLeaderboardReported is not called. Progress
    // and increments below follow the same rule.
    if (Online())
        m_sdk->ReportScore(settings.ids.Value(leaderboardID), score, [this](bool ok) { OnLeaderboardReported(ok); });
}

void GooglePlayGamesHandler::ReportProgress(const std::string& achievmentID, double progress)
{
    if (Online())
        m_sdk->ReportProgress(settings.ids.Value(achievmentID), progress, [this](bool ok) { OnAchievmentsReported(ok); });
}

void GooglePlayGamesHandler::IncrementAchievement(const std::string& achievmentID, int steps)
{
    if (Online())
        m_sdk->IncrementAchievement(settings.ids.Value(achievmentID), steps,
                                    [this](bool ok) { OnAchievmentsIncrementedReported(ok); });
}

void GooglePlayGamesHandler::SubmitProvenTime(const GamesServicesSdk::ProvenTimeClaim& claim, std::vector<std::uint8_t> replay)
{
    if (!Online())
        return;
    // The answer may come after this handler is gone; the handle then gives null and the answer is
    // ignored.
    const Handle<GooglePlayGamesHandler> self(this);
    m_sdk->SubmitProvenTime(claim, std::move(replay), [self](const GamesServicesSdk::ProvenTimeAnswer& answer) {
        if (GooglePlayGamesHandler* handler = self.Get())
            handler->OnProvenTimeSubmitted(answer);
    });
}

void GooglePlayGamesHandler::OnProvenTimeSubmitted(const GamesServicesSdk::ProvenTimeAnswer& answer)
{
    // Holds the latest answer, accepted or refused.
    lastProvenTime = answer;
    if (answer.kind == GamesServicesSdk::ProvenTimeAnswer::Kind::Accepted)
        Debug::LogError("Proven time accepted");
    else
        Debug::LogError("Proven time refused: " + answer.message);
}

void GooglePlayGamesHandler::Logout()
{
    // Changes only this handler's flag and informs PluginManager; the SDK is not called.
    isSignIn = false;
    if (PluginManager::Instance)
        PluginManager::Instance->OnSignOut(false);
}

// ---- cloud save

void GooglePlayGamesHandler::OpenSavedGames(const std::string& filename)
{
    // Copied so the callback can tell its own step from a later one. If the slot is opened in step
    // 3 and a new SignIn makes it 4, the answer still carries 3 and is dropped.
    const int step = m_cloudStep;
    m_sdk->OpenWithAutomaticConflictResolution(
        filename, GamesServicesSdk::DataSource::ReadCacheOrNetwork,
        GamesServicesSdk::ConflictResolutionStrategy::UseMostRecentlySaved,
        [this, step](SavedGameStatus status, GamesServicesSdk::SavedGameMetadata opened) {
            // The number alone is not enough: a step that has ended keeps its number until the
            // next one begins, so the flag is tested too.
            if (step == m_cloudStep && !isInitialized)
                OnSavedGameOpened(status, opened);
        });
}

void GooglePlayGamesHandler::OnSavedGameOpened(SavedGameStatus status, const GamesServicesSdk::SavedGameMetadata& opened)
{
    if (status != SavedGameStatus::Success) {
        // A failed open ends the step at once, so the start-up does not wait for a read that will
        // not come.
        EndCloudStep();
        return;
    }
    // Kept as members because the later commit needs both the opened slot and its client.
    game = opened;
    savedGameClient = m_sdk.get();
    const int step = m_cloudStep;
    savedGameClient->ReadBinaryData(game, [this, step](SavedGameStatus readStatus, std::vector<std::uint8_t> data) {
        if (step == m_cloudStep && !isInitialized)
            OnSavedGameDataRead(readStatus, data);
    });
}

void GooglePlayGamesHandler::OnSavedGameDataRead(SavedGameStatus status, const std::vector<std::uint8_t>& data)
{
    // After a failed read, or without the game's data, nothing is reconciled and nothing is
    // written, so the slot keeps its content.
    if (status == SavedGameStatus::Success && GameDataHandler::Instance) {
        // An empty optional means there is nothing to upload.
        const std::optional<std::string> upload =
            CloudSave::Reconcile(*GameDataHandler::Instance, CloudSave::TextOf(data), savedGameClient->playerId());
        // The player's files are held (a replay plays on a recorded record): the slot stays as it is.
        if (upload && Engine::HasCurrent() && Engine::Current().playerFilesHeld())
            Debug::LogWarning("Games services: the player's files are held; the cloud slot is not written");
        else if (upload)
            savedGameClient->CommitUpdate(game, {}, CloudSave::BytesOf(*upload),
                                          [this](SavedGameStatus written, GamesServicesSdk::SavedGameMetadata metadata) {
                                              OnSavedGameWritten(written, metadata);
                                          });
    }
    // Reached on every path, and the write is not waited for. Its answer can come after the step
    // has ended, which is why that callback has no step test.
    EndCloudStep();
}

void GooglePlayGamesHandler::AbandonCloudStep()
{
    // A call after the step has ended changes nothing, so a late timeout does no harm.
    if (!CloudStepUnderWay())
        return;
    Debug::LogWarning("Games services: the cloud save did not answer in time; going on with the local record");
    // The new number makes late open and read answers stale. If only the sign-in is outstanding,
    // the flag set next keeps OnAuthenticated from opening the slot.
    ++m_cloudStep;
    EndCloudStep();
}

void GooglePlayGamesHandler::EndCloudStep()
{
    // Success, failure and timeout all end here, so whatever waits on the flag goes on however the
    // cloud save turned out. Setting it twice has no further effect.
    isInitialized = true;
}
