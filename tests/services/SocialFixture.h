#pragma once
// Shared set-up of the social network tests: the game booted to the menu against the local
// service server (its social network answering as told) or offline, the login window answered by
// the settings, and helpers that wait for the SDK's answers and record the account front's events.

#include "tests/services/AnalyticsFixture.h"

#include "platform/core/SceneLoader.h"
#include "platform/net/HttpClient.h"
#include "services/social/FacebookHandler_Quorvel.h"
#include "services/social/LoginHandler.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What the account front raised, in order: "authenticated", "failed", "share", "name:<name>",
// "picture" or "no picture".
class LoginEvents {
public:
    LoginEvents()
    {
        m_tokens[0] = LoginHandler::Authenticated.AddListener([this] { seen.push_back("authenticated"); });
        m_tokens[1] = LoginHandler::AuthenticateFailed.AddListener([this] { seen.push_back("failed"); });
        m_tokens[2] = LoginHandler::Share.AddListener([this] { seen.push_back("share"); });
        m_name = LoginHandler::LoadName.AddListener([this](const std::string& name) { seen.push_back("name:" + name); });
        m_picture = LoginHandler::LoadPicture.AddListener([this](const Sprite& sprite) {
            seen.push_back(sprite ? "picture" : "no picture");
            lastPicture = sprite;
        });
    }
    ~LoginEvents()
    {
        LoginHandler::Authenticated.RemoveListener(m_tokens[0]);
        LoginHandler::AuthenticateFailed.RemoveListener(m_tokens[1]);
        LoginHandler::Share.RemoveListener(m_tokens[2]);
        LoginHandler::LoadName.RemoveListener(m_name);
        LoginHandler::LoadPicture.RemoveListener(m_picture);
    }
    LoginEvents(const LoginEvents&) = delete;
    LoginEvents& operator=(const LoginEvents&) = delete;

    bool Saw(const std::string& event) const { return std::find(seen.begin(), seen.end(), event) != seen.end(); }

    std::vector<std::string> seen;
    Sprite lastPicture;

private:
    Event<>::Token m_tokens[3] = {};
    Event<const std::string&>::Token m_name = 0;
    Event<const Sprite&>::Token m_picture = 0;
};

class SocialGame : public ::testing::Test {
protected:
    // Boots to the menu; online against a server started with `serverArgs`, or offline.
    void Boot(std::vector<std::string> serverArgs, bool online = true, const std::string& consent = "accept")
    {
        if (online) {
            server = std::make_unique<DevServerProcess>("none", std::filesystem::path{}, serverArgs);
            ASSERT_FALSE(server->origin().empty());
        }
        SceneCatalog::Options options =
            ServicesFixture::OptionsAt(server ? server->origin() : DevServerProcess::DownOrigin());
        options.services.social.consent = consent;
        if (graphTimeoutSeconds > 0.0)
            options.services.social.timeoutSeconds = graphTimeoutSeconds;
        game = std::make_unique<GameHarness>(std::filesystem::path{}, options);
        // The daily bonus was claimed just now, so its panel stays away.
        Preferences::SetInt(DailyBonus::kClaimKey, 1);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
        game->Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game->RunUntilScene("MenuScene", 1200));
        ASSERT_TRUE(LoginHandler::Instance && FacebookHandler_Quorvel::Instance);
        ASSERT_EQ(PluginManager::Instance->isInternetAvailable, online);
        input = std::make_unique<InputDriver>(*game);
        LogCapture::Clear();
    }

    static LoginHandler& login() { return *LoginHandler::Instance; }
    static FacebookSdk& sdk() { return *FacebookHandler_Quorvel::Instance->sdk(); }
    static std::string ToastText() { return PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text; }
    static void ClearToast() { PluginManager::Instance->toastPopUp->GetComponentInChildren<Text>(true)->text.clear(); }

    // Runs frames until the SDK has answered everything asked and the picture downloads ended.
    bool Settle()
    {
        return AnalyticsFixture::RunUntilAnswered(*game, [] { return sdk().pendingCount() == 0; }) &&
               (game->RunFrames(30), AnalyticsFixture::RunUntilAnswered(*game, [] { return sdk().pendingCount() == 0; }));
    }
    void OpenScene(const char* name)
    {
        SceneManager::LoadScene(name);
        ASSERT_TRUE(game->RunUntilScene(name));
        game->RunFrames(2);
    }
    // A graph answer of the server, read with the application's token.
    std::string Graph(const std::string& path) const
    {
        const HttpClient::Response response =
            HttpClient::Get(server->origin() + "/social/graph/" + path, {"Authorization: Bearer dev-graph-token"}, 5.0);
        EXPECT_TRUE(response.ok()) << response.error;
        return response.body;
    }
    int ServerRequests(const std::string& part) const
    {
        const std::string log = server->RequestLog();
        int n = 0;
        for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++n;
        return n;
    }

    double graphTimeoutSeconds = 0.0;  // one graph request's limit for the next Boot; 0: the settings' own
    std::unique_ptr<DevServerProcess> server;  // declared first: the game goes before its server
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<InputDriver> input;
};
