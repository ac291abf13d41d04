/*
 * Takes claimed race times over HTTP, rides the sent replay again and stores a row when the ride
 * bears out the claim; boards and replays are read back from the same table. A submission passes
 * the cheap checks first, then marks its player as checking, waits for its turn to ride, and at
 * last compares, stores and ranks. One mutex guards the database and the set of checking players,
 * a second one the ride, so boards can be read while a ride runs. Open must succeed before
 * requests are served.
 */
#include "ProvenTimes.h"

#include "ServerText.h"
#include "SqlStatement.h"

#include "app/ReplayCheck.h"
#include "platform/core/Debug.h"
#include "scenes/SceneCatalog.h"

#include <cmath>
#include <cstdio>
#include <span>

namespace {

using ServerText::JsonText;

// The count is the distance between two scene indexes, so it holds as long as the career scenes
// stand in one unbroken run that ends just before the quick race scene.
constexpr int kCareerLevels = SceneCatalog::kQuickRaceScene - SceneCatalog::kFirstCareerScene;
// Entries a board answers unless asked for fewer.
constexpr int kBoardRows = 50;

// Used for messages and JSON; the table keeps the unrounded time. 61.237 becomes "61.24".
std::string Decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

ProvenTimes::Answer Json(int status, std::string body)
{
    return {status, std::move(body)};
}

ProvenTimes::Answer Refused(int status, const std::string& reason)
{
    return {status, "{\"accepted\":false,\"reason\":" + JsonText(reason) + "}"};
}

// The whole text must be one finite number: "12abc" stops after two characters and gives nothing,
// as does a missing or empty parameter. For an integer type "2.5" is refused while "1e3" gives
// 1000, and the limit of 1e9 keeps the cast within the range of int. stod throws on text without a
// number or out of range, which also ends as nothing.
template <typename T>
std::optional<T> Number(const httplib::Request& request, const char* name)
{
    const std::string text = request.get_param_value(name);
    if (text.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value))
            return std::nullopt;
        if constexpr (std::is_integral_v<T>) {
            if (value != std::floor(value) || std::fabs(value) > 1e9)
                return std::nullopt;
        }
        return static_cast<T>(value);
    } catch (...) {
        return std::nullopt;
    }
}

// What the ridden race does not prove of the claim; empty when it proves all of it.
std::string Mismatch(const ReplayCheck::Outcome& o, int level, double seconds, int place, int bike)
{
    // The first difference found is the one reported. Finishing is tested before time and place,
    // which count for a finished race.
    if (o.level != level)
        return "the replay is of level " + std::to_string(o.level) + ", not level " + std::to_string(level);
    if (!o.finished)
        return "the replay does not finish the race";
    // The claim may be off by less than half a physics step, which absorbs rounding but not a
    // whole step. With a step of 0.02 s, a ride of 61.24 s bears out a claim of 61.245 but not one
    // of 61.26.
    if (std::fabs(static_cast<double>(o.raceSeconds) - seconds) >= 0.5 * static_cast<double>(o.stepSeconds))
        return "the replay finishes in " + Decimal(o.raceSeconds) + " s, not " + Decimal(seconds) + " s";
    if (o.place != place)
        return "the replay finishes in place " + std::to_string(o.place) + ", not " + std::to_string(place);
    if (o.bike != bike)
        return "the replay rides bike " + std::to_string(o.bike) + ", not bike " + std::to_string(bike);
    return {};
}

} // namespace

// SQLite can hand back a handle even when opening fails, so it is closed here whether or not Open
// succeeded.
ProvenTimes::~ProvenTimes()
{
    if (m_db)
        sqlite3_close(m_db);
}

bool ProvenTimes::Open(const std::string& database, std::filesystem::path assets, std::string& error)
{
    m_assets = std::move(assets);
    // The rides' own chatter stays out of the server's console; their warnings still show.
    Debug::SetConsoleLevel(LogLevel::Warning);
    if (sqlite3_open(database.c_str(), &m_db) != SQLITE_OK) {
        error = "cannot open " + database;
        return false;
    }
    // A statement that meets another connection's lock retries for up to two seconds before it
    // fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    const bool ok = sqlite3_exec(m_db,
                                 "CREATE TABLE IF NOT EXISTS proven_times (id INTEGER PRIMARY KEY, level INTEGER, "
                                 "player TEXT, name TEXT, seconds REAL, place INTEGER, bike INTEGER, replay BLOB, "
                                 "check_seconds REAL, received TEXT)",
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        error = "cannot make the proven-times table in " + database;
    return ok;
}

ProvenTimes::Answer ProvenTimes::Submit(const GamesServices::Account& account, int level, const httplib::Request& request)
{
    const std::optional<double> seconds = Number<double>(request, "seconds");
    const std::optional<int> place = Number<int>(request, "place");
    const std::optional<int> bike = Number<int>(request, "bike");
    if (!seconds || !place || !bike || *seconds <= 0.0)
        return Refused(400, "a claim gives seconds, place and bike as numbers");
    const ReplayCheck::Limits limits;
    if (request.body.size() > limits.maxFileBytes)
        return Refused(413, "the replay has " + std::to_string(request.body.size()) + " bytes, more than " +
                                std::to_string(limits.maxFileBytes));
    {
        std::lock_guard lock(m_mutex);
        // insert reports false when the player is already in the set, so the test and the mark are
        // one step under the lock. The lock ends with this block and is not held during the ride.
        if (!m_checking.insert(account.id).second)
            return Refused(429, "a check of yours is running; send one replay at a time");
    }
    // The player may check again once this check has ended, however it ended.
    struct Release {
        // Its destructor takes m_mutex, so it must not run while this thread holds that lock. The
        // player is held by reference and has to outlive it.
        ProvenTimes& self;
        const std::string& player;
        ~Release()
        {
            std::lock_guard lock(self.m_mutex);
            self.m_checking.erase(player);
        }
    };
    ReplayCheck::Result checked;
    {
        const Release release{*this, account.id};
        // Declared after release and so destroyed first: the turn passes on before the player is
        // unmarked, and the two mutexes are never held together here. Both are undone even if the
        // ride throws.
        std::lock_guard turn(m_checkMutex);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(request.body.data());
        checked = ReplayCheck::Run(std::span(bytes, request.body.size()), {.assets = m_assets, .limits = limits});
    }
    if (!checked)
        return Refused(422, (checked.refusal == ReplayCheck::Refusal::Diverged ? "the replay does not play: "
                                                                               : "the replay cannot be checked: ") +
                                checked.reason);
    // Held to the end, so that no other submission can insert between this insert and the reading
    // of its row id, or change the board before the rank is counted.
    std::lock_guard lock(m_mutex);
    if (const std::string why = Mismatch(*checked.outcome, level, *seconds, *place, *bike); !why.empty())
        return Refused(422, why);

    Statement insert(m_db, "INSERT INTO proven_times (level, player, name, seconds, place, bike, replay, check_seconds, received) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, datetime('now'))");
    // The ridden time, place and bike are stored, not the claimed ones, so a claim's rounding
    // never reaches the board.
    insert.Int(1, level).Text(2, account.id).Text(3, account.name).Real(4, checked.outcome->raceSeconds)
        .Int(5, checked.outcome->place).Int(6, checked.outcome->bike).Blob(7, request.body)
        .Real(8, checked.outcome->wallSeconds).Step();
    const long long entry = sqlite3_last_insert_rowid(m_db);
    // The board shows a player by the name last signed in with.
    Statement rename(m_db, "UPDATE proven_times SET name = ?2 WHERE player = ?1");
    rename.Text(1, account.id).Text(2, account.name).Step();

    int rank = 0;
    // The inner query picks each player's fastest row on the level, the lower id on a tie, and the
    // outer one orders those rows the same way. If A has 61.2 (id 1) and 60.8 (id 4) and B has
    // 60.8 (id 3), B is first and A second.
    Statement best(m_db, "SELECT player FROM proven_times e WHERE level = ?1 AND id = (SELECT f.id FROM proven_times f "
                         "WHERE f.level = e.level AND f.player = e.player ORDER BY f.seconds, f.id LIMIT 1) "
                         "ORDER BY seconds, id");
    best.Int(1, level);
    for (int r = 1; best.Step(); ++r)
        if (best.ColumnText(0) == account.id) {
            rank = r;
            break;
        }
    // entry is the new row even when it is slower than the player's best, while rank is the place
    // of that best.
    return Json(200, "{\"accepted\":true,\"entry\":" + std::to_string(entry) + ",\"seconds\":" +
                         Decimal(checked.outcome->raceSeconds) + ",\"rank\":" + std::to_string(rank) +
                         ",\"checkSeconds\":" + Decimal(checked.outcome->wallSeconds) + "}");
}

std::string ProvenTimes::Board(int level, int limit, const std::optional<GamesServices::Account>& account)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT id, player, name, seconds, place, bike FROM proven_times e WHERE level = ?1 AND id = "
                           "(SELECT f.id FROM proven_times f WHERE f.level = e.level AND f.player = e.player "
                           "ORDER BY f.seconds, f.id LIMIT 1) ORDER BY seconds, id");
    select.Int(1, level);
    std::string entries;
    std::string own = "null";
    // The loop reads past the limit because the asking player's own row may lie beyond it: with a
    // limit of 50 and the player in 73rd place, 50 entries are listed and own carries rank 73.
    for (int rank = 1; select.Step(); ++rank) {
        const std::string id = std::to_string(select.ColumnInt(0));
        const std::string seconds = Decimal(select.ColumnReal(3));
        if (rank <= limit)
            entries += std::string(entries.empty() ? "" : ",") + "{\"rank\":" + std::to_string(rank) + ",\"entry\":" + id +
                       ",\"playerId\":" + JsonText(select.ColumnText(1)) + ",\"player\":" + JsonText(select.ColumnText(2)) +
                       ",\"seconds\":" + seconds + ",\"place\":" + std::to_string(select.ColumnInt(4)) +
                       ",\"bike\":" + std::to_string(select.ColumnInt(5)) + "}";
        if (account && select.ColumnText(1) == account->id)
            own = "{\"rank\":" + std::to_string(rank) + ",\"entry\":" + id + ",\"seconds\":" + seconds + "}";
    }
    return "{\"level\":" + std::to_string(level) + ",\"entries\":[" + entries + "],\"own\":" + own + "}";
}

// The handlers keep this object and accounts by reference, so both must outlive the server's use
// of them.
void ProvenTimes::Register(httplib::Server& server, GamesServices& accounts)
{
    const auto levelOf = [](const httplib::Request& request) -> std::optional<int> {
        const std::string text = request.matches[1];
        // The route lets through digits alone, and the length test keeps stoi from overflowing.
        // "007" is level 7, while "0001" is refused for its length and "0" by the range.
        if (text.size() > 3)
            return std::nullopt;
        const int level = std::stoi(text);
        return level >= 1 && level <= kCareerLevels ? std::optional<int>(level) : std::nullopt;
    };
    server.Post(R"(/games/proven/(\d+)/entries)", [this, &accounts, levelOf](const httplib::Request& request,
                                                                           httplib::Response& response) {
        const std::optional<GamesServices::Account> account = accounts.AccountOf(request);
        const std::optional<int> level = levelOf(request);
        // The account is tested first, so a caller who is not signed in gets 401 even for a level
        // that does not exist.
        Answer answer = !account ? Refused(401, "not signed in")
                        : !level ? Refused(404, "no career level " + std::string(request.matches[1]))
                                 : Submit(*account, *level, request);
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    server.Get(R"(/games/proven/(\d+))", [this, &accounts, levelOf](const httplib::Request& request, httplib::Response& response) {
        const std::optional<int> level = levelOf(request);
        if (!level) {
            response.status = 404;
            response.set_content("no such career level\n", "text/plain");
            return;
        }
        const std::optional<int> limit = Number<int>(request, "limit");
        // A limit that is missing, unreadable, zero or negative gives 50 rows; 10 gives 10 and 200
        // is cut to 50. Without a known token the board is still answered, with own as null.
        response.set_content(Board(*level, limit && *limit > 0 ? std::min(*limit, kBoardRows) : kBoardRows,
                                   accounts.AccountOf(request)),
                             "application/json");
    });
    server.Get(R"(/games/proven/entries/(\d+)/replay)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string text = request.matches[1];
        std::lock_guard lock(m_mutex);
        Statement select(m_db, "SELECT replay FROM proven_times WHERE id = ?1");
        // Eighteen digits always fit a long long; a longer id becomes -1, which SQLite does not
        // assign here, so it ends in the 404 below instead of an exception from stoll.
        select.Int(1, text.size() > 18 ? -1 : std::stoll(text));
        if (!select.Step()) {
            response.status = 404;
            response.set_content("no such entry\n", "text/plain");
            return;
        }
        response.set_content(select.ColumnBlob(0), "application/octet-stream");
    });
}
