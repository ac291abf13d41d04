#pragma once
// The games-services identifiers of the leaderboard and the ten achievements, by the names the game
// uses for them. Their values are per-build settings (the games server's resource ids).

#include "platform/serialization/JsonUtility.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct GPGSIds {
    std::string leaderboard_best_score = "leaderboard_best_score";
    std::string achievement_roadmaster = "achievement_roadmaster";
    std::string achievement_stunt_master = "achievement_stunt_master";
    std::string achievement_sprocket = "achievement_sprocket";
    std::string achievement_bumblebee = "achievement_bumblebee";
    std::string achievement_smokey_racer = "achievement_smokey_racer";
    std::string achievement_stunt_trucker = "achievement_stunt_trucker";
    std::string achievement_gearhead = "achievement_gearhead";
    std::string achievement_crazy_biker = "achievement_crazy_biker";
    std::string achievement_road_racer = "achievement_road_racer";
    std::string achievement_megstunt_racer = "achievement_megstunt_racer";

    // The identifier configured for a name; a text that is no name is taken as an identifier.
    const std::string& Value(const std::string& nameOrId) const;
    // The ten achievements as the achievements screen lists them: (configured id, name).
    std::vector<std::pair<std::string, std::string>> Achievements() const;
};

template <>
struct JsonFields<GPGSIds> {
    using S = GPGSIds;
    static constexpr auto list = std::make_tuple(
        JsonField{"leaderboard_best_score", &S::leaderboard_best_score},
        JsonField{"achievement_roadmaster", &S::achievement_roadmaster},
        JsonField{"achievement_stunt_master", &S::achievement_stunt_master},
        JsonField{"achievement_sprocket", &S::achievement_sprocket},
        JsonField{"achievement_bumblebee", &S::achievement_bumblebee},
        JsonField{"achievement_smokey_racer", &S::achievement_smokey_racer},
        JsonField{"achievement_stunt_trucker", &S::achievement_stunt_trucker},
        JsonField{"achievement_gearhead", &S::achievement_gearhead},
        JsonField{"achievement_crazy_biker", &S::achievement_crazy_biker},
        JsonField{"achievement_road_racer", &S::achievement_road_racer},
        JsonField{"achievement_megstunt_racer", &S::achievement_megstunt_racer});
};

// The games services' per-build values: the games server, the device's account, the identifiers.
struct GamesSettings {
    std::string serverUrl;  // empty: every sign-in fails
    std::string playerId = "player_1";
    std::string playerName = "Rider";
    double timeoutSeconds = 10.0;
    // How long the start-up waits for the cloud save (sign-in, open, read) before it goes on
    // without it, in wall-clock seconds (the time the account chooser is up does not count).
    double cloudWaitSeconds = 8.0;
    GPGSIds ids;
};

template <>
struct JsonFields<GamesSettings> {
    using S = GamesSettings;
    static constexpr auto list = std::make_tuple(JsonField{"serverUrl", &S::serverUrl}, JsonField{"playerId", &S::playerId},
                                                 JsonField{"playerName", &S::playerName},
                                                 JsonField{"timeoutSeconds", &S::timeoutSeconds},
                                                 JsonField{"cloudWaitSeconds", &S::cloudWaitSeconds}, JsonField{"ids", &S::ids});
};
