#pragma once
// Shared set-up of the analytics tests: the game booted with its four analytics services, each
// service's record read back as payloads (the lines without their time), and the collector's
// lines fetched from the local service server.

#include "tests/services/ServicesFixture.h"

#include "platform/core/Application.h"
#include "platform/net/WebRequest.h"
#include "services/analytics/AnalyticsHandler_Quorvel.h"
#include "services/analytics/AppsFlyerHandler.h"
#include "services/analytics/FirebaseAnalyticsHandler_Quorvel.h"
#include "services/analytics/GameAnalytics_Handler_Quorvel.h"
#include "services/social/FacebookHandler_Quorvel.h"

#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace AnalyticsFixture {

// The four services in their fan-out order, by their record's name.
inline constexpr std::array<const char*, 4> kServices = {"firebase", "facebook", "gameanalytics", "appsflyer"};

// Writes every queued event of the four services to their records (and tries the uploads).
inline void FlushAll()
{
    FirebaseAnalyticsHandler_Quorvel::Instance->sdk()->recorder().Flush();
    FacebookHandler_Quorvel::Instance->sdk()->recorder().Flush();
    GameAnalytics_Handler_Quorvel::Instance->sdk()->recorder().Flush();
    AppsFlyerHandler::Instance->sdk()->recorder().Flush();
}

// Runs frames until pred() holds or `seconds` of wall time passed: for answers that come from an
// SDK's own thread, which a stepped clock's frames do not wait for.
template <typename Pred>
bool RunUntilAnswered(GameHarness& game, Pred pred, double seconds = 10.0)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred() && std::chrono::steady_clock::now() < limit) {
        game.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

// A line of a record without its "time" member.
inline std::string Payload(const std::string& line)
{
    const JsonParseResult parsed = JsonValue::Parse(line);
    if (!parsed || !parsed.value->IsObject())
        return "<not an event: " + line + ">";
    JsonValue out;
    for (const auto& [name, value] : parsed.value->AsObject())
        if (name != "time")
            out.Set(name, value);
    return out.ToString();
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

inline std::filesystem::path RecordFile(const std::filesystem::path& dataFolder, const std::string& service)
{
    return dataFolder / "analytics" / (service + ".jsonl");
}

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The payloads of a service's record, oldest first.
inline std::vector<std::string> Payloads(const std::filesystem::path& dataFolder, const std::string& service)
{
    std::vector<std::string> out;
    for (const std::string& line : Lines(ReadText(RecordFile(dataFolder, service))))
        out.push_back(Payload(line));
    return out;
}

// The lines the collector holds for a service, fetched through the game's own network layer.
inline std::vector<std::string> CollectedLines(GameHarness& game, const std::string& origin, const std::string& service)
{
    std::shared_ptr<WebRequest> request = WebRequest::Get(origin + "/collect/" + service, {.timeoutSeconds = 5.0});
    game.RunUntil([&] { return request->isDone(); }, 600);
    EXPECT_TRUE(request->succeeded()) << request->error();
    return Lines(request->text());
}

} // namespace AnalyticsFixture

// The game booted to the menu through its boot scene, with the device's reachability chosen.
class AnalyticsGame : public ::testing::Test {
protected:
    struct Boot {
        NetworkReachability reachability = NetworkReachability::NotReachable;
        std::string origin;            // the services' origin; empty: one where nothing listens
        std::string dependencyStatus;  // the app-analytics check's forced answer; empty: checks
        double uploadIntervalSeconds = 5.0;
        std::filesystem::path dataFolder;  // empty: a new one

        Boot& Online(NetworkReachability r = NetworkReachability::ReachableViaLocalAreaNetwork)
        {
            reachability = r;
            return *this;
        }
        Boot& At(std::string o)
        {
            origin = std::move(o);
            return *this;
        }
        Boot& Check(std::string status)
        {
            dependencyStatus = std::move(status);
            return *this;
        }
        Boot& UploadEvery(double seconds)
        {
            uploadIntervalSeconds = seconds;
            return *this;
        }
        Boot& In(std::filesystem::path folder)
        {
            dataFolder = std::move(folder);
            return *this;
        }
    };

    void Start(const Boot& boot)
    {
        SceneCatalog::Options options =
            ServicesFixture::OptionsAt(boot.origin.empty() ? DevServerProcess::DownOrigin() : boot.origin);
        options.services.analytics.firebaseDependencyStatus = boot.dependencyStatus;
        options.services.analytics.uploadIntervalSeconds = boot.uploadIntervalSeconds;
        // No house ad between start-up and the menu: these runs are about the events.
        options.services.commonData.MenuAd.reset();
        game = std::make_unique<GameHarness>(boot.dataFolder, options);
        Application::SetInternetReachability(boot.reachability);
        LogCapture::Clear();
        game->Open(SceneCatalog::kBootScene);
    }

    void BootToMenu(const Boot& boot)
    {
        Start(boot);
        ASSERT_TRUE(game->RunUntilScene("MenuScene"));
        game->RunFrames(2);  // the menu's controller starts and reports its page
        ASSERT_TRUE(PluginManager::Instance && AnalyticsHandler_Quorvel::Instance);
    }

    std::unique_ptr<GameHarness> game;
};
