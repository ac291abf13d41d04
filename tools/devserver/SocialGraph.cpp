/*
 * Answers over HTTP as a small social network whose people are a constant table and whose tokens,
 * requests, claims and shares are rows in SQLite. Open makes the tables and seeds them, and has to
 * succeed before the handlers that Register installs can serve. The handlers share one database
 * connection and hold m_mutex while they use it. A login stores a token that UserOf later turns
 * back into a user, while the app request routes compare the bearer token with the one given at
 * start. The options choose which answers go wrong on purpose.
 */
#include "SocialGraph.h"

#include "ServerText.h"
#include "SqlStatement.h"

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Has to be an id in kPeople: a login hands out this id, and the picture route looks it up there.
constexpr const char* kPlayerId = "100001";
constexpr int kPictureSide = 128;  // pixels of a drawn profile picture
// The network's people: the player first, then the friends.
struct Person {
    const char* id;
    const char* name;
    std::uint8_t r, g, b;  // the picture's background
};
// The ids are made of digits because the routes match them with \d+. The friends list comes out in
// this order.
constexpr Person kPeople[] = {
    {"100001", "Sam Tilt", 230, 120, 40},   {"100002", "Maya Lopez", 60, 140, 220}, {"100003", "Ken Ito", 70, 170, 90},
    {"100004", "Priya Nair", 190, 70, 160}, {"100005", "Lars Berg", 200, 170, 40},  {"100006", "Ada Okafor", 90, 90, 200},
};
// The requests waiting for the player: (sender, data; null for a request without data).
struct Seeded {
    const char* from;
    const char* data;
};
// A null and an empty text are different cases: the listing leaves out the "data" key for the null
// one, while the empty one goes in as a text.
constexpr Seeded kRequests[] = {
    {"100002", "ask"}, {"100002", "give"}, {"100002", nullptr}, {"100003", "give"}, {"100004", ""}, {"100005", "trade"},
};
// Already JSON, so the listing inserts it as it is; passing it through JsonText would turn the
// object into a string.
constexpr const char* kApplication =
    R"({"id":"000000000000000","name":"Tiltrider","category":"Games","link":"http://127.0.0.1/tiltrider"})";

using ServerText::JsonText;

// Each digit carries 4 random bits, so 40 of them make a 160-bit token.
std::string NewToken()
{
    return ServerText::NewToken(40);
}

// Returns void so that a handler can refuse and leave in one statement, "return Refuse(...)".
void Refuse(httplib::Response& response, int status, const std::string& why)
{
    response.status = status;
    response.set_content(R"({"error":{"message":)" + JsonText(why) + "}}", "application/json");
}

// Most significant byte first, as PNG stores its numbers: 128 becomes 00 00 00 80.
void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

// A chunk is length, type, data and checksum. The length counts the data alone, but the checksum
// covers the type as well, which is why the two are joined first. The type must have at least four
// characters.
void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                       static_cast<uInt>(typed.size()))));
}

// A PNG file of RGB rows (top row first); the header may claim another size than the rows.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb, int claimedSide = 0)
{
    // Each row starts with a filter byte, 0 for unfiltered, as PNG requires. A 128 x 128 picture
    // gives 128 * (1 + 384) = 49280 bytes before packing.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(y) * width * 3,
                   static_cast<std::size_t>(width) * 3);
    }
    // packedSize goes in as the room available, the worst case for this input, and comes back as
    // the bytes used; the resize then cuts off the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);
    std::string header;
    // A claimedSide of 0 means the true size. With 30000 the header says 30000 x 30000 while the
    // rows stay as they are, and the checksum still matches because PutChunk computes it over the
    // claimed values.
    PutBigEndian(header, static_cast<std::uint32_t>(claimedSide ? claimedSide : width));
    PutBigEndian(header, static_cast<std::uint32_t>(claimedSide ? claimedSide : height));
    // The length is given because the zero bytes would otherwise end the string after two
    // characters.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

// A round head and shoulders in a light tone on the person's colour.
std::string ProfilePicture(const Person& person, int claimedSide)
{
    // With n = 128 the head is a circle of radius 25.6 around (64, 48.6). The body is an ellipse
    // centred on the bottom edge, 53.8 high and about 69 to each side, so the shoulders run off
    // both sides of the picture.
    const int n = kPictureSide;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(n) * n * 3);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) - n * 0.5f;
            const float head = dx * dx + (y - n * 0.38f) * (y - n * 0.38f);
            const float body = dx * dx * 0.6f + (y - n * 1.0f) * (y - n * 1.0f);
            const bool figure = head < (n * 0.2f) * (n * 0.2f) || body < (n * 0.42f) * (n * 0.42f);
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * n + x) * 3];
            p[0] = figure ? 245 : person.r;
            p[1] = figure ? 240 : person.g;
            p[2] = figure ? 230 : person.b;
        }
    }
    return EncodePng(n, n, rgb, claimedSide);
}

// The result points into the constant table, so it stays valid and is not to be freed; null means
// an unknown id.
const Person* PersonById(const std::string& id)
{
    for (const Person& p : kPeople)
        if (id == p.id)
            return &p;
    return nullptr;
}

// An id outside the table serves as its own name, since the sender in a posted app request is not
// checked: "999" gives {"name":"999","id":"999"}.
std::string UserJson(const std::string& id)
{
    const Person* p = PersonById(id);
    return R"({"name":)" + JsonText(p ? p->name : id) + R"(,"id":)" + JsonText(id) + "}";
}

} // namespace

// True says only that the option belongs here, so a caller must look at error as well. It should
// do so after each option, because a good picture value clears error.
bool SocialGraph::ParseOption(const std::string& arg, const std::string& value, Options& options, std::string& error)
{
    if (arg == "--social-login") {
        if (value == "accept")
            options.login = Login::Accept;
        else if (value == "refuse")
            options.login = Login::Refuse;
        else
            error = "unknown social login answer '" + value + "'";
        return true;
    }
    if (arg == "--social-picture") {
        const std::pair<const char*, Picture> names[] = {
            {"good", Picture::Good}, {"no-url", Picture::NoUrl}, {"too-large", Picture::TooLarge},
            {"not-a-picture", Picture::NotAPicture}};
        // Assumes failure first; a matching name in the loop takes the error back.
        error = "unknown social picture answer '" + value + "'";
        for (const auto& [name, picture] : names)
            if (value == name) {
                options.picture = picture;
                error.clear();
            }
        return true;
    }
    if (arg == "--graph-delete") {
        if (value == "answer")
            options.deleteAnswer = DeleteAnswer::Answer;
        else if (value == "late")
            options.deleteAnswer = DeleteAnswer::Late;
        else
            error = "unknown graph delete answer '" + value + "'";
        return true;
    }
    if (arg == "--graph-token") {
        if (value.empty())
            error = "--graph-token needs a token";
        options.graphToken = value;
        return true;
    }
    return false;
}

SocialGraph::~SocialGraph()
{
    // sqlite3_open usually leaves a handle even when it fails, so this also releases the one from
    // a failed Open.
    if (m_db)
        sqlite3_close(m_db);
}

bool SocialGraph::Exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SocialGraph::Open(const std::string& database, std::string& error)
{
    if (sqlite3_open(database.c_str(), &m_db) != SQLITE_OK) {
        error = "cannot open " + database;
        return false;
    }
    // If another connection has the file locked, a statement keeps trying for up to 2000 ms before
    // it fails.
    sqlite3_busy_timeout(m_db, 2000);
    // The chain stops at the first failure, and Seed comes last because it needs the tables. IF
    // NOT EXISTS lets a database file from an earlier run be opened again with its rows kept.
    const bool ok = Exec("CREATE TABLE IF NOT EXISTS social_tokens (token TEXT PRIMARY KEY, user TEXT)") &&
                    Exec("CREATE TABLE IF NOT EXISTS social_requests (id INTEGER PRIMARY KEY, sender TEXT, receiver TEXT, "
                         "data TEXT, message TEXT, created TEXT)") &&
                    Exec("CREATE TABLE IF NOT EXISTS social_shares (id INTEGER PRIMARY KEY, user TEXT, link TEXT, at TEXT)") &&
                    Exec("CREATE TABLE IF NOT EXISTS social_claims (request TEXT, receiver TEXT, claim TEXT, "
                         "PRIMARY KEY (request, receiver))") &&
                    Exec("CREATE TABLE IF NOT EXISTS social_seeded (done INTEGER)") && Seed();
    if (!ok)
        error = "cannot make the social tables in " + database;
    return ok;
}

bool SocialGraph::Seed()
{
    // A row in social_seeded marks the work as done. Looking for the requests themselves would not
    // do: once the player had taken them all, the next start would bring them back.
    Statement seeded(m_db, "SELECT done FROM social_seeded");
    if (seeded.Step())
        return true;
    for (const Seeded& r : kRequests) {
        Statement insert(m_db, "INSERT INTO social_requests (sender, receiver, data, message, created) "
                               "VALUES (?1, ?2, ?3, 'Ride with me in Tiltrider!', strftime('%Y-%m-%dT%H:%M:%S+0000','now'))");
        insert.Text(1, r.from).Text(2, kPlayerId);
        if (r.data)
            insert.Text(3, r.data);
        else
            insert.Null(3);
        insert.Step();
    }
    return Exec("INSERT INTO social_seeded VALUES (1)");
}

// The caller must already hold m_mutex; it is not recursive, so locking it here would deadlock. A
// missing header, another scheme and an unknown token all give an empty string.
std::string SocialGraph::UserOf(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (!header.starts_with(prefix))
        return {};
    Statement select(m_db, "SELECT user FROM social_tokens WHERE token = ?1");
    select.Text(1, header.substr(prefix.size()));
    return select.Step() ? select.ColumnText(0) : std::string();
}

// The handlers keep `this`, so the graph must outlive the server's use of them. The options are
// copied into them, and changing the caller's copy afterwards has no effect.
void SocialGraph::Register(httplib::Server& server, const Options& options, std::function<std::string()> origin)
{
    // Holds its own copy of the token, since the handlers run long after Register has returned.
    const auto appToken = [token = options.graphToken](const httplib::Request& request) {
        return request.get_header_value("Authorization") == "Bearer " + token;
    };
    server.Post("/social/login", [this, options](const httplib::Request& request, httplib::Response& response) {
        if (options.login == Login::Refuse)
            return Refuse(response, 401, "login refused");
        // A missing field reads as empty, so this refuses both a missing and an empty app_id.
        if (request.get_param_value("app_id").empty())
            return Refuse(response, 400, "a login names its application");
        const std::string token = NewToken();
        std::lock_guard lock(m_mutex);
        // Each login adds a row and leaves the older ones, so tokens from earlier logins go on
        // working.
        Statement insert(m_db, "INSERT INTO social_tokens (token, user) VALUES (?1, ?2)");
        insert.Text(1, token).Text(2, kPlayerId).Step();
        // The permissions asked for are echoed back as granted, without any check.
        response.set_content(R"({"access_token":)" + JsonText(token) + R"(,"user_id":)" + JsonText(kPlayerId) +
                                 R"(,"granted":)" + JsonText(request.get_param_value("permissions")) + "}",
                             "application/json");
    });
    server.Get("/social/graph/me", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string user = UserOf(request);
        if (user.empty())
            return Refuse(response, 401, "not logged in");
        response.set_content(UserJson(user), "application/json");
    });
    server.Get(R"(/social/graph/(me|\d+)/picture)", [this, options, origin](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string me = UserOf(request);
        if (me.empty())
            return Refuse(response, 401, "not logged in");
        // "me" stands for the token's user, so the picture address below carries a real id that
        // the pictures route can match.
        const std::string user = request.matches[1] == "me" ? me : std::string(request.matches[1]);
        if (!PersonById(user))
            return Refuse(response, 404, "no such user");
        if (options.picture == Picture::NoUrl) {
            response.set_content(R"({"data":{"width":128,"height":128,"is_silhouette":true}})", "application/json");
            return;
        }
        // origin is called per request, not in Register, because the port is known only once the
        // server listens.
        response.set_content(R"({"data":{"height":128,"is_silhouette":false,"url":)" +
                                 JsonText(origin() + "/social/pictures/" + user + ".png") + R"(,"width":128}})",
                             "application/json");
    });
    // Takes neither a token nor the lock: it reads only constants and its copied options.
    server.Get(R"(/social/pictures/(\d+)\.png)", [options](const httplib::Request& request, httplib::Response& response) {
        const Person* person = PersonById(request.matches[1]);
        if (!person) {
            response.status = 404;
            response.set_content("Not Found", "text/plain");
            return;
        }
        // The type still says image/png, so the client finds out only when it tries to decode the
        // body.
        if (options.picture == Picture::NotAPicture) {
            response.set_content("<html>no picture here</html>", "image/png");
            return;
        }
        response.set_content(ProfilePicture(*person, options.picture == Picture::TooLarge ? 30000 : 0), "image/png");
    });
    server.Get("/social/graph/me/friends", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string user = UserOf(request);
        if (user.empty())
            return Refuse(response, 401, "not logged in");
        // While the text still ends in '[' no entry has been written; after an entry it ends in
        // '}', and the next one gets a comma first.
        std::string out = R"({"data":[)";
        for (const Person& p : kPeople)
            if (user != p.id)
                out += std::string(out.back() == '[' ? "" : ",") + UserJson(p.id);
        response.set_content(out + "]}", "application/json");
    });
    server.Get(R"(/social/graph/(\d+)/apprequests)", [this, appToken](const httplib::Request& request, httplib::Response& response) {
        if (!appToken(request))
            return Refuse(response, 401, "the app requests need the application's token");
        std::lock_guard lock(m_mutex);
        Statement select(m_db, "SELECT id, sender, receiver, data, message, created FROM social_requests "
                               "WHERE receiver = ?1 ORDER BY id");
        select.Text(1, request.matches[1]);
        std::string out = R"({"data":[)";
        while (select.Step()) {
            // The id given out is the row and the receiver joined, such as "7_100001", which the
            // delete route splits again. The "data" key is left out when the column is null.
            out += std::string(out.back() == '[' ? "" : ",") + R"({"application":)" + kApplication +
                   R"(,"created_time":)" + JsonText(select.ColumnText(5)) +
                   (select.IsNull(3) ? std::string() : R"(,"data":)" + JsonText(select.ColumnText(3))) +
                   R"(,"from":)" + UserJson(select.ColumnText(1)) + R"(,"to":)" + UserJson(select.ColumnText(2)) +
                   R"(,"id":)" + JsonText(select.ColumnText(0) + "_" + select.ColumnText(2)) + R"(,"message":)" +
                   JsonText(select.ColumnText(4)) + "}";
        }
        response.set_content(out + "]}", "application/json");
    });
    server.Post(R"(/social/graph/(\d+)/apprequests)", [this, appToken](const httplib::Request& request, httplib::Response& response) {
        if (!appToken(request))
            return Refuse(response, 401, "the app requests need the application's token");
        const std::string sender = request.matches[1];
        const std::string data = request.get_param_value("data");
        std::vector<std::string> receivers;
        std::istringstream to(request.get_param_value("to"));
        // Unknown ids and the sender's own are dropped without an error: "100002,999,100003"
        // leaves two receivers. An id named twice stays twice and gets two rows.
        for (std::string id; std::getline(to, id, ',');)
            if (PersonById(id) && id != sender)
                receivers.push_back(id);
        if (receivers.empty())
            return Refuse(response, 400, "a request goes to at least one friend");
        std::lock_guard lock(m_mutex);
        std::string ids;
        for (const std::string& receiver : receivers) {
            Statement insert(m_db, "INSERT INTO social_requests (sender, receiver, data, message, created) "
                                   "VALUES (?1, ?2, ?3, ?4, strftime('%Y-%m-%dT%H:%M:%S+0000','now'))");
            // The data is bound as text even when the form has none, so only seeded requests use
            // the null case.
            insert.Text(1, sender).Text(2, receiver).Text(3, data).Text(4, request.get_param_value("message")).Step();
            ids += std::string(ids.empty() ? "" : ",") + JsonText(receiver);
        }
        // The row id belongs to the connection's latest insert, so it is read while the lock is
        // still held. With receivers stored in rows 7 and 8 the answer's request is "8".
        response.set_content(R"({"request":)" + JsonText(std::to_string(sqlite3_last_insert_rowid(m_db))) +
                                 R"(,"to":[)" + ids + "]}",
                             "application/json");
    });
    // Takes the joined id from the listing: "7_100001" is row 7 for receiver 100001.
    server.Post(R"(/social/graph/(\d+)_(\d+))", [this, appToken, options](const httplib::Request& request,
                                                                          httplib::Response& response) {
        if (!appToken(request))
            return Refuse(response, 401, "the app requests need the application's token");
        if (request.get_param_value("method") != "delete")
            return Refuse(response, 400, "only method=delete is known");
        const std::string claim = request.get_param_value("claim");
        if (claim.size() > kMaxClaimBytes)
            return Refuse(response, 400, "a claim key is at most 64 bytes");
        // Declared outside the block because the answer is written after the lock is released.
        bool deleted = false;
        {
            std::lock_guard lock(m_mutex);
            // Both halves of the id must fit, so a right row number with another receiver removes
            // nothing.
            Statement remove(m_db, "DELETE FROM social_requests WHERE id = ?1 AND receiver = ?2");
            remove.Text(1, request.matches[1]).Text(2, request.matches[2]).Step();
            // Read before the claim is stored, since that insert would overwrite the count, and
            // under the lock, since the count belongs to the shared connection.
            deleted = sqlite3_changes(m_db) > 0;
            if (deleted && !claim.empty()) {
                // SQLite may give a deleted newest row's id to a later request, so an old claim
                // can already stand under this key. REPLACE puts the new one in its place, where a
                // plain insert would fail.
                Statement keep(m_db, "INSERT OR REPLACE INTO social_claims (request, receiver, claim) VALUES (?1, ?2, ?3)");
                keep.Text(1, request.matches[1]).Text(2, request.matches[2]).Text(3, claim).Step();
            } else if (!deleted && !claim.empty()) {
                // The same claim again: its first answer was lost on the way, so it is given again.
                Statement same(m_db, "SELECT 1 FROM social_claims WHERE request = ?1 AND receiver = ?2 AND claim = ?3");
                // If "k1" removed the request, "k1" asked again finds its row and hears success,
                // while "k2" finds none and hears false.
                same.Text(1, request.matches[1]).Text(2, request.matches[2]).Text(3, claim);
                if (same.Step()) {
                    response.set_content(R"({"success":true})", "application/json");
                    return;
                }
            }
        }
        // The wait comes after the block so that the other handlers are not held up for 15
        // seconds. A repeated claim has already returned above, so the second try is answered at
        // once.
        if (deleted && options.deleteAnswer == DeleteAnswer::Late)
            std::this_thread::sleep_for(std::chrono::seconds(kLateSeconds));
        response.set_content(deleted ? R"({"success":true})" : R"({"success":false})", "application/json");
    });
    server.Post("/social/share", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        const std::string user = UserOf(request);
        if (user.empty())
            return Refuse(response, 401, "not logged in");
        // The user comes from the token, not from the form, so a share is recorded under the
        // account that is logged in.
        Statement insert(m_db, "INSERT INTO social_shares (user, link, at) VALUES (?1, ?2, datetime('now'))");
        insert.Text(1, user).Text(2, request.get_param_value("link")).Step();
        response.set_content(R"({"id":)" + JsonText(std::to_string(sqlite3_last_insert_rowid(m_db))) + "}",
                             "application/json");
    });
    // Needs no token and lists the shares of all users, oldest row first.
    server.Get("/social/shares", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        Statement select(m_db, "SELECT user, link FROM social_shares ORDER BY id");
        std::string out = "[";
        // The opening bracket alone has size 1, so a longer text means that an entry is already
        // there and a comma is due.
        while (select.Step())
            out += std::string(out.size() > 1 ? "," : "") + R"({"user":)" + JsonText(select.ColumnText(0)) +
                   R"(,"link":)" + JsonText(select.ColumnText(1)) + "}";
        response.set_content(out + "]", "application/json");
    });
    server.Get("/terms", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>User agreement</title></head>"
                             "<body><h1>User agreement</h1><p>Ride fair, have fun, and keep your account to yourself."
                             "</p></body></html>\n",
                             "text/html");
    });
}
