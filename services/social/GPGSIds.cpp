/*
 * Maps the game's fixed names to the ids configured in this object, and pairs the achievement ids
 * with their display titles.
 */
#include "services/social/GPGSIds.h"

#include <utility>

const std::string& GPGSIds::Value(const std::string& nameOrId) const
{
    // Pointers to members rather than values, so a lookup reads the ids as configured now. With
    // leaderboard_best_score set to "X1", that name gives "X1", and "X1" itself matches no name
    // and comes back unchanged.
    const std::pair<std::string_view, const std::string GPGSIds::*> names[] = {
        {"leaderboard_best_score", &GPGSIds::leaderboard_best_score},
        {"achievement_roadmaster", &GPGSIds::achievement_roadmaster},
        {"achievement_stunt_master", &GPGSIds::achievement_stunt_master},
        {"achievement_sprocket", &GPGSIds::achievement_sprocket},
        {"achievement_bumblebee", &GPGSIds::achievement_bumblebee},
        {"achievement_smokey_racer", &GPGSIds::achievement_smokey_racer},
        {"achievement_stunt_trucker", &GPGSIds::achievement_stunt_trucker},
        {"achievement_gearhead", &GPGSIds::achievement_gearhead},
        {"achievement_crazy_biker", &GPGSIds::achievement_crazy_biker},
        {"achievement_road_racer", &GPGSIds::achievement_road_racer},
        {"achievement_megstunt_racer", &GPGSIds::achievement_megstunt_racer},
    };
    for (const auto& [name, member] : names)
        if (name == nameOrId)
            return this->*member;
    // This is a reference to the caller's own argument, so it must not be kept longer than that
    // argument lives.
    return nameOrId;
}

std::vector<std::pair<std::string, std::string>> GPGSIds::Achievements() const
{
    // The ids are copied, so a list already handed out does not follow later changes to the
    // settings.
    return {{achievement_roadmaster, "Roadmaster"},       {achievement_stunt_master, "Stunt Master"},
            {achievement_sprocket, "Sprocket"},           {achievement_bumblebee, "Bumblebee"},
            {achievement_smokey_racer, "Smokey Racer"},   {achievement_stunt_trucker, "Stunt Trucker"},
            {achievement_gearhead, "Gearhead"},           {achievement_crazy_biker, "Crazy Biker"},
            {achievement_road_racer, "Road Racer"},       {achievement_megstunt_racer, "Megastunt Racer"}};
}
