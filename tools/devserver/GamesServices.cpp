#include "GamesServices.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

// How long a slow sign-in holds its answer back, in seconds.
constexpr int kSlowSignInSeconds = 15;

std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            continue;
        out += c;
    }
    return out + "\"";
}

std::string NewToken()
{
    std::random_device device;
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += "0123456789abcdef"[device() % 16];
    return token;
}

// A statement with bound text parameters; the request's values never become part of the SQL.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Text(int index, const std::string& value)
    {
        sqlite3_bind_text(m_stmt, index, value.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int index, long long value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement& Real(int index, double value)
    {
        sqlite3_bind_double(m_stmt, index, value);
        return *this;
    }
    bool Step() { return sqlite3_step(m_stmt) == SQLITE_ROW; }
    std::string ColumnText(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_stmt, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    long long ColumnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double ColumnReal(int column) const { return sqlite3_column_double(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// A whole decimal number of the form, or nothing.
std::optional<long long> FormInt(const httplib::Request& request, const char* name)
{
    const std::string text = request.get_param_value(name);
    if (text.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const long long value = std::stoll(text, &used);
        return used == text.size() ? std::optional<long long>(value) : std::nullopt;
    } catch (...) {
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
        const double value = std::stod(text, &used);
        return used == text.size() ? std::optional<double>(value) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

void Refuse(httplib::Response& response, int status, const std::string& why)
{
    response.status = status;
    response.set_content(why + "\n", "text/plain");
}

} // namespace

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
    if (m_db)
        sqlite3_close(m_db);
}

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
    sqlite3_busy_timeout(m_db, 2000);
    const bool ok =
        Exec("CREATE TABLE IF NOT EXISTS games_players (id TEXT PRIMARY KEY, name TEXT, token TEXT)") &&
        Exec("CREATE TABLE IF NOT EXISTS games_scores (leaderboard TEXT, player TEXT, score INTEGER, "
             "PRIMARY KEY (leaderboard, player))") &&
        Exec("CREATE TABLE IF NOT EXISTS games_achievements (achievement TEXT, player TEXT, percent REAL, steps INTEGER, "
             "PRIMARY KEY (achievement, player))");
    if (!ok)
        error = "cannot make the games tables in " + database;
    return ok;
}

std::string GamesServices::PlayerOf(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (!header.starts_with(prefix))
        return {};
    Statement select(m_db, "SELECT id FROM games_players WHERE token = ?1");
    select.Text(1, header.substr(prefix.size()));
    return select.Step() ? select.ColumnText(0) : std::string();
}

void GamesServices::Register(httplib::Server& server, SignIn signIn)
{
    server.Post("/games/signin", [this, signIn](const httplib::Request& request, httplib::Response& response) {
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
        Statement upsert(m_db, "INSERT INTO games_players (id, name, token) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (id) DO UPDATE SET name = ?2, token = ?3");
        upsert.Text(1, player).Text(2, name.empty() ? player : name).Text(3, token).Step();
        response.set_content("{\"playerId\":" + JsonText(player) + ",\"displayName\":" +
                                 JsonText(name.empty() ? player : name) + ",\"token\":" + JsonText(token) + "}",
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
        Statement upsert(m_db, "INSERT INTO games_scores (leaderboard, player, score) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (leaderboard, player) DO UPDATE SET score = MAX(score, ?3)");
        upsert.Text(1, request.matches[1]).Text(2, player).Int(3, *score).Step();
        Statement best(m_db, "SELECT score FROM games_scores WHERE leaderboard = ?1 AND player = ?2");
        best.Text(1, request.matches[1]).Text(2, player);
        best.Step();
        response.set_content("{\"best\":" + std::to_string(best.ColumnInt(0)) + "}", "application/json");
    });
    server.Get(R"(/games/leaderboards/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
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
        while (select.Step())
            out += std::string(out.size() > 1 ? "," : "") + "{\"id\":" + JsonText(select.ColumnText(0)) +
                   ",\"percent\":" + std::to_string(select.ColumnReal(1)) + ",\"steps\":" +
                   std::to_string(select.ColumnInt(2)) + ",\"unlocked\":" +
                   (select.ColumnReal(1) >= 100.0 ? "true" : "false") + "}";
        response.set_content(out + "]", "application/json");
    });
}
