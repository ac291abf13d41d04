#pragma once
// Constants of the makers' service layer that the game data uses.

#include <string>

struct GameConstants_Quorvel {
    // The save file: the application's persistent data folder followed by "/GameData.dat".
    // Computed on first use and kept; computed again only when the data folder differs from
    // the one it was computed for (a test that restarts the engine on another folder).
    static std::string LocalGameDataPath();
};
