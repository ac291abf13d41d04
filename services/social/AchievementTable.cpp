/*
 * Works out which feats a won race or a bike purchase earns, from the event and the player's
 * record alone. Nothing is kept between calls and nothing is reported here: the names go back to
 * the caller.
 */
#include "services/social/AchievementTable.h"

#include "data/GameData.h"

#include <algorithm>
#include <cstddef>

namespace {

// Garage bikes and career levels the feats count over.
constexpr std::size_t kBikes = 10;
constexpr std::size_t kCareerLevels = 15;
constexpr int kFullStars = 3;

} // namespace

std::vector<std::string_view> AchievementTable::ForFinish(RaceMode mode, int place, const GameData& record)
{
    std::vector<std::string_view> feats;
    if (place != 1)
        return feats;
    switch (mode) {
    case RaceMode::Career: {
        feats.push_back("achievement_stunt_master");
        const auto& stars = record.winstarsInLvl;
        // The size test must come first, as it keeps begin() + 15 inside the list. A missing or
        // shorter list earns no feat, even with three stars on all it holds.
        if (stars && stars->size() >= kCareerLevels &&
            std::all_of(stars->begin(), stars->begin() + kCareerLevels, [](std::int32_t s) { return s >= kFullStars; }))
            feats.push_back("achievement_megstunt_racer");
        break;
    }
    case RaceMode::QuickRace: feats.push_back("achievement_smokey_racer"); break;
    case RaceMode::FreeRide: feats.push_back("achievement_stunt_trucker"); break;
    }
    return feats;
}

std::vector<std::string_view> AchievementTable::ForBikeBought(const GameData& record)
{
    std::vector<std::string_view> feats{"achievement_bumblebee"};
    const auto& bikes = record.bikes;
    // Only the value 1 counts as owned, and entries past the tenth are not looked at.
    if (bikes && bikes->size() >= kBikes && std::all_of(bikes->begin(), bikes->begin() + kBikes, [](std::int32_t b) { return b == 1; }))
        feats.push_back("achievement_crazy_biker");
    return feats;
}
