// The level data of the seventeen race scenes: every file reads, the career rises in length,
// racers and rewards, and every track can be ridden.

#include "scenes/SceneCatalog.h"
#include "scenes/race/LevelData.h"
#include "scenes/race/TrackGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// The files are read from the source tree, whose path the build passes in as a macro.
const std::filesystem::path kLevels = std::filesystem::path(TILTRIDER_SOURCE_DIR) / "assets/levels";

// Levels count from 0 but file names from 1: level 0 is Level01.json and level 14 is Level15.json.
std::string CareerFile(int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", level + 1);
    return name;
}

// A file that fails to read is recorded as a failure and replaced by default data, so a loop over
// the files still reaches the others.
LevelData Read(const std::string& file)
{
    JsonReadResult<LevelData> read = LevelData::Load(kLevels / file);
    EXPECT_TRUE(read) << read.error;
    return read ? *read.value : LevelData{};
}

TrackGeometry Track(const LevelData& level)
{
    std::vector<Vector3> points;
    for (const LevelPoint& p : level.controlPoints)
        points.push_back({p.x, p.y, p.z});
    return TrackGeometry(points, level.roadWidth);
}

} // namespace

TEST(RaceLevelData, CareerLevelsBelongToTheirScenesAndRise)
{
    int previousFirst = 0;
    float previousTopSpeed = 0.0f;
    float previousGrip = 0.0f;
    // Equal lengths fall together in a set, so two tracks of the same length would leave fewer
    // than 15 entries.
    std::set<float> lengths;
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE(CareerFile(n));
        const LevelData level = Read(CareerFile(n));
        EXPECT_EQ(level.mode, "career");
        EXPECT_EQ(level.careerLevel, n);
        EXPECT_EQ(level.buildIndex, SceneCatalog::kFirstCareerScene + n);
        // This has to stop the test rather than just record a failure, because the next lines
        // index the first three rewards.
        ASSERT_GE(level.rewards.size(), 3u) << "the finish pays places 1 to 3 from the table";
        // Only the first prize is compared with the level before. Second and third place just have
        // to fall within their own level and stay above 500.
        EXPECT_GT(level.rewards[0], previousFirst);
        EXPECT_GT(level.rewards[0], level.rewards[1]);
        EXPECT_GT(level.rewards[1], level.rewards[2]);
        EXPECT_GT(level.rewards[2], 500) << "third place pays more than losing";
        previousFirst = level.rewards[0];
        // The computer riders get faster from level to level, so the career gets harder.
        float topSpeed = 0.0f;
        // The fastest rider of the level is what has to rise; the slower ones may vary freely.
        for (const LevelRacer& racer : level.racers)
            topSpeed = std::max(topSpeed, racer.topSpeedKmh);
        EXPECT_GT(topSpeed, previousTopSpeed);
        EXPECT_GT(level.aiCornerGrip, previousGrip);
        previousTopSpeed = topSpeed;
        previousGrip = level.aiCornerGrip;
        EXPECT_GE(level.racers.size(), 3u);
        EXPECT_LE(level.racers.size(), 5u);
        lengths.insert(Track(level).length());
    }
    EXPECT_EQ(lengths.size(), 15u) << "fifteen different tracks";
}

TEST(RaceLevelData, QuickRaceAndFreeRideHaveTheirScenes)
{
    const LevelData quick = Read("QuickRace.json");
    EXPECT_EQ(quick.mode, "quickrace");
    EXPECT_EQ(quick.buildIndex, SceneCatalog::kQuickRaceScene);
    const LevelData free = Read("FreeRide.json");
    EXPECT_EQ(free.mode, "freeride");
    EXPECT_EQ(free.buildIndex, SceneCatalog::kFreeRideScene);
}

TEST(RaceLevelData, EveryTrackIsRideableAndRidersStayOnTheRoad)
{
    std::vector<std::string> files{"QuickRace.json", "FreeRide.json"};
    for (int n = 0; n < 15; ++n)
        files.push_back(CareerFile(n));
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const LevelData level = Read(file);
        const TrackGeometry track = Track(level);
        EXPECT_GE(track.MinimumRadius(), 15.0f) << "metres: the tightest corner";
        EXPECT_GE(track.length(), 600.0f);
        // The upper limit covers all laps together, so a race of three laps may have at most 2000
        // m to the lap.
        EXPECT_LE(track.length() * static_cast<float>(level.laps), 6000.0f) << "metres of a whole race";
        // Lanes are measured from the centre line, to either side, and must end 2.5 m before the
        // road's edge. On a road 17 m wide that allows 8.5 - 2.5 = 6 m.
        for (const LevelRacer& racer : level.racers)
            EXPECT_LE(std::abs(racer.laneOffset), 0.5f * level.roadWidth - 2.5f) << racer.name;
    }
}

TEST(RaceLevelData, AbsentComputerRiderSettingsKeepTheirDefaults)
{
    // The text names neither setting, so reading it must leave both at the values a new LevelData
    // starts with.
    const JsonReadResult<LevelData> read = JsonUtility::FromJson<LevelData>(R"({"name": "Bare", "laps": 2})");
    ASSERT_TRUE(read) << read.error;
    EXPECT_FLOAT_EQ(read.value->aiCornerGrip, 7.0f);
    EXPECT_FLOAT_EQ(read.value->aiCatchUp, 0.1f);
}

// Levels 1 to 3 are for learning: wide roads and bends gentle enough for full throttle. From
// there on the bends tighten and the roads narrow level by level.
TEST(RaceLevelData, LearnerTracksFirstThenBendsTightenAndRoadsNarrow)
{
    // The huge starting values let the first level that is compared, n = 3, pass with any radius
    // and width.
    float lastRadius = 1e9f;
    float lastWidth = 1e9f;
    for (int n = 0; n < 15; ++n) {
        SCOPED_TRACE(CareerFile(n));
        const LevelData level = Read(CareerFile(n));
        const float radius = Track(level).MinimumRadius();
        if (n < 3) {
            EXPECT_GE(level.roadWidth, 17.0f) << "metres";
            EXPECT_GE(radius, 65.0f) << "metres: the tightest corner";
            // Learner levels skip the update below, so level n = 3 is not measured against them.
            continue;
        }
        // A bend may be up to half a metre wider than the last level's, and the road may keep its
        // width, but neither may grow beyond that.
        EXPECT_LE(radius, lastRadius + 0.5f) << "metres: the tightest corner";
        EXPECT_LE(level.roadWidth, lastWidth) << "metres";
        lastRadius = radius;
        lastWidth = level.roadWidth;
    }
}
