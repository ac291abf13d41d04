#pragma once
// The games services of the local service server: sign-in, one best score per player and
// leaderboard, and achievement progress per player, kept in SQLite.
//
//   POST /games/signin                       form player, name [bearer token] -> {"playerId","displayName","token"}
//                                            an account that exists keeps its name unless the
//                                            sign-in shows one of its tokens
//   POST /games/leaderboards/<id>/scores     form score (bearer token) -> {"best":N}
//   GET  /games/leaderboards/<id>            -> [{"player":NAME,"score":N}, ...] best first
//   POST /games/achievements/<id>/progress   form percent (bearer token) -> {"percent":P}
//   POST /games/achievements/<id>/increment  form steps (bearer token) -> {"steps":N}
//   GET  /games/achievements                 (bearer token) -> [{"id","percent","steps","unlocked"}]
//   GET  /games/accounts                     -> [{"id","name"}, ...] the accounts a device may choose
//   POST /games/saves/<name>/open            (bearer token) -> the slot's metadata (below), made empty
//                                            when the player has none
//   GET  /games/saves/<name>?version=V       (bearer token) -> the bytes of that version
//   POST /games/saves/<name>/commit          form base, data, savedMs, [description], [playedMs]
//                                            (bearer token) -> the new version's metadata
//
// Metadata: {"name","version","description","playedMs","savedMs","size"}. One slot of a name per
// player, and every device signed in keeps its own token. A commit based on the version the slot
// holds replaces it; a commit based on a version replaced since (another device committed in
// between) is kept beside it as a conflict, and the next open resolves the conflict by keeping the
// most recently saved version (savedMs, then the newer commit) and forgets the rest: a commit on a
// version forgotten is refused (409). A commit leaves out the description or played time it does
// not change.
//
// The sign-in answer is chosen at start: accept, refuse (401), or slow (held back 15 s, so the
// game's sign-in times out); the saved-game answers likewise (refuse answers 403). A report without
// a known token is refused with 401.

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
    // The answer to every saved-game request; the names are the sign-in's.
    using Saves = SignIn;

    GamesServices() = default;
    ~GamesServices();
    GamesServices(const GamesServices&) = delete;
    GamesServices& operator=(const GamesServices&) = delete;

    // database: a file, or ":memory:"
    bool Open(const std::string& database, std::string& error);
    void Register(httplib::Server& server, SignIn signIn, Saves saves = Saves::Accept);

    // The account of a request's bearer token, for the server's other stores; empty when unknown.
    struct Account {
        std::string id;
        std::string name;
    };
    std::optional<Account> AccountOf(const httplib::Request& request);

private:
    // The player of a request's bearer token, or empty.
    std::string PlayerOf(const httplib::Request& request);
    bool Exec(const char* sql);
    void RegisterSaves(httplib::Server& server, Saves saves);
    // The slot's metadata as JSON, of the given version (the newest when 0 or less).
    std::string SlotMetadata(const std::string& player, const std::string& name, long long version);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};
