#include "scenes/menu/MenuLevelTable.h"

#include "platform/core/Debug.h"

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

MenuLevelTable::Level MenuLevelTable::Fallback(int careerLevel)
{
    const FallbackRow& row = kFallback[static_cast<std::size_t>(careerLevel)];
    Level level;
    level.laps = row.laps;
    level.racers = row.computerRiders + 1;
    level.rewards = {row.firstPlaceCoins, row.firstPlaceCoins * 2 / 3, row.firstPlaceCoins / 3, row.firstPlaceCoins / 6};
    return level;
}

std::vector<MenuLevelTable::Level> MenuLevelTable::Load(const std::filesystem::path& levelsFolder)
{
    std::vector<Level> levels;
    for (int n = 0; n < kCareerLevels; ++n) {
        const std::filesystem::path file = levelsFolder / FileName(n);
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
        level.fromFile = true;
        levels.push_back(std::move(level));
    }
    return levels;
}
