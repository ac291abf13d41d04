#pragma once
// The games services of the local service server: sign-in, one best score per player and
// leaderboard, and achievement progress per player, kept in SQLite.
//
//   POST /games/signin                       form player, name -> {"playerId","displayName","token"}
//   POST /games/leaderboards/<id>/scores     form score (bearer token) -> {"best":N}
//   GET  /games/leaderboards/<id>            -> [{"player":NAME,"score":N}, ...] best first
//   POST /games/achievements/<id>/progress   form percent (bearer token) -> {"percent":P}
//   POST /games/achievements/<id>/increment  form steps (bearer token) -> {"steps":N}
//   GET  /games/achievements                 (bearer token) -> [{"id","percent","steps","unlocked"}]
//
// The sign-in answer is chosen at start: accept, refuse (401), or slow (held back 15 s, so the
// game's sign-in times out). A report without a known token is refused with 401.

#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

class GamesServices {
public:
    enum class SignIn { Accept, Refuse, Slow };
    static std::optional<SignIn> ParseSignIn(const std::string& name);

    GamesServices() = default;
    ~GamesServices();
    GamesServices(const GamesServices&) = delete;
    GamesServices& operator=(const GamesServices&) = delete;

    // database: a file, or ":memory:"
    bool Open(const std::string& database, std::string& error);
    void Register(httplib::Server& server, SignIn signIn);

private:
    // The player of a request's bearer token, or empty.
    std::string PlayerOf(const httplib::Request& request);
    bool Exec(const char* sql);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};
