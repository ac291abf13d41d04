#pragma once
// The games services' own windows, drawn on a canvas of their own above the game (and below the
// native library's windows): the account chooser of a sign-in, the leaderboard with its players
// and scores, and the achievements with their names and whether each is unlocked. The leaderboard
// and achievements have a CLOSE button ("Games_Close", also the back key), the chooser a button
// per account ("Games_Account0", ...) and CANCEL ("Games_Cancel", also the back key); opening one
// window replaces the other. Headless runs have the same objects.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GamesServicesScreens {

// The canvas's drawing order: above the game's canvases and the toast, below the native library.
inline constexpr int kSortingOrder = 950;

struct ScoreRow {
    std::string player;
    std::int64_t score = 0;
};

struct AchievementRow {
    std::string title;
    double percent = 0.0;
    bool unlocked = false;
};

struct AccountRow {
    std::string id;
    std::string name;
};

// One row of a level's proven times: the player's best, fastest first.
struct ProvenTimeRow {
    int rank = 0;
    std::string player;
    float seconds = 0.0f;  // start lights to finish line
    bool own = false;      // the signed-in player's
    bool picked = false;   // picked as a ghost in this run
};

struct ProvenTimesPage {
    int level = 1;    // career level number, 1-based
    int levels = 15;  // the career's levels, for the arrows
    bool read = true; // false: the server's board could not be read
    std::vector<ProvenTimeRow> rows;
    std::optional<ProvenTimeRow> own;  // the signed-in player's best, when on the board
};

// "0:58.80": minutes, seconds and hundredths of a race time.
std::string RaceTime(float seconds);

// The window closes before either callback runs: chosen gets the index of the row picked.
void ShowAccountChooser(const std::vector<AccountRow>& rows, std::function<void(std::size_t)> chosen,
                        std::function<void()> canceled);
// title is the leaderboard's heading; rows are best first. An empty list says so. With
// provenTimes, a "PROVEN TIMES" button ("Games_ProvenTimes") calls it.
void ShowLeaderboard(const std::string& title, const std::vector<ScoreRow>& rows, std::function<void()> provenTimes = {});
// A career level's proven times with the player's own rank under them; "<" and ">"
// ("Games_PrevLevel", "Games_NextLevel") call `level` with the level before or after (wrapping
// round), "BEST SCORE" ("Games_BestScore") calls `bestScore`. With `ghost`, every row has a
// "GHOST" button ("Games_Ghost0", ...) that calls it with the row's index, to race that run.
void ShowProvenTimes(const ProvenTimesPage& page, std::function<void(int)> level, std::function<void()> bestScore,
                     std::function<void(std::size_t)> ghost = {});
void ShowAchievements(const std::vector<AchievementRow>& rows);
void Close();
bool IsShown();
// The account chooser is shown and waits for the player.
bool IsAccountChooserShown();

} // namespace GamesServicesScreens
