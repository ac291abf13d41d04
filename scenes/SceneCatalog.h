#pragma once
// The game's build settings: every scene with its build index, name and builder.

class SceneLoader;

namespace SceneCatalog {

// Registers all scenes of the game with the engine's loader.
void RegisterAll(SceneLoader& loader);

} // namespace SceneCatalog
