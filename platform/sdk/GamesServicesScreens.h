#pragma once
// The games services' own windows, drawn on a canvas of their own above the game (and below the
// native library's windows): the leaderboard with its players and scores, and the achievements
// with their names and whether each is unlocked. Each has a CLOSE button ("Games_Close", also the
// back key); opening one replaces the other. Headless runs have the same objects.

#include <cstdint>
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

// title is the leaderboard's heading; rows are best first. An empty list says so.
void ShowLeaderboard(const std::string& title, const std::vector<ScoreRow>& rows);
void ShowAchievements(const std::vector<AchievementRow>& rows);
void Close();
bool IsShown();

} // namespace GamesServicesScreens
