#pragma once
// One race scene's data, read from assets/levels/NAME.json: the track's centre line, the road,
// the laps, the starting grid, the scenery and the per-level values of the race (racers, rewards).

#include "platform/serialization/JsonUtility.h"

#include <filesystem>
#include <string>
#include <vector>

struct LevelPoint {
    float x = 0.0f;  // metres
    float y = 0.0f;  // metres above the ground
    float z = 0.0f;  // metres
};

// A computer rider of the level.
struct LevelRacer {
    std::string name;
    int bike = 0;                // bike model number 0..9 (looks and sounds)
    float topSpeedKmh = 90.0f;   // the driver's cruising speed on straights
    float laneOffset = 0.0f;     // metres right (+) or left (-) of the centre line
};

struct LevelData {
    std::string name;                 // scene name, e.g. "Level01"
    int buildIndex = -1;
    std::string mode = "career";      // career, quickrace or freeride
    int careerLevel = -1;             // 0..14 for career levels
    int laps = 1;
    float roadWidth = 12.0f;          // metres, kerb to kerb
    float wallHeight = 1.2f;          // metres
    float waypointSpacing = 12.0f;    // metres between centre-line waypoints
    std::vector<LevelPoint> controlPoints;  // closed loop in driving order
    float startDistance = 20.0f;      // metres along the line from its first point to the start
    float gridSpacing = 8.0f;         // metres between grid rows
    int scenerySeed = 1;
    int sceneryCount = 120;
    std::vector<LevelRacer> racers;
    std::vector<int> rewards = {300, 200, 100, 50};  // coins for places 1..4
    float aiCornerGrip = 7.0f;  // m/s² of sideways acceleration the computer riders take in corners
    // Share of their speed the computer riders gain when behind the player (and lose when far
    // ahead), 0..0.5, so the field stays together.
    float aiCatchUp = 0.1f;

    static JsonReadResult<LevelData> Load(const std::filesystem::path& file);
};

template <>
struct JsonFields<LevelPoint> {
    static constexpr auto list = std::make_tuple(JsonField{"x", &LevelPoint::x}, JsonField{"y", &LevelPoint::y},
                                                 JsonField{"z", &LevelPoint::z});
};

template <>
struct JsonFields<LevelRacer> {
    static constexpr auto list =
        std::make_tuple(JsonField{"name", &LevelRacer::name}, JsonField{"bike", &LevelRacer::bike},
                        JsonField{"topSpeedKmh", &LevelRacer::topSpeedKmh}, JsonField{"laneOffset", &LevelRacer::laneOffset});
};

template <>
struct JsonFields<LevelData> {
    static constexpr auto list = std::make_tuple(
        JsonField{"name", &LevelData::name}, JsonField{"buildIndex", &LevelData::buildIndex},
        JsonField{"mode", &LevelData::mode}, JsonField{"careerLevel", &LevelData::careerLevel},
        JsonField{"laps", &LevelData::laps}, JsonField{"roadWidth", &LevelData::roadWidth},
        JsonField{"wallHeight", &LevelData::wallHeight}, JsonField{"waypointSpacing", &LevelData::waypointSpacing},
        JsonField{"controlPoints", &LevelData::controlPoints}, JsonField{"startDistance", &LevelData::startDistance},
        JsonField{"gridSpacing", &LevelData::gridSpacing}, JsonField{"scenerySeed", &LevelData::scenerySeed},
        JsonField{"sceneryCount", &LevelData::sceneryCount}, JsonField{"racers", &LevelData::racers},
        JsonField{"rewards", &LevelData::rewards}, JsonField{"aiCornerGrip", &LevelData::aiCornerGrip},
        JsonField{"aiCatchUp", &LevelData::aiCatchUp});
};
