#pragma once
// The boot scene: the owner of the player's record and the service hub's object "PluginManager"
// with its companions (configuration, native bridge, back-key stack, bridge manager, main-thread
// queue, connectivity probe), and the in-game toast panel. All of them live for the run; the hub
// runs the start-up and then loads the configured next scene. Until then the game's splash shows.

#include "services/hub/ServiceSettings.h"

#include <string>

class Scene;

namespace BootSceneBuilder {

void Build(Scene& scene, const ServiceSettings& services, const std::string& nextScene);

} // namespace BootSceneBuilder
