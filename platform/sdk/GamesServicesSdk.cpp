#include "platform/sdk/GamesServicesSdk.h"

#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesScreens.h"
#include "platform/serialization/JsonValue.h"

#include <cctype>
#include <cstdio>

namespace {

std::string FormEncode(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Identifiers go into the request's path: only the plain characters of the server's ids.
bool PlainId(const std::string& id)
{
    if (id.empty())
        return false;
    for (const unsigned char c : id)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

} // namespace

GamesServicesSdk::GamesServicesSdk(Settings settings) : m_settings(std::move(settings))
{
    m_worker = std::thread([this] { Work(); });
}

GamesServicesSdk::~GamesServicesSdk()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_worker.join();
}

int GamesServicesSdk::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void GamesServicesSdk::Submit(Job work)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(work));
        ++m_pending;
    }
    m_wake.notify_one();
}

void GamesServicesSdk::Post(std::function<void()> completion)
{
    std::lock_guard lock(m_mutex);
    m_completions.push_back(std::move(completion));
}

void GamesServicesSdk::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
        if (m_stop)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

void GamesServicesSdk::DispatchCompletions()
{
    for (;;) {
        std::function<void()> completion;
        {
            std::lock_guard lock(m_mutex);
            if (m_completions.empty())
                return;
            completion = std::move(m_completions.front());
            m_completions.pop_front();
            --m_pending;
        }
        completion();
    }
}

GamesServicesSdk::Answer GamesServicesSdk::Send(const std::string& path, const std::string& form) const
{
    std::vector<std::string> headers;
    if (!m_token.empty())
        headers.push_back("Authorization: Bearer " + m_token);
    const HttpClient::Response response = HttpClient::Post(m_settings.serverUrl + path, form,
                                                           "application/x-www-form-urlencoded", headers,
                                                           m_settings.timeoutSeconds);
    return {response.ok(), response.error, response.body};
}

void GamesServicesSdk::Authenticate(std::function<void(SignInStatus)> done)
{
    const bool debug = m_debugLogging;
    Submit([this, debug, done = std::move(done)] {
        m_token.clear();
        const Answer answer =
            Send("/signin", "player=" + FormEncode(m_settings.playerId) + "&name=" + FormEncode(m_settings.playerName));
        SignInStatus status = SignInStatus::InternalError;
        std::string token;
        std::string name;
        if (answer.success) {
            const JsonParseResult parsed = JsonValue::Parse(answer.body);
            const JsonValue* t = parsed ? parsed.value->Find("token") : nullptr;
            const JsonValue* n = parsed ? parsed.value->Find("displayName") : nullptr;
            if (t && t->IsString() && !t->AsString().empty()) {
                token = t->AsString();
                name = n ? n->AsString() : m_settings.playerId;
                status = SignInStatus::Success;
            }
        } else if (answer.error == "HTTP 401") {
            status = SignInStatus::Canceled;
        }
        m_token = token;
        if (debug)
            Debug::Log("Games services: sign-in " + std::string(status == SignInStatus::Success ? "succeeded" : "failed") +
                       (answer.error.empty() ? "" : " (" + answer.error + ")"));
        Post([this, status, name, done] {
            m_authenticated = status == SignInStatus::Success;
            m_displayName = m_authenticated ? name : std::string();
            if (done)
                done(status);
        });
    });
}

void GamesServicesSdk::Report(const std::string& what, const std::string& path, const std::string& form, Completion done)
{
    const bool debug = m_debugLogging;
    Submit([this, what, path, form, debug, done = std::move(done)] {
        const Answer answer = m_token.empty() ? Answer{false, "not signed in", {}} : Send(path, form);
        if (debug || !answer.success)
            Debug::Log("Games services: " + what + (answer.success ? " reported" : " not reported (" + answer.error + ")"));
        Post([ok = answer.success, done] {
            if (done)
                done(ok);
        });
    });
}

void GamesServicesSdk::ReportScore(const std::string& leaderboardId, std::int64_t score, Completion done)
{
    if (!PlainId(leaderboardId)) {
        Submit([this, done] { Post([done] { if (done) done(false); }); });
        return;
    }
    Report("score " + std::to_string(score) + " to " + leaderboardId, "/leaderboards/" + leaderboardId + "/scores",
           "score=" + std::to_string(score), std::move(done));
}

void GamesServicesSdk::ReportProgress(const std::string& achievementId, double percent, Completion done)
{
    if (!PlainId(achievementId)) {
        Submit([this, done] { Post([done] { if (done) done(false); }); });
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", percent);
    Report("progress " + std::string(text) + " of " + achievementId, "/achievements/" + achievementId + "/progress",
           "percent=" + std::string(text), std::move(done));
}

void GamesServicesSdk::IncrementAchievement(const std::string& achievementId, int steps, Completion done)
{
    if (!PlainId(achievementId)) {
        Submit([this, done] { Post([done] { if (done) done(false); }); });
        return;
    }
    Report(std::to_string(steps) + " steps of " + achievementId, "/achievements/" + achievementId + "/increment",
           "steps=" + std::to_string(steps), std::move(done));
}

GamesServicesSdk::Answer GamesServicesSdk::Fetch(const std::string& path) const
{
    std::vector<std::string> headers;
    if (!m_token.empty())
        headers.push_back("Authorization: Bearer " + m_token);
    const HttpClient::Response response = HttpClient::Get(m_settings.serverUrl + path, headers, m_settings.timeoutSeconds);
    return {response.ok(), response.error, response.body};
}

void GamesServicesSdk::ShowLeaderboardUI(const std::string& leaderboardId, const std::string& title)
{
    if (!PlainId(leaderboardId))
        return;
    Submit([this, leaderboardId, title] {
        const Answer answer = Fetch("/leaderboards/" + leaderboardId);
        std::vector<GamesServicesScreens::ScoreRow> rows;
        if (const JsonParseResult parsed = JsonValue::Parse(answer.body); answer.success && parsed) {
            for (const JsonValue& entry : parsed.value->AsArray()) {
                const JsonValue* player = entry.Find("player");
                const JsonValue* score = entry.Find("score");
                if (player && score)
                    rows.push_back({player->AsString(), score->AsInt64()});
            }
        } else {
            Debug::Log("Games services: the leaderboard could not be read (" + answer.error + ")");
        }
        Post([title, rows] { GamesServicesScreens::ShowLeaderboard(title, rows); });
    });
}

void GamesServicesSdk::ShowAchievementsUI(std::vector<AchievementInfo> achievements)
{
    Submit([this, achievements = std::move(achievements)] {
        const Answer answer = m_token.empty() ? Answer{false, "not signed in", {}} : Fetch("/achievements");
        const JsonParseResult parsed = JsonValue::Parse(answer.body);
        if (!answer.success || !parsed)
            Debug::Log("Games services: the achievements could not be read (" + answer.error + ")");
        std::vector<GamesServicesScreens::AchievementRow> rows;
        for (const AchievementInfo& a : achievements) {
            GamesServicesScreens::AchievementRow row{a.title, 0.0, false};
            if (answer.success && parsed) {
                for (const JsonValue& entry : parsed.value->AsArray()) {
                    const JsonValue* id = entry.Find("id");
                    if (id && id->AsString() == a.id) {
                        const JsonValue* percent = entry.Find("percent");
                        const JsonValue* unlocked = entry.Find("unlocked");
                        row.percent = percent ? percent->AsDouble() : 0.0;
                        row.unlocked = unlocked && unlocked->AsBool();
                    }
                }
            }
            rows.push_back(row);
        }
        Post([rows] { GamesServicesScreens::ShowAchievements(rows); });
    });
}
