#pragma once
// The proven-time leaderboards of the local service server: one board per career level, whose
// entries are race times the server has proven itself by riding the entry's replay again through
// the game's own simulation (ReplayCheck, linked from the game). Kept in SQLite.
//
//   POST /games/proven/<level>/entries?seconds=S&place=P&bike=B   body: the replay file's bytes
//        (bearer token) -> 200 {"accepted":true,"entry":ID,"seconds":S,"rank":R,"checkSeconds":W}
//                          422 {"accepted":false,"reason":TEXT}  the replay does not prove the claim
//                          413 the file is over the size limit (1 MiB); 429 a check of this player
//                          runs; 400 a claim not given as numbers; 401 not signed in; 404 no such level
//   GET  /games/proven/<level>[?limit=N]  (bearer token optional) ->
//        {"level":L,"entries":[{"rank","entry","playerId","player","seconds","place","bike"}, ...],
//         "own":{"rank","entry","seconds"} or null}   each player's best, fastest first
//   GET  /games/proven/entries/<id>/replay  -> the accepted replay's bytes (a ghost to race)
//
// A claim is accepted only when the replay, ridden again, finishes the level of the board at the
// claimed time (to the replay clock's one physics step), in the claimed place, on the claimed
// bike; the reason of a refusal names what differs. Checks run one at a time (the game's engine is
// one per process): a player's second check while the first runs is refused with 429, other
// players' checks wait their turn. Every check has its wall-clock budget (ReplayCheck::Limits:
// 30 s, and 30 minutes of recording at most).

#include "GamesServices.h"

#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

class ProvenTimes {
public:
    ProvenTimes() = default;
    ~ProvenTimes();
    ProvenTimes(const ProvenTimes&) = delete;
    ProvenTimes& operator=(const ProvenTimes&) = delete;

    // database: a file, or ":memory:"; assets: the game's installed assets (levels, build settings)
    bool Open(const std::string& database, std::filesystem::path assets, std::string& error);
    // Accounts are the games services' (their bearer tokens).
    void Register(httplib::Server& server, GamesServices& accounts);

    // The answer to one submitted claim: HTTP status and JSON body.
    struct Answer {
        int status = 200;
        std::string body;
    };

private:
    Answer Submit(const GamesServices::Account& account, int level, const httplib::Request& request);
    std::string Board(int level, int limit, const std::optional<GamesServices::Account>& account);

    std::filesystem::path m_assets;
    std::mutex m_mutex;        // the database and the players checking
    std::mutex m_checkMutex;   // the one check that runs
    std::set<std::string> m_checking;  // players whose check runs or waits
    sqlite3* m_db = nullptr;
};
