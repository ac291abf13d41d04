#pragma once
// The game's build settings: every scene with its build index, name and builder.
//   0 boot, 1 "BaseScene", 2 "MenuScene", 3..17 career levels 0..14, 18 quick race, 19 free ride,
//   the hand-over scene "DummyScene", the login scene "LoginScene" and the friends scene
//   "FriendsScene" (loaded by name).

#include "services/hub/ServiceSettings.h"

#include <string>

class SceneLoader;

namespace SceneCatalog {

inline constexpr int kBootScene = 0;
inline constexpr int kBaseScene = 1;
inline constexpr int kMenuScene = 2;
inline constexpr int kFirstCareerScene = 3;  // build index = career level + 3
inline constexpr int kQuickRaceScene = 18;
inline constexpr int kFreeRideScene = 19;
inline constexpr int kHandOverScene = 20;
inline constexpr const char* kHandOverSceneName = "DummyScene";
// The social network's screens, opened from the menu by name.
inline constexpr int kLoginScene = 21;
inline constexpr const char* kLoginSceneName = "LoginScene";
inline constexpr int kFriendsScene = 22;
inline constexpr const char* kFriendsSceneName = "FriendsScene";

struct Options {
    std::string nextScene = kHandOverSceneName;  // the scene the boot scene hands over to
    ServiceSettings services;                    // the service layer's addresses and boot values
};

// Registers all scenes of the game with the engine's loader.
void RegisterAll(SceneLoader& loader, const Options& options);

} // namespace SceneCatalog
