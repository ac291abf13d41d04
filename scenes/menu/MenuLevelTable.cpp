/*
 * Supplies one Level per career race for the menu, fifteen of them in career order. Load looks for
 * each level's file under the name from FileName; a missing or unreadable file gets its row from
 * Fallback, while a good one is copied over and graded by Difficulty from its tightest bend and
 * its road width.
 */
#include "scenes/menu/MenuLevelTable.h"

#include "platform/core/Debug.h"
#include "scenes/race/TrackGeometry.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace {

constexpr int kCareerLevels = 15;

// Fallback values by career level, used only while a level has no file: laps, computer
// riders (the player comes on top), and the first-place coins; second, third and fourth place
// pay 2/3, 1/3 and 1/6 of it, as Level01 does.
struct FallbackRow {
    int laps;
    int computerRiders;
    int firstPlaceCoins;
};
// Row n belongs to career level n, counted from 0. A row left out would still compile and give its
// level zero laps and coins.
constexpr std::array<FallbackRow, kCareerLevels> kFallback = {{
    {1, 3, 300},  {1, 3, 450},  {2, 3, 600},  {2, 4, 750},  {2, 4, 900},
    {2, 4, 1050}, {3, 4, 1200}, {3, 5, 1350}, {3, 5, 1500}, {3, 5, 1800},
    {3, 5, 2100}, {4, 5, 2400}, {4, 5, 2700}, {4, 5, 3000}, {5, 5, 3600},
}};

} // namespace

std::string MenuLevelTable::FileName(int careerLevel)
{
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", careerLevel + 1);
    return name;
}

int MenuLevelTable::Difficulty(float tightestRadiusMetres, float roadWidthMetres)
{
    // Radii in metres: at about 100 km/h the keys' full turn holds 80 m, the assist's 50 m.
    constexpr float kLearnerRadius = 65.0f;
    constexpr float kLearnerWidth = 17.0f;
    constexpr float kNarrowWidth = 13.0f;
    const float r = tightestRadiusMetres;
    // A 50 m bend earns 2 marks; on a 12 m road the narrow-road mark makes it 3.
    int marks = r >= kLearnerRadius ? (roadWidthMetres >= kLearnerWidth ? 1 : 2) : r >= 45.0f ? 2 : r >= 30.0f ? 3 : r >= 20.0f ? 4 : 5;
    if (roadWidthMetres < kNarrowWidth)
        ++marks;
    // A 15 m hairpin on a narrow road reaches 6 and is cut back to 5.
    return marks < 5 ? marks : 5;
}

MenuLevelTable::Level MenuLevelTable::Fallback(int careerLevel)
{
    const FallbackRow& row = kFallback[static_cast<std::size_t>(careerLevel)];
    Level level;
    level.laps = row.laps;
    level.racers = row.computerRiders + 1;
    // Multiplying before dividing keeps the integer share right: 750 coins give 500, 250 and 125.
    level.rewards = {row.firstPlaceCoins, row.firstPlaceCoins * 2 / 3, row.firstPlaceCoins / 3, row.firstPlaceCoins / 6};
    return level;
}

std::vector<MenuLevelTable::Level> MenuLevelTable::Load(const std::filesystem::path& levelsFolder)
{
    std::vector<Level> levels;
    for (int n = 0; n < kCareerLevels; ++n) {
        const std::filesystem::path file = levelsFolder / FileName(n);
        // With an error code passed in, exists() doesn't throw; a failed check counts as a missing
        // file.
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) {
            levels.push_back(Fallback(n));
            continue;
        }
        const JsonReadResult<LevelData> read = LevelData::Load(file);
        if (!read) {
            Debug::LogWarning("Menu: " + read.error + "; showing the fallback values of level " + std::to_string(n + 1));
            levels.push_back(Fallback(n));
            continue;
        }
        Level level;
        level.laps = read.value->laps;
        level.racers = static_cast<int>(read.value->racers.size()) + 1;
        level.rewards = read.value->rewards;
        level.track = read.value->controlPoints;
        std::vector<Vector3> points;
        for (const LevelPoint& p : level.track)
            points.push_back({p.x, p.y, p.z});
        // With fewer than three control points there is no loop to measure, so difficulty stays 0.
        if (points.size() >= 3)
            level.difficulty = Difficulty(TrackGeometry(points, read.value->roadWidth).MinimumRadius(), read.value->roadWidth);
        level.fromFile = true;
        levels.push_back(std::move(level));
    }
    return levels;
}
