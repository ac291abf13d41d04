#pragma once
// The game's build settings: every scene with its build index, name and builder.
//   0 boot, 1 "BaseScene", 2 "MenuScene", 3..17 career levels 0..14, 18 quick race, 19 free ride,
//   and the hand-over scene "DummyScene" (loaded by name).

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

struct Options {
    std::string nextScene = kHandOverSceneName;  // the scene the boot scene hands over to
    ServiceSettings services;                    // the service layer's addresses and boot values
};

// Registers all scenes of the game with the engine's loader.
void RegisterAll(SceneLoader& loader, const Options& options);

} // namespace SceneCatalog
