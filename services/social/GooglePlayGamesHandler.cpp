#include "services/social/GooglePlayGamesHandler.h"

#include "localisation/LanguageHandler.h"
#include "platform/core/Debug.h"
#include "services/hub/PluginManager.h"

void GooglePlayGamesHandler::Awake()
{
    Instance = this;
    m_sdk = std::make_unique<GamesServicesSdk>(GamesServicesSdk::Settings{.serverUrl = settings.serverUrl,
                                                                          .playerId = settings.playerId,
                                                                          .playerName = settings.playerName,
                                                                          .timeoutSeconds = settings.timeoutSeconds});
}

void GooglePlayGamesHandler::Update()
{
    m_sdk->DispatchCompletions();
}

void GooglePlayGamesHandler::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
    m_sdk.reset();
}

bool GooglePlayGamesHandler::Online() const
{
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

void GooglePlayGamesHandler::SignIn(SignInType type)
{
    if (Online()) {
        signInType = type;
        m_sdk->SetDebugLogging(true);
        m_sdk->Authenticate([this](GamesServicesSdk::SignInStatus status) { ProcessAuthentication(status); });
        return;
    }
    if (type != SignInType::NONE && PluginManager::Instance)
        PluginManager::Instance->ShowToast(LanguageHandler::Translate(std::string(kInternetNotAvailable)));
}

void GooglePlayGamesHandler::ProcessAuthentication(GamesServicesSdk::SignInStatus status)
{
    OnAuthenticated(status == GamesServicesSdk::SignInStatus::Success, "");
}

void GooglePlayGamesHandler::OnAuthenticated(bool isSuccess, const std::string& strings)
{
    isSignIn = isSuccess;
    if (PluginManager::Instance)
        PluginManager::Instance->OnSignIn(isSuccess);
    Debug::LogError(std::string("Authentication::::") + (isSuccess ? "True" : "False") + strings);
    if (!isSuccess)
        return;
    switch (signInType) {
    case SignInType::LEADERBOARD: m_sdk->ShowLeaderboardUI(settings.ids.leaderboard_best_score, kLeaderboardTitle); break;
    case SignInType::ACHEIVMENTS: {
        std::vector<GamesServicesSdk::AchievementInfo> achievements;
        for (const auto& [id, title] : settings.ids.Achievements())
            achievements.push_back({id, title});
        m_sdk->ShowAchievementsUI(std::move(achievements));
        break;
    }
    case SignInType::CLOUD_DATA: Debug::LogError("Login Success"); break;
    case SignInType::NONE: break;
    }
}

void GooglePlayGamesHandler::ReportScore(const std::string& leaderboardID, std::int64_t score)
{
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

void GooglePlayGamesHandler::Logout()
{
    isSignIn = false;
    if (PluginManager::Instance)
        PluginManager::Instance->OnSignOut(false);
}
