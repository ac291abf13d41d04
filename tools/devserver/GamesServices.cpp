/*
 * Serves a small games backend over HTTP from one SQLite database: accounts and sign-in,
 * leaderboards, achievements, and saved games that can conflict between devices. A sign-in stores
 * a fresh token for its player; later requests carry it as a Bearer header, and PlayerOf turns it
 * back into the player id that keys the score, achievement and save rows. The handlers run on the
 * server's threads and share one connection, so each takes m_mutex before it touches m_db. Open
 * has to succeed before requests are served, and the modes given to Register make sign-ins or
 * saved-game requests slow or refused.
 */
#include "GamesServices.h"

#include "ServerText.h"
#include "SqlStatement.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

// How long a slow sign-in or saved-game request holds its answer back, in seconds.
constexpr int kSlowSignInSeconds = 15;
// The accounts every server offers the account chooser, beside those that signed in already.
constexpr std::pair<const char*, const char*> kAccounts[] = {{"player_1", "Rider"}, {"player_2", "Second Rider"}};

using ServerText::JsonText;

std::string NewToken()
{
    return ServerText::NewToken(32);
}

// A whole decimal number of the form, or nothing.
std::optional<long long> FormInt(const httplib::Request& request, const char* name)
{
    // An absent field and an empty one both read as an empty string, so the callers treat them
    // alike.
    const std::string text = request.get_param_value(name);
    if (text.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        // stoll stops at the first character it cannot use and reports how many it took: "12x"
        // gives 12 with used = 2 against a size of 3, and so counts as no number. A sign is
        // accepted, which leaves range checks to the callers.
        const long long value = std::stoll(text, &used);
        return used == text.size() ? std::optional<long long>(value) : std::nullopt;
    } catch (...) {
        // Text with no leading number and a value too large for long long both throw, and both end
        // up as no number.
        return std::nullopt;
    }
}

std::optional<double> FormReal(const httplib::Request& request, const char* name)
{
    const std::string text = request.get_param_value(name);
    if (text.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        // The same whole-text check as in FormInt, with the forms stod knows: "1e2" gives 100,
        // while "50%" leaves the percent sign over and gives nothing.
        const double value = std::stod(text, &used);
        return used == text.size() ? std::optional<double>(value) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// Returns void so that a handler can answer and leave in one statement, return Refuse(...).
void Refuse(httplib::Response& response, int status, const std::string& why)
{
    response.status = status;
    response.set_content(why + "\n", "text/plain");
}

} // namespace

// Matches the exact lower-case words; other text gives nothing rather than a default mode, so the
// caller can tell a mistyped mode from a chosen one.
std::optional<GamesServices::SignIn> GamesServices::ParseSignIn(const std::string& name)
{
    if (name == "accept")
        return SignIn::Accept;
    if (name == "refuse")
        return SignIn::Refuse;
    if (name == "slow")
        return SignIn::Slow;
    return std::nullopt;
}

GamesServices::~GamesServices()
{
    // sqlite3_open can hand back a connection even when it fails, so this also releases the one
    // left by an Open that returned false.
    if (m_db)
        sqlite3_close(m_db);
}

// For statements without parameters: result rows and SQLite's error text are dropped, and only
// success or failure comes back.
bool GamesServices::Exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool GamesServices::Open(const std::string& database, std::string& error)
{
    if (sqlite3_open(database.c_str(), &m_db) != SQLITE_OK) {
        error = "cannot open " + database;
        return false;
    }
    // When another connection holds the database lock, SQLite retries for up to 2000 ms before it
    // reports the database as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // A write-ahead log, synced at checkpoints only: a sign-in or a commit costs no disk flush of
    // its own, and a crash of the server still leaves a whole database.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // The chain stops at the first table that fails. The primary keys carry the rules used below:
    // one score per leaderboard and player, one progress row per achievement and player, many
    // tokens per player, and one row per version of a save. In games_saves, head = 1 marks a
    // version no commit has replaced; two such rows for one slot are a conflict.
    const bool ok =
        Exec("CREATE TABLE IF NOT EXISTS games_players (id TEXT PRIMARY KEY, name TEXT, token TEXT)") &&
        Exec("CREATE TABLE IF NOT EXISTS games_scores (leaderboard TEXT, player TEXT, score INTEGER, "
             "PRIMARY KEY (leaderboard, player))") &&
        Exec("CREATE TABLE IF NOT EXISTS games_achievements (achievement TEXT, player TEXT, percent REAL, steps INTEGER, "
             "PRIMARY KEY (achievement, player))") &&
        Exec("CREATE TABLE IF NOT EXISTS games_tokens (token TEXT PRIMARY KEY, player TEXT)") &&
        Exec("CREATE TABLE IF NOT EXISTS games_saves (player TEXT, name TEXT, version INTEGER, data BLOB, "
             "description TEXT, played_ms INTEGER, saved_ms INTEGER, head INTEGER, PRIMARY KEY (player, name, version))");
    for (const auto& [id, name] : kAccounts) {
        // OR IGNORE leaves an account that exists as it is, so a name changed by a sign-in
        // survives a restart on the same database.
        Statement seed(m_db, "INSERT OR IGNORE INTO games_players (id, name, token) VALUES (?1, ?2, NULL)");
        seed.Text(1, id).Text(2, name).Step();
    }
    if (!ok)
        error = "cannot make the games tables in " + database;
    return ok;
}

// Gives the id of the signed-in player, or an empty string when the header is missing, has another
// scheme or carries an unknown token. Empty can stand for "nobody" because a sign-in with an empty
// id is refused. It takes no lock itself; the caller must hold m_mutex.
std::string GamesServices::PlayerOf(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (!header.starts_with(prefix))
        return {};
    Statement select(m_db, "SELECT player FROM games_tokens WHERE token = ?1");
    select.Text(1, header.substr(prefix.size()));
    return select.Step() ? select.ColumnText(0) : std::string();
}

// Takes m_mutex itself, unlike PlayerOf, so it is meant for callers that do not hold it yet. A
// player without a row in games_players is shown under the id.
std::optional<GamesServices::Account> GamesServices::AccountOf(const httplib::Request& request)
{
    std::lock_guard lock(m_mutex);
    const std::string player = PlayerOf(request);
    if (player.empty())
        return std::nullopt;
    Statement select(m_db, "SELECT name FROM games_players WHERE id = ?1");
    select.Text(1, player);
    return Account{player, select.Step() ? select.ColumnText(0) : player};
}

// The handlers keep this pointer and copies of the modes, so the object must outlive the server's
// use of them, and a mode cannot change after registration. The \w+ in the routes limits
// leaderboard, achievement and slot names to letters, digits and underscores.
void GamesServices::Register(httplib::Server& server, SignIn signIn, Saves saves)
{
    RegisterSaves(server, saves);
    // Needs no token, since a player chooses an account before having one.
    server.Get("/games/accounts", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        Statement select(m_db, "SELECT id, name FROM games_players ORDER BY id");
        std::string out = "[";
        // While out holds only the opening bracket its size is 1 and no comma is due; from the
        // second row on it is longer. No rows give [].
        while (select.Step())
            out += std::string(out.size() > 1 ? "," : "") + "{\"id\":" + JsonText(select.ColumnText(0)) +
                   ",\"name\":" + JsonText(select.ColumnText(1)) + "}";
        response.set_content(out + "]", "application/json");
    });
    server.Post("/games/signin", [this, signIn](const httplib::Request& request, httplib::Response& response) {
        // The wait comes before the lock, so other requests are answered meanwhile. Afterwards the
        // sign-in goes on as an accepted one.
        if (signIn == SignIn::Slow)
            std::this_thread::sleep_for(std::chrono::seconds(kSlowSignInSeconds));
        if (signIn == SignIn::Refuse) {
            Refuse(response, 401, "sign-in refused");
            return;
        }
        const std::string player = request.get_param_value("player");
        const std::string name = request.get_param_value("name");
        if (player.empty()) {
            Refuse(response, 400, "a sign-in names its player");
            return;
        }
        const std::string token = NewToken();
        std::lock_guard lock(m_mutex);
        // An account that exists is renamed only by a sign-in that shows one of its session tokens.
        Statement known(m_db, "SELECT name FROM games_players WHERE id = ?1");
        known.Text(1, player);
        const bool exists = known.Step();
        const std::string stored = exists ? known.ColumnText(0) : std::string();
        const std::string wanted = name.empty() ? player : name;
        // A new account takes the wanted name, or its id when none was sent. For an existing one
        // the request's token decides: if player_1 is stored as "Rider", a sign-in with the name
        // "Ann" and no token of player_1 still succeeds but answers "Rider"; with such a token the
        // name becomes "Ann".
        const std::string displayName = !exists || PlayerOf(request) == player ? wanted : stored;
        // The players row keeps just the latest token. PlayerOf looks in games_tokens instead, so
        // replacing the token here does not sign out other devices.
        Statement upsert(m_db, "INSERT INTO games_players (id, name, token) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (id) DO UPDATE SET name = ?2, token = ?3");
        upsert.Text(1, player).Text(2, displayName).Text(3, token).Step();
        // Every device signed in keeps its own token.
        Statement remember(m_db, "INSERT INTO games_tokens (token, player) VALUES (?1, ?2)");
        remember.Text(1, token).Text(2, player).Step();
        response.set_content("{\"playerId\":" + JsonText(player) + ",\"displayName\":" + JsonText(displayName) +
                                 ",\"token\":" + JsonText(token) + "}",
                             "application/json");
    });
    server.Post(R"(/games/leaderboards/(\w+)/scores)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        const std::optional<long long> score = FormInt(request, "score");
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        if (!score)
            return Refuse(response, 400, "score must be a whole number");
        // In the update, score is the stored value and ?3 the new one, so a lower score changes
        // nothing: 500 stored and 300 sent leaves 500.
        Statement upsert(m_db, "INSERT INTO games_scores (leaderboard, player, score) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (leaderboard, player) DO UPDATE SET score = MAX(score, ?3)");
        upsert.Text(1, request.matches[1]).Text(2, player).Int(3, *score).Step();
        // Read back because the stored best may be an earlier score than the one just sent; the
        // lock held since the start keeps other handlers from changing it in between.
        Statement best(m_db, "SELECT score FROM games_scores WHERE leaderboard = ?1 AND player = ?2");
        best.Text(1, request.matches[1]).Text(2, player);
        best.Step();
        response.set_content("{\"best\":" + std::to_string(best.ColumnInt(0)) + "}", "application/json");
    });
    server.Get(R"(/games/leaderboards/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        // Open to callers without a token. The join replaces player ids by display names, equal
        // scores are ordered by name, and an unknown leaderboard gives an empty list.
        Statement select(m_db, "SELECT p.name, s.score FROM games_scores s JOIN games_players p ON p.id = s.player "
                               "WHERE s.leaderboard = ?1 ORDER BY s.score DESC, p.name");
        select.Text(1, request.matches[1]);
        std::string out = "[";
        while (select.Step())
            out += std::string(out.size() > 1 ? "," : "") + "{\"player\":" + JsonText(select.ColumnText(0)) +
                   ",\"score\":" + std::to_string(select.ColumnInt(1)) + "}";
        response.set_content(out + "]", "application/json");
    });
    server.Post(R"(/games/achievements/(\w+)/progress)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        const std::optional<double> percent = FormReal(request, "percent");
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        if (!percent || *percent < 0.0)
            return Refuse(response, 400, "percent must be a number from 0");
        // Progress and increment share one row per achievement and player, and each updates just
        // its own column. Stored percent does not fall: 40 followed by 25 stays 40. Values above
        // 100 are cut first, so 250 is stored as 100.
        Statement upsert(m_db, "INSERT INTO games_achievements (achievement, player, percent, steps) VALUES (?1, ?2, ?3, 0) "
                               "ON CONFLICT (achievement, player) DO UPDATE SET percent = MAX(percent, ?3)");
        upsert.Text(1, request.matches[1]).Text(2, player).Real(3, std::min(*percent, 100.0)).Step();
        response.set_content("{\"percent\":" + std::to_string(std::min(*percent, 100.0)) + "}", "application/json");
    });
    server.Post(R"(/games/achievements/(\w+)/increment)", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        const std::optional<long long> steps = FormInt(request, "steps");
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        if (!steps || *steps < 0)
            return Refuse(response, 400, "steps must be a whole number from 0");
        // Steps add up where percent keeps its maximum: 3 and then 4 give 7. Sending 0 is allowed
        // and creates the row if there was none.
        Statement upsert(m_db, "INSERT INTO games_achievements (achievement, player, percent, steps) VALUES (?1, ?2, 0, ?3) "
                               "ON CONFLICT (achievement, player) DO UPDATE SET steps = steps + ?3");
        upsert.Text(1, request.matches[1]).Text(2, player).Int(3, *steps).Step();
        Statement total(m_db, "SELECT steps FROM games_achievements WHERE achievement = ?1 AND player = ?2");
        total.Text(1, request.matches[1]).Text(2, player);
        total.Step();
        response.set_content("{\"steps\":" + std::to_string(total.ColumnInt(0)) + "}", "application/json");
    });
    server.Get("/games/achievements", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        Statement select(m_db, "SELECT achievement, percent, steps FROM games_achievements WHERE player = ?1 "
                               "ORDER BY achievement");
        select.Text(1, player);
        std::string out = "[";
        // Unlocked is worked out from percent on each read and not stored; steps alone, however
        // many, do not unlock an achievement.
        while (select.Step())
            out += std::string(out.size() > 1 ? "," : "") + "{\"id\":" + JsonText(select.ColumnText(0)) +
                   ",\"percent\":" + std::to_string(select.ColumnReal(1)) + ",\"steps\":" +
                   std::to_string(select.ColumnInt(2)) + ",\"unlocked\":" +
                   (select.ColumnReal(1) >= 100.0 ? "true" : "false") + "}";
        response.set_content(out + "]", "application/json");
    });
}

// Describes one version of a slot as JSON, or gives an empty string when there is no such row.
// Versions start at 1, which leaves 0 free to mean the highest-numbered head. Runs under the
// caller's lock. The size is computed by SQLite, so the saved data itself is not fetched.
std::string GamesServices::SlotMetadata(const std::string& player, const std::string& name, long long version)
{
    Statement select(m_db, version > 0
                               ? "SELECT version, description, played_ms, saved_ms, length(data) FROM games_saves "
                                 "WHERE player = ?1 AND name = ?2 AND version = ?3"
                               : "SELECT version, description, played_ms, saved_ms, length(data) FROM games_saves "
                                 "WHERE player = ?1 AND name = ?2 AND head = 1 ORDER BY version DESC LIMIT 1");
    select.Text(1, player).Text(2, name).Int(3, version);
    if (!select.Step())
        return {};
    return "{\"name\":" + JsonText(name) + ",\"version\":" + std::to_string(select.ColumnInt(0)) +
           ",\"description\":" + JsonText(select.ColumnText(1)) + ",\"playedMs\":" + std::to_string(select.ColumnInt(2)) +
           ",\"savedMs\":" + std::to_string(select.ColumnInt(3)) + ",\"size\":" + std::to_string(select.ColumnInt(4)) + "}";
}

void GamesServices::RegisterSaves(httplib::Server& server, Saves saves)
{
    // The told answer first (outside the lock, so a slow answer holds up nobody else).
    auto faulted = [saves](httplib::Response& response) {
        if (saves == Saves::Slow)
            std::this_thread::sleep_for(std::chrono::seconds(kSlowSignInSeconds));
        if (saves != Saves::Refuse)
            return false;
        Refuse(response, 403, "saved games refused");
        return true;
    };

    server.Post(R"(/games/saves/(\w+)/open)", [this, faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(response))
            return;
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        const std::string name = request.matches[1];
        // Conflicting versions: the most recently saved one stays, the others go, and so does the
        // history a commit could have been based on.
        Statement winner(m_db, "SELECT version FROM games_saves WHERE player = ?1 AND name = ?2 AND head = 1 "
                               "ORDER BY saved_ms DESC, version DESC LIMIT 1");
        winner.Text(1, player).Text(2, name);
        if (winner.Step()) {
            // Removes superseded versions as well as losing heads. A device still holding one of
            // them gets 404 on a read and 409 on a commit, and has to open the slot again.
            Statement drop(m_db, "DELETE FROM games_saves WHERE player = ?1 AND name = ?2 AND version <> ?3");
            drop.Text(1, player).Text(2, name).Int(3, winner.ColumnInt(0)).Step();
        } else {
            // A slot opened for the first time starts as an empty version 1, so that the first
            // commit has a version to be based on.
            Statement create(m_db, "INSERT INTO games_saves (player, name, version, data, description, played_ms, saved_ms, head) "
                                   "VALUES (?1, ?2, 1, zeroblob(0), '', 0, 0, 1)");
            create.Text(1, player).Text(2, name).Step();
        }
        response.set_content(SlotMetadata(player, name, 0), "application/json");
    });

    server.Get(R"(/games/saves/(\w+))", [this, faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(response))
            return;
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        const std::optional<long long> version = FormInt(request, "version");
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        if (!version)
            return Refuse(response, 400, "a read names the version opened");
        // Looks up exactly the version asked for, head or not, so a device can still read what it
        // opened after another device has committed.
        Statement select(m_db, "SELECT data FROM games_saves WHERE player = ?1 AND name = ?2 AND version = ?3");
        select.Text(1, player).Text(2, request.matches[1]).Int(3, *version);
        if (!select.Step())
            return Refuse(response, 404, "no such version; open the slot again");
        response.set_content(select.ColumnBlob(0), "application/octet-stream");
    });

    server.Post(R"(/games/saves/(\w+)/commit)", [this, faulted](const httplib::Request& request, httplib::Response& response) {
        if (faulted(response))
            return;
        std::lock_guard lock(m_mutex);
        const std::string player = PlayerOf(request);
        const std::optional<long long> base = FormInt(request, "base");
        const std::optional<long long> savedMs = FormInt(request, "savedMs");
        // An absent playedMs becomes -1, meaning "keep the base version's time", while one that is
        // present but not a number stays empty and is refused below.
        const std::optional<long long> playedMs =
            request.has_param("playedMs") ? FormInt(request, "playedMs") : std::optional<long long>(-1);
        if (player.empty())
            return Refuse(response, 401, "not signed in");
        // Data is checked for presence and not for content, so an empty save can be committed.
        if (!base || !savedMs || !playedMs || !request.has_param("data"))
            return Refuse(response, 400, "a commit gives base, data and savedMs as whole numbers");
        const std::string name = request.matches[1];
        // The base row does two jobs: it proves the version still exists, and it supplies the
        // description and played time the request leaves out.
        Statement from(m_db, "SELECT description, played_ms FROM games_saves WHERE player = ?1 AND name = ?2 AND version = ?3");
        from.Text(1, player).Text(2, name).Int(3, *base);
        if (!from.Step())
            return Refuse(response, 409, "the version committed on is gone; open the slot again");
        // Tested by presence, so an empty description sent on purpose clears the old one instead
        // of inheriting it.
        const std::string description = request.has_param("description") ? request.get_param_value("description")
                                                                          : from.ColumnText(0);
        const long long played = *playedMs >= 0 ? *playedMs : from.ColumnInt(1);
        // Counts on from the slot's highest version and not from the base: a commit on 3 when 4
        // exists becomes 5. Using base + 1 would collide with the primary key.
        Statement newest(m_db, "SELECT MAX(version) FROM games_saves WHERE player = ?1 AND name = ?2");
        newest.Text(1, player).Text(2, name).Step();
        const long long next = newest.ColumnInt(0) + 1;
        // The version committed on is superseded; a commit on a version superseded already (another
        // device committed in between) stands beside the other as a conflict.
        Statement supersede(m_db, "UPDATE games_saves SET head = 0 WHERE player = ?1 AND name = ?2 AND version = ?3");
        // Two devices that both opened version 3 show the effect: the first commit clears the head
        // of 3 and adds 4; the second finds 3 cleared already and adds 5. Versions 4 and 5 are
        // then both heads until the next open settles it.
        supersede.Text(1, player).Text(2, name).Int(3, *base).Step();
        Statement insert(m_db, "INSERT INTO games_saves (player, name, version, data, description, played_ms, saved_ms, head) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1)");
        insert.Text(1, player).Text(2, name).Int(3, next).Blob(4, request.get_param_value("data"))
            .Text(5, description).Int(6, played).Int(7, *savedMs).Step();
        // Answers with the version just written, which the client gives as base in its next
        // commit.
        response.set_content(SlotMetadata(player, name, next), "application/json");
    });
}
