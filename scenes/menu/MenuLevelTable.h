#pragma once
// What the menu shows of each career level (laps, racers, coins by place, the track's outline),
// read from the level files assets/levels/Level01.json ... Level15.json (career level n is file
// n + 1). A level whose file is missing or unreadable takes its values from the fallback table
// in MenuLevelTable.cpp, the one place those numbers live, and logs a warning for a broken file.

#include "scenes/race/LevelData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace MenuLevelTable {

struct Level {
    int laps = 1;
    int racers = 1;            // everyone on the grid, the player included
    std::vector<int> rewards;  // coins for first, second, third, ... place
    std::vector<LevelPoint> track;  // the centre line's control points; empty without a file
    bool fromFile = false;
};

// The file of a career level: "Level01.json" for level 0.
std::string FileName(int careerLevel);
// The fifteen career levels.
std::vector<Level> Load(const std::filesystem::path& levelsFolder);
// The values a level gets without a readable file.
Level Fallback(int careerLevel);

} // namespace MenuLevelTable
