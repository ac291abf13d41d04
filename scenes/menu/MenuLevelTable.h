#pragma once
// What the menu shows of each career level (laps, racers, coins by place, the track's outline and
// its difficulty),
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
    int difficulty = 0;        // 1 (a learner track) to 5 marks; 0 without a file
    bool fromFile = false;
};

// The track's difficulty marks, 1 to 5, from its tightest corner and its road's width: 1 for a
// wide road whose bends take full throttle, up to 5 for hairpins; a narrow road adds one.
int Difficulty(float tightestRadiusMetres, float roadWidthMetres);

// The file of a career level: "Level01.json" for level 0.
std::string FileName(int careerLevel);
// The fifteen career levels.
std::vector<Level> Load(const std::filesystem::path& levelsFolder);
// The values a level gets without a readable file.
Level Fallback(int careerLevel);

} // namespace MenuLevelTable
