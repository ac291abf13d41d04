#pragma once
// The social network of the local service server: the login of the device's account, its graph
// (name, profile picture, friends, app requests) and the shares, kept in SQLite. The network
// holds one player and a few made-up friends, some of whom have sent the player app requests
// ("ask", "give", no data, and one of a kind the game does not know).
//
//   POST /social/login                        form app_id, permissions -> {"access_token","user_id","granted"}
//   GET  /social/graph/me?fields=name         (user token) -> {"name","id"}
//   GET  /social/graph/<me|id>/picture?...&redirect=false (user token) -> {"data":{"url","width","height"}}
//   GET  /social/pictures/<id>.png            the profile picture, drawn by the server
//   GET  /social/graph/me/friends             (user token) -> {"data":[{"name","id"}, ...]}
//   GET  /social/graph/<id>/apprequests       (app token) -> {"data":[app request, ...]}
//   POST /social/graph/<id>/apprequests       (app token) form to, data, message -> {"request","to"}
//   POST /social/graph/<request id>           (app token) form method=delete[, claim] -> {"success":true|false}
//   POST /social/share                        (user token) form link -> {"id"}
//   GET  /social/shares                       every share recorded -> [{"user","link"}]
//   GET  /terms                               the user agreement page
//
// A delete answers success only when it removed the request. With a claim key (the receiver's
// own id for taking this request) the server remembers who removed it, and the same key asked
// again answers success again: a receiver whose answer was lost can ask until it hears, and a
// request taken is paid for once. --graph-delete late carries a delete out at once and holds its
// answer back, as a network that loses answers does.
//
// The user token is the one the login answered; the app token is the graph token the server was
// started with. The login's and the picture's answers are chosen at start (--social-login,
// --social-picture), so the game's refusals and hostile pictures can be exercised.

#include <httplib.h>
#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

class SocialGraph {
public:
    enum class Login { Accept, Refuse };
    // good: a drawn picture; no-url: an answer without data.url; too-large: a picture whose header
    // claims 30000 x 30000 pixels; not-a-picture: text where the picture should be.
    enum class Picture { Good, NoUrl, TooLarge, NotAPicture };

    // answer: at once; late: the delete is carried out, its answer held back kLateSeconds.
    enum class DeleteAnswer { Answer, Late };
    static constexpr int kLateSeconds = 15;
    static constexpr std::size_t kMaxClaimBytes = 64;

    struct Options {
        Login login = Login::Accept;
        DeleteAnswer deleteAnswer = DeleteAnswer::Answer;
        Picture picture = Picture::Good;
        std::string graphToken = "dev-graph-token";  // the local server's development app token
    };
    // Takes one of the server's social options (--social-login, --social-picture, --graph-delete,
    // --graph-token); false when `arg` is not one of them, with `error` set when its value is wrong.
    static bool ParseOption(const std::string& arg, const std::string& value, Options& options, std::string& error);

    SocialGraph() = default;
    ~SocialGraph();
    SocialGraph(const SocialGraph&) = delete;
    SocialGraph& operator=(const SocialGraph&) = delete;

    // database: a file, or ":memory:". Seeds the player, the friends and their requests once.
    bool Open(const std::string& database, std::string& error);
    // origin() gives the server's own "http://127.0.0.1:PORT" once it listens.
    void Register(httplib::Server& server, const Options& options, std::function<std::string()> origin);

private:
    // The user of a request's bearer token, or empty.
    std::string UserOf(const httplib::Request& request);
    bool Exec(const char* sql);
    bool Seed();

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};
