/*
 * Turns a level's JSON file into a LevelData and refuses it when a checked value is out of range.
 * Checks run in order and stop at the first failure, so one message comes back, prefixed with the
 * file's path and without a value.
 */
#include "scenes/race/LevelData.h"

#include <fstream>
#include <sstream>

JsonReadResult<LevelData> LevelData::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, "cannot read the level file " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    JsonReadResult<LevelData> result = JsonUtility::FromJson<LevelData>(text.str());
    if (!result) {
        result.error = file.string() + ": " + result.error;
        return result;
    }
    const LevelData& level = *result.value;
    const auto fail = [&](const std::string& why) { return JsonReadResult<LevelData>{std::nullopt, file.string() + ": " + why}; };
    if (level.controlPoints.size() < 3)
        return fail("a track needs at least 3 control points");
    if (level.laps < 1 || level.laps > 20)
        return fail("laps must be 1 to 20");
    // Written as a negated "inside the range" test so that a NaN, for which both comparisons are
    // false, is refused too.
    if (!(level.roadWidth >= 4.0f && level.roadWidth <= 40.0f))
        return fail("roadWidth must be 4 to 40 metres");
    if (!(level.waypointSpacing >= 2.0f && level.waypointSpacing <= 100.0f))
        return fail("waypointSpacing must be 2 to 100 metres");
    if (!(level.aiCornerGrip >= 1.0f && level.aiCornerGrip <= 20.0f))
        return fail("aiCornerGrip must be 1 to 20 m/s²");
    if (!(level.aiCatchUp >= 0.0f && level.aiCatchUp <= 0.5f))
        return fail("aiCatchUp must be 0 to 0.5");
    // An empty list passes: a level may have no computer riders.
    for (const LevelRacer& racer : level.racers)
        if (!(racer.topSpeedKmh >= 10.0f && racer.topSpeedKmh <= 300.0f))
            return fail("racer " + racer.name + ": topSpeedKmh must be 10 to 300");
    return result;
}
