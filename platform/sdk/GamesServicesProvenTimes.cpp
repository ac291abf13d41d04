// The games-services SDK's proven-time leaderboards: claims sent with their replay file, the
// boards read, and the replays of accepted entries fetched for ghosts. As every request of the
// SDK, on its worker, answered on the main thread.

#include "platform/sdk/GamesServicesSdk.h"

#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/GamesServicesScreens.h"
#include "platform/serialization/JsonValue.h"

#include <algorithm>
#include <cstdio>

namespace {

// Largest replay fetched for a ghost, bytes; the server refuses bigger files anyway.
constexpr long long kMaxGhostBytes = 4ll << 20;

// Formats with two decimals, rounding: 83.456 becomes "83.46". Both the request's query and the
// log line use it, so the log shows the time as it was sent.
std::string Decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Reads one board entry from its JSON object. A missing member keeps the default of ProvenEntry,
// and the two names are taken only when they are JSON strings, so a partial entry still gives a
// row.
GamesServicesSdk::ProvenEntry EntryOf(const JsonValue& v)
{
    GamesServicesSdk::ProvenEntry e;
    if (const JsonValue* x = v.Find("rank"))
        e.rank = static_cast<int>(x->AsInt64());
    if (const JsonValue* x = v.Find("entry"))
        e.entry = x->AsInt64();
    if (const JsonValue* x = v.Find("playerId"); x && x->IsString())
        e.playerId = x->AsString();
    if (const JsonValue* x = v.Find("player"); x && x->IsString())
        e.player = x->AsString();
    if (const JsonValue* x = v.Find("seconds"))
        e.seconds = static_cast<float>(x->AsDouble());
    if (const JsonValue* x = v.Find("bike"))
        e.bike = static_cast<int>(x->AsInt64());
    return e;
}

} // namespace

// Sends one claim with its replay as the request body and answers `done` once, whatever the
// outcome. The claim is copied and the replay moved into the job, because the job runs after this
// call has returned.
void GamesServicesSdk::SubmitProvenTime(const ProvenTimeClaim& claim, std::vector<std::uint8_t> replay,
                                        std::function<void(ProvenTimeAnswer)> done)
{
    // Copied here, on the caller's thread, so the job does not read the member from the worker.
    const bool debug = m_debugLogging;
    Submit([this, claim, replay = std::move(replay), debug, done = std::move(done)] {
        ProvenTimeAnswer a;
        // Without a token there is nothing to authorise the claim with, so it is refused here and
        // no request is made.
        if (m_token.empty()) {
            a.kind = ProvenTimeAnswer::Kind::Refused;
            a.message = "not signed in";
        } else {
            const std::string path = "/proven/" + std::to_string(claim.level) + "/entries?seconds=" + Decimal(claim.seconds) +
                                     "&place=" + std::to_string(claim.place) + "&bike=" + std::to_string(claim.bike);
            // The longer of the two timeouts counts: a short general setting cannot cut the wait
            // for a claim below kProvenTimeTimeoutSeconds.
            const HttpClient::Response response = HttpClient::Post(
                m_settings.serverUrl + path, std::string(replay.begin(), replay.end()), "application/octet-stream",
                {"Authorization: Bearer " + m_token}, std::max(m_settings.timeoutSeconds, kProvenTimeTimeoutSeconds));
            a.status = response.status;
            a.body = response.body;
            const JsonParseResult parsed = JsonValue::Parse(response.body);
            // Both pointers point into `parsed`, which must stay alive while they are used. They
            // are null when the body is not JSON or lacks the member; a claim then cannot count as
            // accepted, even with a good status.
            const JsonValue* accepted = parsed ? parsed.value->Find("accepted") : nullptr;
            const JsonValue* reason = parsed ? parsed.value->Find("reason") : nullptr;
            if (response.ok() && accepted && accepted->AsBool()) {
                a.kind = ProvenTimeAnswer::Kind::Accepted;
                if (const JsonValue* rank = parsed.value->Find("rank"))
                    a.rank = static_cast<int>(rank->AsInt64());
            } else if (response.status >= 400 && response.status < 500) {
                // A 4xx status is the server's own no. Its reason is preferred for the message,
                // with the HTTP client's error text as the fallback.
                a.kind = ProvenTimeAnswer::Kind::Refused;
                a.message = reason && reason->IsString() ? reason->AsString() : response.error;
            } else {
                // Everything else ends here, such as no connection, a 5xx status or a good status
                // without a true "accepted". The kind keeps its default, and only the message
                // tells what happened.
                a.message = response.error.empty() ? "the server's answer was not understood" : response.error;
            }
        }
        if (debug || a.kind != ProvenTimeAnswer::Kind::Accepted)
            Debug::Log("Games services: proven time " + Decimal(claim.seconds) + " s on level " + std::to_string(claim.level) +
                       (a.kind == ProvenTimeAnswer::Kind::Accepted ? " accepted" : " not accepted (" + a.message + ")"));
        Post([a, done] {
            if (done)
                done(a);
        });
    });
}

// Reads one level's board and always answers, also after a failure. `read` is what tells a board
// that could not be read from one that has no entries yet.
void GamesServicesSdk::LoadProvenBoard(int level, std::function<void(ProvenBoard)> done)
{
    Submit([this, level, done = std::move(done)] {
        ProvenBoard board;
        board.level = level;
        const Answer answer = Fetch("/proven/" + std::to_string(level));
        const JsonParseResult parsed = JsonValue::Parse(answer.body);
        if (answer.success && parsed && parsed.value->IsObject()) {
            const JsonValue* entries = parsed.value->Find("entries");
            const JsonValue* own = parsed.value->Find("own");
            // An answer without an entries array leaves `read` false, so the page reports a failed
            // read rather than an empty board.
            board.read = entries && entries->IsArray();
            if (board.read)
                for (const JsonValue& e : entries->AsArray())
                    board.entries.push_back(EntryOf(e));
            // The player's own entry comes separately from the list, so it can be present when the
            // list does not contain it; otherwise `own` stays unset.
            if (own && own->IsObject())
                board.own = EntryOf(*own);
        } else {
            Debug::Log("Games services: the proven times of level " + std::to_string(level) + " could not be read (" +
                       answer.error + ")");
        }
        Post([board, done] {
            if (done)
                done(board);
        });
    });
}

// Loads the board first and opens the window only when the answer is there. Changing level or
// picking a ghost comes back through this method, so each change shows a freshly read board.
void GamesServicesSdk::ShowProvenTimesUI(int level)
{
    // The answer and the window's buttons can come after the SDK is gone. Each callback holds this
    // weak handle and checks it before it touches a member through `this`.
    LoadProvenBoard(level, [this, life = std::weak_ptr<int>(m_life), level](const ProvenBoard& board) {
        if (life.expired())
            return;
        GamesServicesScreens::ProvenTimesPage page;
        page.level = level;
        page.levels = kCareerLevels;
        page.read = board.read;
        for (const ProvenEntry& e : board.entries)
            page.rows.push_back({e.rank, e.player, e.seconds, board.own && board.own->entry == e.entry,
                                 std::find(m_pickedGhosts.begin(), m_pickedGhosts.end(), e.entry) != m_pickedGhosts.end()});
        if (board.own)
            page.own = GamesServicesScreens::ProvenTimeRow{board.own->rank, m_displayName, board.own->seconds, true, false};
        // Stays empty when the game has set no ghostPicked handler, and the window then leaves out
        // its ghost buttons.
        std::function<void(std::size_t)> ghost;
        if (ghostPicked)
            ghost = [this, life, level, entries = board.entries](std::size_t row) {
                // The row number is an index into the copied entries, which are in the same order
                // as the page's rows.
                if (life.expired() || row >= entries.size())
                    return;
                const ProvenEntry picked = entries[row];
                LoadProvenReplay(picked.entry, [this, life, level, picked](const std::vector<std::uint8_t>& replay) {
                    if (life.expired())
                        return;
                    // An empty replay means the download failed. The handler is tested again
                    // because it may have been cleared during the download, and the entry counts
                    // as picked only when the handler returns true.
                    if (!replay.empty() && ghostPicked && ghostPicked(level, picked.entry, picked.player, replay))
                        m_pickedGhosts.push_back(picked.entry);
                    else
                        Debug::Log("Games services: the ghost of " + picked.player + " could not be had");
                    // Shows the page again so the row's button reads PICKED, but only while a
                    // window is up: a download that ends after the player closed it must not open
                    // it again.
                    if (GamesServicesScreens::IsShown())
                        ShowProvenTimesUI(level);
                });
            };
        GamesServicesScreens::ShowProvenTimes(
            page,
            [this, life](int other) {
                if (!life.expired())
                    ShowProvenTimesUI(other);
            },
            [this, life] {
                // There is a leaderboard to go back to only once one has been remembered; before
                // that the button does nothing.
                if (!life.expired() && !m_lastLeaderboard.empty())
                    ShowLeaderboardUI(m_lastLeaderboard, m_lastLeaderboardTitle);
            },
            ghost);
    });
}

// Fetches a replay's bytes; `done` gets an empty vector when the request fails. The token is sent
// only if there is one, so the request is made without a sign-in too.
void GamesServicesSdk::LoadProvenReplay(long long entry, std::function<void(std::vector<std::uint8_t>)> done)
{
    Submit([this, entry, done = std::move(done)] {
        std::vector<std::string> headers;
        if (!m_token.empty())
            headers.push_back("Authorization: Bearer " + m_token);
        const HttpClient::Response response = HttpClient::Get(
            m_settings.serverUrl + "/proven/entries/" + std::to_string(entry) + "/replay", headers,
            m_settings.timeoutSeconds, kMaxGhostBytes);
        std::vector<std::uint8_t> bytes;
        if (response.ok())
            bytes.assign(response.body.begin(), response.body.end());
        Post([bytes = std::move(bytes), done] {
            if (done)
                done(bytes);
        });
    });
}
