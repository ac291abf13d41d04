/*
 * Turns sign-in, score, achievement and saved-game calls into HTTP requests that run as jobs on
 * m_worker, and hands results back through completions run by DispatchCompletions on the main
 * thread. State is split by thread: m_token is used by the jobs, while the sign-in fields and the
 * chosen account belong to the main thread, so jobs capture copies of what they need and change
 * main-thread fields through Post. A sign-in sets the token that later jobs send, so Authenticate
 * has to be asked for before reports, achievements and saved games.
 */
#include "platform/sdk/GamesServicesSdk.h"

#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesScreens.h"
#include "platform/serialization/JsonValue.h"

#include <cctype>
#include <chrono>
#include <cstdio>

namespace {

using HttpClient::FormEncode;

// Identifiers go into the request's path: only the plain characters of the server's ids.
bool PlainId(const std::string& id)
{
    // The loop below would pass an empty id, which would leave a hole in the path, such as
    // "/leaderboards//scores".
    if (id.empty())
        return false;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values, which
    // a plain char can hold for non-ASCII text. "top_10" passes; "a/b" and "a?b" do not, so an id
    // cannot add a path segment or a query.
    for (const unsigned char c : id)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

} // namespace

GamesServicesSdk::GamesServicesSdk(Settings settings) : m_settings(std::move(settings))
{
}

GamesServicesSdk::~GamesServicesSdk()
{
    // Queued jobs hold this and read m_settings and m_token, so the worker has to stop while those
    // members still exist.
    m_worker.Stop();
}

int GamesServicesSdk::pendingCount() const
{
    return m_worker.pendingCount();
}

// Because jobs run one after another, m_token needs no lock, and a job submitted after a sign-in
// sees the token that sign-in left.
void GamesServicesSdk::Submit(Job work)
{
    m_worker.Submit(std::move(work));
}

// Called from within a job: the completion waits until DispatchCompletions runs it, which is why
// completions may touch the main-thread fields.
void GamesServicesSdk::Post(std::function<void()> completion)
{
    m_worker.Post(std::move(completion));
}

void GamesServicesSdk::DispatchCompletions()
{
    m_worker.Dispatch();
}

GamesServicesSdk::Answer GamesServicesSdk::Send(const std::string& path, const std::string& form) const
{
    std::vector<std::string> headers;
    // An empty token means signed out, and the header is then left off. A repeated sign-in still
    // carries the previous session's token, since SignInAs replaces it only after the answer.
    if (!m_token.empty())
        headers.push_back("Authorization: Bearer " + m_token);
    const HttpClient::Response response = HttpClient::Post(m_settings.serverUrl + path, form,
                                                           "application/x-www-form-urlencoded", headers,
                                                           m_settings.timeoutSeconds, m_settings.maxAnswerBytes,
                                                           m_worker.stopFlag());
    return {response.ok(), response.error, response.body, response.status};
}

void GamesServicesSdk::SetPlayerName(const std::string& name)
{
    // An empty name changes nothing, so the name set earlier stays in use.
    if (name.empty())
        return;
    m_settings.playerName = name;
    // The chooser's pick is a copy of its own that Authenticate passes on instead of the settings,
    // so the new name has to be written there too.
    if (m_chosenAccount)
        m_chosenAccount->name = name;
}

void GamesServicesSdk::Authenticate(std::function<void(SignInStatus)> done)
{
    // Read here on the main thread and carried by value, so the job does not read m_debugLogging
    // while the game may be changing it.
    const bool debug = m_debugLogging;
    // The account is looked for in a fixed order: the one in the settings, then an earlier pick of
    // this run, and only then the chooser.
    if (!m_settings.playerId.empty()) {
        SignInAs({m_settings.playerId, m_settings.playerName}, debug, std::move(done));
        return;
    }
    if (m_chosenAccount) {
        SignInAs(*m_chosenAccount, debug, std::move(done));
        return;
    }
    // No account yet: the server's accounts go to the chooser, and its pick signs in.
    Submit([this, debug, done = std::move(done)] {
        const Answer answer = Fetch("/accounts");
        std::vector<Account> accounts;
        // The body is parsed before success is tested, but a failed answer's body is not used: the
        // list stays empty and takes the failure path below.
        if (const JsonParseResult parsed = JsonValue::Parse(answer.body); answer.success && parsed && parsed.value->IsArray()) {
            for (const JsonValue& entry : parsed.value->AsArray()) {
                const JsonValue* id = entry.Find("id");
                const JsonValue* name = entry.Find("name");
                // An entry without a non-empty string id is skipped, since nothing could be signed
                // in with it. A missing name falls back to the id: {"id":"p1"} is listed as "p1".
                if (id && id->IsString() && !id->AsString().empty())
                    accounts.push_back({id->AsString(), name && name->IsString() ? name->AsString() : id->AsString()});
            }
        }
        if (accounts.empty()) {
            // Each thread clears its own part of the session: the token here on the worker, the
            // sign-in fields in the completion below.
            m_token.clear();
            Debug::Log("Games services: no accounts to choose from (" + (answer.error.empty() ? "none offered" : answer.error) + ")");
            // Only a request that got no answer counts as a network error. Status 500, or a
            // readable but empty list, gives InternalError.
            const SignInStatus failed = answer.status == 0 && !answer.success ? SignInStatus::NetworkError
                                                                              : SignInStatus::InternalError;
            Post([this, done, failed] {
                m_authenticated = false;
                m_displayName.clear();
                m_playerId.clear();
                if (done)
                    done(failed);
            });
            return;
        }
        Post([this, accounts, debug, done] {
            std::vector<GamesServicesScreens::AccountRow> rows;
            // The rows keep the order of accounts, because the chooser returns only an index and
            // the callback looks it up in its own copy of accounts.
            for (const Account& a : accounts)
                rows.push_back({a.id, a.name});
            // The window may outlive the SDK at the end of a run: a late click then does nothing.
            std::weak_ptr<int> life = m_life;
            GamesServicesScreens::ShowAccountChooser(
                rows,
                [this, life, accounts, debug, done](std::size_t index) {
                    if (!life.expired())
                        Chosen(accounts[index], debug, done);
                },
                [this, life, debug, done] {
                    if (!life.expired())
                        Chosen(std::nullopt, debug, done);
                });
        });
    });
}

bool GamesServicesSdk::accountChooserShown() const
{
    return GamesServicesScreens::IsAccountChooserShown();
}

void GamesServicesSdk::Chosen(const std::optional<Account>& account, bool debug, std::function<void(SignInStatus)> done)
{
    if (!account) {
        // A cancel asks again next time.
        if (debug)
            Debug::Log("Games services: sign-in canceled in the account chooser");
        // m_chosenAccount is left unset, which is what makes the next Authenticate show the
        // chooser again.
        m_authenticated = false;
        m_displayName.clear();
        m_playerId.clear();
        // The token belongs to the worker, so a job clears it. Jobs queued earlier still run with
        // the old token, and done is called from a later dispatch instead of from inside the
        // window's click.
        Submit([this, done] {
            m_token.clear();
            Post([done] {
                if (done)
                    done(SignInStatus::Canceled);
            });
        });
        return;
    }
    // Kept before the server has answered, so after a failed sign-in the next Authenticate tries
    // this same account without asking the player.
    m_chosenAccount = account;
    SignInAs(*account, debug, std::move(done));
}

void GamesServicesSdk::SignInAs(const Account& account, bool debug, std::function<void(SignInStatus)> done)
{
    Submit([this, account, debug, done = std::move(done)] {
        // The session's token goes with the sign-in: the server renames an account only for it.
        const Answer answer = Send("/signin", "player=" + FormEncode(account.id) + "&name=" + FormEncode(account.name));
        // Stands for every case not settled below: a successful answer without a usable token, or
        // a status such as 500.
        SignInStatus status = SignInStatus::InternalError;
        std::string token;
        std::string name;
        if (answer.success) {
            const JsonParseResult parsed = JsonValue::Parse(answer.body);
            const JsonValue* t = parsed ? parsed.value->Find("token") : nullptr;
            const JsonValue* n = parsed ? parsed.value->Find("displayName") : nullptr;
            if (t && t->IsString() && !t->AsString().empty()) {
                token = t->AsString();
                // An answer without a displayName still signs in, and the account's id is shown in
                // its place.
                name = n ? n->AsString() : account.id;
                status = SignInStatus::Success;
            }
        } else if (answer.status == 401) {
            // A 401, the server's refusal of the account, is reported with the same status as a
            // cancel in the chooser.
            status = SignInStatus::Canceled;
        } else if (answer.status == 0) {
            status = SignInStatus::NetworkError;
        }
        // Stored on every outcome. After a failure the token is empty, so a failed repeat sign-in
        // also ends the earlier session, and later reports end as "not signed in".
        m_token = token;
        if (debug)
            Debug::Log("Games services: sign-in " + std::string(status == SignInStatus::Success ? "succeeded" : "failed") +
                       (answer.error.empty() ? "" : " (" + answer.error + ")"));
        Post([this, status, name, id = account.id, done] {
            // The fields are set before done runs, so the callback can already read
            // isAuthenticated, displayName and playerId. Until this is dispatched they still show
            // the previous state, even though the worker may hold the new token.
            m_authenticated = status == SignInStatus::Success;
            m_displayName = m_authenticated ? name : std::string();
            m_playerId = m_authenticated ? id : std::string();
            if (done)
                done(status);
        });
    });
}

// The shared path of the score, progress and increment reports; what is only the wording for the
// log. Callers check the id before building path, as it is not checked here.
void GamesServicesSdk::Report(const std::string& what, const std::string& path, const std::string& form, Completion done)
{
    const bool debug = m_debugLogging;
    Submit([this, what, path, form, debug, done = std::move(done)] {
        // The token is tested when the job runs, not when the report is asked for, so a report
        // made right after Authenticate waits for that sign-in and uses its token. Without a token
        // no request is sent.
        const Answer answer = m_token.empty() ? Answer{false, "not signed in", {}} : Send(path, form);
        // Failures are logged even with debug logging off; successes only with it on.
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
        // The refusal takes the same way as a real answer, through the worker and a dispatch, so
        // done is not called inside ReportScore and keeps its place after earlier requests.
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
    // The same two-decimal text goes to the log and to the server: 33.3333 is sent as
    // percent=33.33.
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
    // 3 steps of "wins_10" become a post of steps=3 to /achievements/wins_10/increment.
    Report(std::to_string(steps) + " steps of " + achievementId, "/achievements/" + achievementId + "/increment",
           "steps=" + std::to_string(steps), std::move(done));
}

// The GET counterpart of Send. It also works without a token, which Authenticate needs to list the
// accounts before anyone is signed in.
GamesServicesSdk::Answer GamesServicesSdk::Fetch(const std::string& path) const
{
    std::vector<std::string> headers;
    if (!m_token.empty())
        headers.push_back("Authorization: Bearer " + m_token);
    const HttpClient::Response response = HttpClient::Get(m_settings.serverUrl + path, headers, m_settings.timeoutSeconds,
                                                          m_settings.maxAnswerBytes, m_worker.stopFlag());
    return {response.ok(), response.error, response.body, response.status};
}

void GamesServicesSdk::ShowLeaderboardUI(const std::string& leaderboardId, const std::string& title)
{
    if (!PlainId(leaderboardId))
        return;
    // Remembered at the call, on the main thread, whether or not the read then succeeds.
    m_lastLeaderboard = leaderboardId;
    m_lastLeaderboardTitle = title;
    Submit([this, leaderboardId, title] {
        // There is no token test here, unlike for the achievements: the board is asked for signed
        // out as well.
        const Answer answer = Fetch("/leaderboards/" + leaderboardId);
        std::vector<GamesServicesScreens::ScoreRow> rows;
        if (const JsonParseResult parsed = JsonValue::Parse(answer.body); answer.success && parsed) {
            for (const JsonValue& entry : parsed.value->AsArray()) {
                const JsonValue* player = entry.Find("player");
                const JsonValue* score = entry.Find("score");
                // Rows stay in the order the server sent them; nothing is sorted here. An entry
                // lacking its player or score is left out.
                if (player && score)
                    rows.push_back({player->AsString(), score->AsInt64()});
            }
        } else {
            Debug::Log("Games services: the leaderboard could not be read (" + answer.error + ")");
        }
        std::weak_ptr<int> life = m_life;
        Post([this, life, title, rows] {
            // A failed read still opens the window, with an empty list. Its proven-times button
            // starts at level 1, and the life check makes a click after the SDK has gone do
            // nothing.
            GamesServicesScreens::ShowLeaderboard(title, rows, [this, life] {
                if (!life.expired())
                    ShowProvenTimesUI(1);
            });
        });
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
        // The game's list decides which rows appear and in what order; the server only fills in
        // progress. An achievement the server does not mention, or all of them when signed out,
        // shows as 0 percent and locked, and ids known only to the server are dropped.
        for (const AchievementInfo& a : achievements) {
            GamesServicesScreens::AchievementRow row{a.title, 0.0, false};
            if (answer.success && parsed) {
                for (const JsonValue& entry : parsed.value->AsArray()) {
                    const JsonValue* id = entry.Find("id");
                    // The search does not stop at the first match, so if an id came twice the
                    // later entry would win.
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

// ---- saved games

GamesServicesSdk::SavedGameRequestStatus GamesServicesSdk::StatusOf(const Answer& answer)
{
    if (answer.success)
        return SavedGameRequestStatus::Success;
    if (answer.status == 401)
        return SavedGameRequestStatus::AuthenticationError;
    // A rejected request, an absent resource and a conflict (400, 404 and 409) all become
    // BadInputError, so the caller cannot tell them apart by status.
    if (answer.status == 400 || answer.status == 404 || answer.status == 409)
        return SavedGameRequestStatus::BadInputError;
    // Leaving out the first letter matches both "Timeout" and "timeout". Another failure without
    // an answer, such as a refused connection, falls through to InternalError.
    if (answer.status == 0 && answer.error.find("imeout") != std::string::npos)
        return SavedGameRequestStatus::TimeoutError;
    return SavedGameRequestStatus::InternalError;
}

std::optional<GamesServicesSdk::SavedGameMetadata> GamesServicesSdk::MetadataOf(const std::string& body)
{
    const JsonParseResult parsed = JsonValue::Parse(body);
    if (!parsed || !parsed.value->IsObject())
        return std::nullopt;
    const JsonValue& v = *parsed.value;
    const JsonValue* name = v.Find("name");
    const JsonValue* version = v.Find("version");
    // Name and version are required, and the version must be above 0 because IsOpen takes 0 as not
    // open. The fields read below are optional and keep their defaults when absent or of the wrong
    // type.
    if (!name || !name->IsString() || !version || !version->IsNumber() || version->AsInt64() <= 0)
        return std::nullopt;
    SavedGameMetadata game;
    game.filename = name->AsString();
    game.version = version->AsInt64();
    if (const JsonValue* d = v.Find("description"); d && d->IsString())
        game.description = d->AsString();
    if (const JsonValue* p = v.Find("playedMs"); p && p->IsNumber())
        game.totalTimePlayedMs = p->AsInt64();
    if (const JsonValue* t = v.Find("savedMs"); t && t->IsNumber())
        game.lastModifiedMs = t->AsInt64();
    // A negative size is ignored, since the cast to the unsigned size_t would turn -1 into an
    // enormous number.
    if (const JsonValue* n = v.Find("size"); n && n->IsNumber() && n->AsInt64() >= 0)
        game.size = static_cast<std::size_t>(n->AsInt64());
    return game;
}

// The source and the strategy are accepted but not sent; the request names only the slot.
void GamesServicesSdk::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource /*source*/,
                                                           ConflictResolutionStrategy /*strategy*/, OpenCompletion done)
{
    const bool debug = m_debugLogging;
    Submit([this, filename, debug, done = std::move(done)] {
        // This status and the reason below stand when the name is not plain, in which case no
        // request is made.
        SavedGameRequestStatus status = SavedGameRequestStatus::BadInputError;
        SavedGameMetadata game;
        std::string why = "the slot name is not plain";
        if (PlainId(filename)) {
            // The made-up answer carries 401 so that StatusOf gives AuthenticationError; with the
            // default status 0 it would come out as InternalError.
            const Answer answer = m_token.empty() ? Answer{false, "not signed in", {}, 401} : Send("/saves/" + filename + "/open", "");
            status = StatusOf(answer);
            why = answer.error;
            if (status == SavedGameRequestStatus::Success) {
                if (std::optional<SavedGameMetadata> opened = MetadataOf(answer.body)) {
                    game = *opened;
                } else {
                    // Without this, done would be told Success along with a handle at version 0,
                    // which ReadBinaryData and CommitUpdate refuse as not open.
                    status = SavedGameRequestStatus::InternalError;
                    why = "unreadable answer";
                }
            }
        }
        if (debug || status != SavedGameRequestStatus::Success)
            Debug::Log("Games services: saved game " + filename +
                       (status == SavedGameRequestStatus::Success ? " opened at version " + std::to_string(game.version)
                                                                  : " not opened (" + why + ")"));
        Post([status, game, done] {
            if (done)
                done(status, game);
        });
    });
}

void GamesServicesSdk::ReadBinaryData(const SavedGameMetadata& game, ReadCompletion done)
{
    Submit([this, game, done = std::move(done)] {
        SavedGameRequestStatus status = SavedGameRequestStatus::BadInputError;
        std::vector<std::uint8_t> bytes;
        std::string why = "the slot is not open";
        // Only a handle with a version above 0, as a successful open gives, gets as far as the
        // server. The version goes into the query, so a handle opened at version 7 asks for
        // version=7 and not simply for the slot's current content.
        if (game.IsOpen() && PlainId(game.filename)) {
            const Answer answer = m_token.empty() ? Answer{false, "not signed in", {}, 401}
                                                  : Fetch("/saves/" + game.filename + "?version=" + std::to_string(game.version));
            status = StatusOf(answer);
            why = answer.error;
            if (status == SavedGameRequestStatus::Success)
                bytes.assign(answer.body.begin(), answer.body.end());
        }
        if (status != SavedGameRequestStatus::Success)
            Debug::Log("Games services: saved game " + game.filename + " not read (" + why + ")");
        // mutable lets the completion move its captured bytes into done instead of copying them;
        // they are gone after that one call.
        Post([status, bytes = std::move(bytes), done]() mutable {
            if (done)
                done(status, std::move(bytes));
        });
    });
}

void GamesServicesSdk::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                    std::vector<std::uint8_t> data, OpenCompletion done)
{
    // The time is taken at the call, so waiting behind other requests does not shift the save's
    // stamp.
    const std::int64_t savedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch()).count();
    Submit([this, game, update, data = std::move(data), savedMs, done = std::move(done)] {
        SavedGameRequestStatus status = SavedGameRequestStatus::BadInputError;
        // On any failure done gets this untouched value with version 0, so the result cannot pass
        // as an open slot.
        SavedGameMetadata written;
        std::string why = "the slot is not open";
        if (game.IsOpen() && PlainId(game.filename)) {
            // base tells the server which version the new data builds on: a handle opened at 4
            // sends base=4. The data is encoded because raw bytes such as '&' or '=' would split
            // the form, and the string is built from a range so that zero bytes survive.
            std::string form = "base=" + std::to_string(game.version) + "&savedMs=" + std::to_string(savedMs) +
                               "&data=" + FormEncode(std::string(data.begin(), data.end()));
            // An unset field is left out of the form altogether, while a description set to an
            // empty string is still sent.
            if (update.description)
                form += "&description=" + FormEncode(*update.description);
            if (update.playedTimeMs)
                form += "&playedMs=" + std::to_string(*update.playedTimeMs);
            const Answer answer = m_token.empty() ? Answer{false, "not signed in", {}, 401}
                                                  : Send("/saves/" + game.filename + "/commit", form);
            status = StatusOf(answer);
            why = answer.error;
            if (status == SavedGameRequestStatus::Success) {
                if (std::optional<SavedGameMetadata> saved = MetadataOf(answer.body)) {
                    // The caller's handle is not updated. The new version reaches it only through
                    // done, so a following commit needs that metadata to send the new base.
                    written = *saved;
                } else {
                    status = SavedGameRequestStatus::InternalError;
                    why = "unreadable answer";
                }
            }
        }
        Debug::Log("Games services: saved game " + game.filename +
                   (status == SavedGameRequestStatus::Success ? " written as version " + std::to_string(written.version)
                                                              : " not written (" + why + ")"));
        Post([status, written, done] {
            if (done)
                done(status, written);
        });
    });
}
