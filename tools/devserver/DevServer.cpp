// tiltrider-devserver: the makers' services on the local machine, for development and tests.
// It serves the configuration documents, the network time, the connectivity probe's page, store
// pages for "market://" links, the exit web page and the privacy policy, and it can be told to
// fail in one of several ways (--fault). It listens on 127.0.0.1 only. It is also the analytics
// collector: POST /collect/<service> stores a batch of JSON lines, GET /collect/<service> answers
// every line stored for that service, oldest first.
//
//   tiltrider-devserver [--port N] [--data DIR] [--media DIR] [--fault NAME] [--log FILE] [--signin ANSWER] [--saves ANSWER]
//
// --media DIR serves the house ads' pictures, icons and video under /assets/promo/ (by default the ones
// drawn at build time). --port 0 (the default) picks a free port. The first line on standard output is
// "listening on http://127.0.0.1:PORT". --data DIR holds devserver.sqlite (every request) and may
// hold serverdata.json / commondata.json to serve instead of the built-in documents. The collected
// analytics events and the games services (GamesServices.h; --signin chooses the sign-in answer, --saves the saved games')
// are kept in devserver.sqlite too (in memory without --data), and so is the social network
// (SocialGraph.h; --social-login, --social-picture, --graph-delete and --graph-token choose its answers),
// and so are the proven-time leaderboards (ProvenTimes.h), checked with the game's own simulation.

#include "AdServer.h"
#include "ConnectionThreads.h"
#include "GamesServices.h"
#include "HostileServer.h"
#include "ProvenTimes.h"
#include "RawListener.h"
#include "RequestGuard.h"
#include "SocialGraph.h"

#include <httplib.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// How long the slow faults hold an answer back, in seconds.
constexpr int kSlowSeconds = 15;
constexpr const char* kHost = "127.0.0.1";

// Ways the whole server misbehaves. Reset never reaches the HTTP library: main hands it to
// ServeResets. Status500, Garbage and the two slow ones act before routing, while WrongShape and
// BadTime change what single routes answer.
enum class Fault { None, Status500, Garbage, WrongShape, Slow, Reset, SlowTime, BadTime };

// An empty data path keeps the events in memory and serves the built-in documents. The three fault
// fields are separate, so --fault given twice can set, say, a slow server and an ad fault
// together.
struct Options {
    int port = 0;
    long parent = 0;  // a process whose end ends the server too (a test run); 0: none
    std::filesystem::path data;
    Fault fault = Fault::None;
    std::filesystem::path log;
    GamesServices::SignIn signIn = GamesServices::SignIn::Accept;
    GamesServices::Saves saves = GamesServices::Saves::Accept;
    SocialGraph::Options social;
    std::filesystem::path media = TILTRIDER_PROMO_DIR;
    AdServer::Fault adFault;  // the ad network's fault (AdServer.h)
    std::optional<HostileServer::Kind> hostile;  // the hostile answers (HostileServer.h)
};

std::optional<Fault> ParseFault(const std::string& name)
{
    const std::pair<const char*, Fault> names[] = {
        {"none", Fault::None},   {"status500", Fault::Status500}, {"garbage", Fault::Garbage},
        {"wrong-shape", Fault::WrongShape}, {"slow", Fault::Slow}, {"reset", Fault::Reset},
        {"slow-time", Fault::SlowTime}, {"bad-time", Fault::BadTime},
    };
    for (const auto& [text, fault] : names)
        if (name == text)
            return fault;
    return std::nullopt;
}

const char* kUsage = "Usage: tiltrider-devserver [--port N] [--data DIR] [--media DIR] [--fault NAME] [--log FILE] [--signin ANSWER] [--saves ANSWER]\n"
                     "       [--parent PID]   (ends when process PID ends)\n"
                     "       [--social-login accept|refuse] [--social-picture good|no-url|too-large|not-a-picture]\n"
                     "       [--graph-delete answer|late] [--graph-token T]\n"
                     "  games-services sign-in and saved-game answers: accept (default) refuse slow\n"
                     "  faults: none status500 garbage wrong-shape slow reset slow-time bad-time\n"
                     "          ad-nofill[:UNIT] ad-fail[:UNIT]   huge trickle malformed\n";

// Reads the options as pairs of name and value; --help alone takes none and ends the program.
// Nothing back means a bad command line, with the reason in error, which must come in empty
// because the social options are judged by it.
std::optional<Options> ParseArgs(int argc, char** argv, std::string& error)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character that is no digit: "80x" leaves end at 'x' and is
            // refused, as are -1 and 65536.
            if (!end || *end || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            o.port = static_cast<int>(port);
        } else if (arg == "--parent") {
            char* end = nullptr;
            o.parent = std::strtol(value.c_str(), &end, 10);
            if (!end || *end || o.parent <= 0) {
                error = "--parent needs a process id";
                return std::nullopt;
            }
        } else if (arg == "--data") {
            o.data = value;
        } else if (arg == "--media") {
            o.media = value;
        } else if (arg == "--log") {
            o.log = value;
        } else if (arg == "--signin") {
            const auto answer = GamesServices::ParseSignIn(value);
            if (!answer) {
                error = "unknown sign-in answer '" + value + "'";
                return std::nullopt;
            }
            o.signIn = *answer;
        } else if (arg == "--saves") {
            const auto answer = GamesServices::ParseSignIn(value);
            if (!answer) {
                error = "unknown saved-game answer '" + value + "'";
                return std::nullopt;
            }
            o.saves = *answer;
        } else if (arg == "--fault") {
            // Three families of names share this option: server-wide, ad network and hostile. The
            // other two count only when the first does not know the name: "ad-fail:UNIT" gives no
            // server-wide fault, lands in adFault, and the continue skips the unknown-fault check
            // below.
            const auto fault = ParseFault(value);
            if (const auto adFault = AdServer::ParseFault(value); !fault && adFault) {
                o.adFault = *adFault;
                continue;
            }
            if (const auto hostile = HostileServer::Parse(value); !fault && hostile) {
                o.hostile = hostile;
                continue;
            }
            if (!fault) {
                error = "unknown fault '" + value + "'";
                return std::nullopt;
            }
            o.fault = *fault;
        } else if (SocialGraph::ParseOption(arg, value, o.social, error)) {
            if (!error.empty())
                return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

// Every request, in the --log file and in the data folder's database.
class RequestLog {
public:
    // The log file is appended to, so the lines of earlier runs stay. With neither --log nor
    // --data there is nothing to open, and that is a success.
    bool Open(const Options& o, std::string& error)
    {
        std::error_code ec;
        if (!o.data.empty())
            std::filesystem::create_directories(o.data, ec);
        if (!o.log.empty()) {
            m_file.open(o.log, std::ios::app);
            if (!m_file) {
                error = "cannot write " + o.log.string();
                return false;
            }
        }
        if (!o.data.empty()) {
            const std::string db = (o.data / "devserver.sqlite").string();
            if (sqlite3_open(db.c_str(), &m_db) != SQLITE_OK) {
                error = "cannot open " + db;
                return false;
            }
            sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS requests (at TEXT, method TEXT, path TEXT, status INTEGER)",
                         nullptr, nullptr, nullptr);
            // Prepared once and reused for each request; without --data it stays null, which tells
            // Write to leave the database out.
            sqlite3_prepare_v2(m_db, "INSERT INTO requests VALUES (datetime('now'), ?1, ?2, ?3)", -1, &m_insert, nullptr);
        }
        return true;
    }

    void Write(const std::string& method, const std::string& path, int status)
    {
        // Requests end on several threads at once, so one lock covers both the file and the shared
        // statement.
        std::lock_guard lock(m_mutex);
        if (m_file) {
            m_file << method << ' ' << path << ' ' << status << '\n';
            // Flushed line by line: a test reads the file while the server runs, and the server
            // ends by a kill or _exit, which write out no buffers.
            m_file.flush();
        }
        if (m_insert) {
            // Bound parameters: the request's path never becomes part of the statement.
            sqlite3_bind_text(m_insert, 1, method.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(m_insert, 2, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(m_insert, 3, status);
            sqlite3_step(m_insert);
            // SQLite refuses to bind to a statement that was stepped and not reset, so the next
            // request depends on this.
            sqlite3_reset(m_insert);
        }
    }

private:
    std::mutex m_mutex;
    std::ofstream m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// The analytics collector's store: one row per event line, per service.
class EventStore {
public:
    // Largest batch accepted, in bytes.
    static constexpr std::size_t kMaxBatchBytes = 1 << 20;

    // Opens a connection of its own. With --data that is the file RequestLog writes too;
    // ":memory:" gives a database that only this connection can reach and that is gone when the
    // server ends.
    bool Open(const Options& o, std::string& error)
    {
        const std::string db = o.data.empty() ? std::string(":memory:") : (o.data / "devserver.sqlite").string();
        if (sqlite3_open(db.c_str(), &m_db) != SQLITE_OK) {
            error = "cannot open " + db;
            return false;
        }
        // RequestLog writes the same file through another connection, so a locked database is
        // tried again for up to 2 seconds before a statement fails.
        sqlite3_busy_timeout(m_db, 2000);
        sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS analytics_events (id INTEGER PRIMARY KEY, service TEXT, line TEXT, "
                           "received TEXT)",
                     nullptr, nullptr, nullptr);
        return true;
    }

    // A batch is accepted whole or not at all: every non-empty line must be a JSON object.
    bool Store(const std::string& service, const std::string& body, int& stored)
    {
        // The lines are checked before the transaction starts, so a refused batch writes no row
        // and leaves stored as it was. Two lines with an empty one between them count as 2. A line
        // that ends in a carriage return is refused, since its last character is not '}'.
        std::vector<std::string> lines;
        std::istringstream in(body);
        for (std::string line; std::getline(in, line);) {
            if (line.empty())
                continue;
            if (line.front() != '{' || line.back() != '}')
                return false;
            lines.push_back(line);
        }
        std::lock_guard lock(m_mutex);
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO analytics_events (service, line, received) VALUES (?1, ?2, datetime('now'))",
                           -1, &insert, nullptr);
        for (const std::string& line : lines) {
            sqlite3_bind_text(insert, 1, service.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, line.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        stored = static_cast<int>(lines.size());
        return true;
    }

    // Ids grow with each insert, so ordering by them gives the order of arrival. A service without
    // events gives an empty text, not an error.
    std::string Lines(const std::string& service)
    {
        std::lock_guard lock(m_mutex);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT line FROM analytics_events WHERE service = ?1 ORDER BY id", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, service.c_str(), -1, SQLITE_TRANSIENT);
        std::string out;
        while (sqlite3_step(select) == SQLITE_ROW)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))) + "\n";
        sqlite3_finalize(select);
        return out;
    }

private:
    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

// Goes through the text once, so the '&' of an added entity is not escaped again: "a&b" becomes
// "a&amp;b". Both quote marks are covered, so the result also fits inside a quoted attribute.
std::string EscapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Escapes the title but not the body, because bodies carry tags: a caller must pass request text
// in the body through EscapeHtml, and must leave the title plain, or it is escaped twice.
std::string Page(const std::string& title, const std::string& body)
{
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + EscapeHtml(title) + "</title></head><body>" +
           body + "</body></html>\n";
}

// A missing file and an empty one both give an empty text, which the routes take as "use the
// built-in document" or "not found".
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// UTC as day-month-year, '#', then the time: "07-03-2021#18:05:09", 19 characters in a buffer of
// 32. gmtime_r fills a local struct, since requests on several threads may ask at once.
std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%Y#%H:%M:%S", &utc);
    return text;
}

// Served when the data folder has no serverdata.json. The share and exit links are built from the
// origin, so they lead back to this server on whichever port it got. The origin goes into the JSON
// as it is and must hold no quote or backslash.
std::string BaseDocument(const std::string& origin)
{
    return R"({"InterstitialAdsShowingType":1,"RewardedAdsShowingType":1,"BackupRotationalInterstitialAdsCount":0,)"
           R"("BackupRotationalRewardedAdsCount":0,"MenuAds":[0,2],"VideoAds":[3,1,2],"RewardVideoAds":[3,1,2],)"
           R"("InterstitialAds":[3,1,2],"Share":{"FacebookShare":")" + origin + R"(/share/facebook","WhatsAppShare":")" +
           origin + R"(/share/whatsapp","TwitterShare":")" + origin + R"(/share/twitter"},)"
           R"("RatePopUp":{"isEnabled":true,"levelNumbers":[3,7,10],"message":"Tiltrider&#10;Please Rate us!","Coins":100,"isNotNowButton":false},)"
           R"("SharePopUp":{"levelNumbers":[5,8,9],"message":"Tiltrider&#10;Please Share!","Coins":100},)"
           R"("AdsDelay":{"AdToAdDelay":30,"LevelCompletedDelay":1,"LevelFailedDelay":1},)"
           R"("isBannerAdAvailable":false,"isMiniBannerAdAvailable":false,"isAdaptiveBannerAdAvailable":false,)"
           R"("version":{"armv7":"1.0","x86":"1.0"},"isalterAds":false,)"
           R"("ExitGame":{"gameLink":")" + origin + R"(/assets/promo/exit_game.png","gamePackage":"com.tiltrider.stunts"},)"
           R"("exitPageAdType":0,"MoreGames":"Tiltrider Games"})";
}

std::string CommonDocument(const std::string& origin)
{
    // The pictures' links say "https" as the makers' documents do; the game asks for them over http.
    const std::string promo = "https" + origin.substr(4) + "/assets/promo/";
    return R"({"MenuAd":{"excludeMenuAds":[],"QuorvelAd":{"Landscape_Link":")" + promo + R"(offroad_L.jpg","Portrait_Link":")" +
           promo + R"(offroad.jpg","PackageName":"com.tiltrider.offroad"}},"ExitPage":{"Landscape_Link":")" + origin +
           R"(/exit/landscape","Portrait_Link":")" + origin + R"(/exit/portrait"},"MoreGames":"com.tiltrider.offroad",)"
           R"("MiniMoreGames":{"isEnabled":true,"folderLocation":")" + promo +
           R"(","miniGamesPkg":["com.tiltrider.offroad","com.tiltrider.stunts","com.tiltrider.hillclimb"],"version":1},)"
           R"("GifAd":{"gameGifLink":")" + origin + R"(/assets/promo/stunts.mp4","gamePackage":"com.tiltrider.stunts",)"
           R"("gameName":"TILTRIDER STUNTS"}})";
}

// A plain file name of the media folder: letters, digits, "_", "-" and one ".", nothing that leaves it.
bool IsMediaName(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name.front() == '.')
        return false;
    // A slash is not in the set, so a name cannot lead into another folder. "stunts.mp4" and
    // "a.b.png" pass; "a..png" fails on the double dot.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    }) && name.find("..") == std::string::npos;
}

// The links use the scheme "callback:", for which this server has no route: whatever shows the
// page has to catch them itself.
std::string ExitPage()
{
    return Page("Leaving so soon?",
                "<h1>Leaving so soon?</h1><p>Thanks for riding Tiltrider. Try Tiltrider Offroad, our dirt-track game, "
                "or tell us what you think with a rating.</p>"
                "<p><a href=\"callback:com.tiltrider.offroad\">GET OFFROAD</a> "
                "<a href=\"callback:rateit\">RATE US</a> "
                "<a href=\"callback:no\">KEEP RIDING</a> "
                "<a href=\"callback:close\">EXIT GAME</a></p>");
}

// A server that accepts connections and resets each one at once, for the "reset" fault.
[[noreturn]] void ServeResets(int port, RequestLog& log)
{
    const int listener = ListenRaw(kHost, port);
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // Takes what has arrived without waiting for more: the loop handles one connection at a
        // time, and a silent client must not hold it up.
        char buffer[2048];
        (void)recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        // Lingering switched on with a time of 0 makes close drop the connection with a TCP reset,
        // so the client sees an error and not an orderly end without an answer.
        const linger reset{1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(client);
        log.Write("ANY", "(reset)", 0);
    }
}

// The game's installed assets, which the proven-time checks ride their replays on.
std::filesystem::path AssetsFolder()
{
    // A variable set to an empty text counts as not set, and the folder fixed at build time is
    // used.
    if (const char* dir = std::getenv("TILTRIDER_ASSETS"); dir && *dir)
        return dir;
    return TILTRIDER_ASSETS_DIR;
}

// A signal handler may call _exit but not exit, so no destructors run. The request log is flushed
// at each line, so nothing of it is lost.
void OnStop(int)
{
    _exit(0);
}

} // namespace

// Goes from the options and the parent check through the stores to one of three servers: resets,
// hostile answers, or the HTTP server with its routes. Returns 2 for a bad command line or a store
// that does not open, and 1 when it cannot listen.
int main(int argc, char** argv)
{
    std::string error;
    const std::optional<Options> parsed = ParseArgs(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "tiltrider-devserver: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const Options o = *parsed;
    // A server started for a test goes with the test's process, however that ends (a crash, an
    // abort, a timeout's kill), instead of living on beside the next run.
    if (o.parent > 0) {
        // The signal is asked for first and the parent compared after: a parent already gone by
        // then sends no signal, but getppid no longer names it, so the server leaves. The id must
        // be the direct parent's; with another one the server ends at once.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != static_cast<pid_t>(o.parent))
            return 0;
    }
    RequestLog log;
    // Opened before the stores because it makes the data folder they put their database in.
    if (!log.Open(o, error)) {
        std::fprintf(stderr, "tiltrider-devserver: %s\n", error.c_str());
        return 2;
    }
    EventStore events;
    if (!events.Open(o, error)) {
        std::fprintf(stderr, "tiltrider-devserver: %s\n", error.c_str());
        return 2;
    }
    GamesServices games;
    if (!games.Open(o.data.empty() ? std::string(":memory:") : (o.data / "devserver.sqlite").string(), error)) {
        std::fprintf(stderr, "tiltrider-devserver: %s\n", error.c_str());
        return 2;
    }
    ProvenTimes proven;
    if (!proven.Open(o.data.empty() ? std::string(":memory:") : (o.data / "devserver.sqlite").string(), AssetsFolder(), error)) {
        std::fprintf(stderr, "tiltrider-devserver: %s\n", error.c_str());
        return 2;
    }
    SocialGraph social;
    if (!social.Open(o.data.empty() ? std::string(":memory:") : (o.data / "devserver.sqlite").string(), error)) {
        std::fprintf(stderr, "tiltrider-devserver: %s\n", error.c_str());
        return 2;
    }
    // Set before ServeResets, which never returns: with that fault a signal is the only way out.
    std::signal(SIGTERM, OnStop);
    std::signal(SIGINT, OnStop);
    if (o.fault == Fault::Reset)
        ServeResets(o.port, log);
    if (o.hostile)
        HostileServer::Serve(*o.hostile, kHost, o.port, [&log](const std::string& line) {
            // "GET /time" is split at its first space into method and path; a line without a space
            // is logged as a method with an empty path. The logged status is a fixed 200.
            const std::size_t space = line.find(' ');
            log.Write(line.substr(0, space), space == std::string::npos ? std::string() : line.substr(space + 1), 200);
        });

    httplib::Server server;
    ConnectionThreads::Use(server);
    // Holds the port asked for until the bind below puts the real one in. Atomic because
    // connection threads read it through origin() while they answer.
    std::atomic<int> port = o.port;
    const RequestGuard guard(port, EventStore::kMaxBatchBytes);
    const Fault fault = o.fault;
    // Runs ahead of the routes, on the connection's own thread. The guard goes first, so a request
    // it turns away meets neither the delay nor a fault. Handled ends the request here; Unhandled
    // passes it on to the routes.
    server.set_pre_routing_handler([fault, &guard](const httplib::Request& request, httplib::Response& response) {
        if (guard.Admit(request, response) == httplib::Server::HandlerResponse::Handled)
            return httplib::Server::HandlerResponse::Handled;
        const bool timePath = request.path == "/time";
        // A slow fault only delays: after 15 seconds the request goes on to its normal answer.
        // Slow holds back every admitted path, SlowTime only /time.
        if (fault == Fault::Slow || (fault == Fault::SlowTime && timePath))
            std::this_thread::sleep_for(std::chrono::seconds(kSlowSeconds));
        if (fault == Fault::Status500) {
            response.status = 500;
            response.set_content("Internal Server Error", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The probe is left out, so a client finds itself connected and then gets unreadable
        // documents.
        if (fault == Fault::Garbage && request.path != "/probe") {
            static constexpr char kGarbage[] = "\x01\xff{{{not a document\x00";
            // The explicit length keeps the zero byte written at the end, where a plain C string
            // would stop; the - 1 drops only the literal's own terminator.
            response.set_content(std::string(kGarbage, sizeof kGarbage - 1), "application/octet-stream");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([&log](const httplib::Request& request, const httplib::Response& response) {
        log.Write(request.method, request.target, response.status);
    });

    // Built anew at each call: the routes are registered before binding, but the links in their
    // documents need the port that is known only after it.
    auto origin = [&port] { return std::string("http://") + kHost + ":" + std::to_string(port.load()); };

    games.Register(server, o.signIn, o.saves);
    proven.Register(server, games);
    social.Register(server, o.social, origin);
    AdServer ads(o.adFault, TILTRIDER_AD_CREATIVES_DIR);
    ads.Register(server);
    // 1 << 20 is 1,048,576 bytes, and the limit holds for the whole server, not only for /collect.
    server.set_payload_max_length(EventStore::kMaxBatchBytes);
    // A service name is made of letters, digits and underscores; one with a dash does not match. A
    // refused batch gets 400 and leaves no rows, so a client can send it again without doubling
    // events.
    server.Post(R"(/collect/(\w+))", [&events](const httplib::Request& request, httplib::Response& response) {
        int stored = 0;
        if (!events.Store(request.matches[1], request.body, stored)) {
            response.status = 400;
            response.set_content("every line of a batch must be one JSON object\n", "text/plain");
            return;
        }
        response.set_content("stored " + std::to_string(stored) + "\n", "text/plain");
    });
    server.Get(R"(/collect/(\w+))", [&events](const httplib::Request& request, httplib::Response& response) {
        response.set_content(events.Lines(request.matches[1]), "application/x-ndjson");
    });
    server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Connected", "<p>Connected.</p>"), "text/html");
    });
    // BadTime keeps the layout of NowText but with fields out of range (day 99, hour 25), while
    // WrongShape sends a possible time in another layout. So a client's range check and its parser
    // can be tried apart.
    server.Get("/time", [fault](const httplib::Request&, httplib::Response& response) {
        if (fault == Fault::BadTime)
            response.set_content("99-99-2021#25:61:61", "text/plain");
        else if (fault == Fault::WrongShape)
            response.set_content("2021-03-07 18:05:09", "text/plain");
        else
            response.set_content(NowText(), "text/plain");
    });
    server.Get("/config/serverdata.json", [&, fault](const httplib::Request&, httplib::Response& response) {
        if (fault == Fault::WrongShape) {
            // Valid JSON with the wrong types: a text where BaseDocument has a list of numbers,
            // and a list where it has an object.
            response.set_content(R"({"InterstitialAds":"many","AdsDelay":[1,2]})", "application/json");
            return;
        }
        // Read at each request, so an edit of the file shows without a restart; a missing or empty
        // file falls back to the built-in document.
        std::string text = o.data.empty() ? std::string() : ReadFile(o.data / "serverdata.json");
        response.set_content(text.empty() ? BaseDocument(origin()) : text, "application/json");
    });
    server.Get("/config/commondata.json", [&, fault](const httplib::Request&, httplib::Response& response) {
        if (fault == Fault::WrongShape) {
            response.set_content("[1,2,3]", "application/json");
            return;
        }
        std::string text = o.data.empty() ? std::string() : ReadFile(o.data / "commondata.json");
        response.set_content(text.empty() ? CommonDocument(origin()) : text, "application/json");
    });
    server.Get("/store/details", [](const httplib::Request& request, httplib::Response& response) {
        const std::string id = request.get_param_value("id");
        // The id comes from the request: Page escapes it in the title, but in the body it must be
        // escaped here.
        response.set_content(Page("Store: " + id, "<h1>" + EscapeHtml(id) + "</h1><p>Install from the store.</p>"), "text/html");
    });
    server.Get("/store/search", [](const httplib::Request& request, httplib::Response& response) {
        const std::string q = request.get_param_value("q");
        response.set_content(Page("Store search", "<h1>Games by " + EscapeHtml(q) + "</h1>"), "text/html");
    });
    server.Get(R"(/exit/(landscape|portrait))", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(ExitPage(), "text/html");
    });
    server.Get(R"(/assets/promo/([^/]+))", [&o](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        // The name is checked before it is joined to the media folder. A refused name, a missing
        // file and an empty one all end as an empty body and the same 404.
        const std::string body = IsMediaName(name) ? ReadFile(o.media / name) : std::string();
        if (body.empty()) {
            response.status = 404;
            response.set_content("Not Found", "text/plain");
            return;
        }
        const bool png = name.ends_with(".png");
        const char* type = png                      ? "image/png"
                           : name.ends_with(".jpg") ? "image/jpeg"
                           : name.ends_with(".mp4") ? "video/mp4"
                                                    : "application/octet-stream";
        response.set_content(body, type);
    });
    server.Get("/privacy", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Privacy policy", "<h1>Privacy policy</h1><p>Tiltrider keeps your progress on "
                                                    "your device and sends no personal data.</p>"),
                             "text/html");
    });
    server.Get(R"(/share/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(Page("Tiltrider", "<h1>Ride with me in Tiltrider (" + EscapeHtml(request.matches[1]) + ")</h1>"),
                             "text/html");
    });

    // Both ways of binding leave -1 in port when they fail, so one check covers them. The message
    // prints o.port, the number asked for, since port no longer holds it.
    if (port == 0) {
        port = server.bind_to_any_port(kHost);
    } else if (!server.bind_to_port(kHost, port)) {
        port = -1;
    }
    if (port < 0) {
        std::fprintf(stderr, "tiltrider-devserver: cannot listen on %s:%d\n", kHost, o.port);
        return 1;
    }
    ConnectionThreads::WidenBacklog();
    std::printf("listening on %s\n", origin().c_str());
    // Standard output into a pipe is buffered in blocks, and DevServerProcess waits there for this
    // line; without the flush it would wait until its limit.
    std::fflush(stdout);
    // Blocks for as long as the server runs, which keeps alive the locals of main that the
    // handlers hold by reference.
    return server.listen_after_bind() ? 0 : 1;
}
