#pragma once
// The race scenes, built from level data (assets/levels/NAME.json): the road as a triangle-mesh
// collider with walls tagged "wall" along both edges, the ground and scenery, the control record
// "gameScenario" with the race's inputs and HUD, the player's bike "YOU", the centre-line
// waypoints under "WaypointsManager", the orientation markers under "RankingWayPoints", the finish
// line (tagged "FinishLine", opened on the last half lap) and the camera. The race logic then adds
// its components through RaceSceneExtras::Attach.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <filesystem>
#include <string>

class GameObject;
class SceneLoader;
class Transform;
struct BikeModel;
struct LevelData;
struct RaceSceneParts;

namespace RaceSceneBuilder {

// Height of the body's origin above the road for a bike at rest, metres.
float RestHeight(const BikeModel& model);

// Registers every race scene whose level file is in the folder: career levels 0..14 at build
// indexes 3..17 ("Level01.json" ... "Level15.json"), the quick race at 18 ("QuickRace.json") and
// the free ride at 19 ("FreeRide.json"). The scene takes the file's name without extension.
// Opening a career scene makes its level the chosen one (DontDestoryV::currentLevel).
void RegisterAll(SceneLoader& loader, const std::filesystem::path& levelsFolder);

// Builds the race of a level into the scene being loaded. A level file that cannot be read gives
// an empty scene with a camera and an error in the log.
void Build(const std::filesystem::path& levelFile);
// The same from level data already read; fills `parts` with what it made.
void Build(const LevelData& level, RaceSceneParts& parts);

// A bike's looks (bodywork, wheels, fork, swing arm, bar and, when asked, its computer rider
// "rider") with no physics, for a computer rider's vehicle or a showroom. Wheels "wheel_front"
// and "wheel_rear" sit at rest height below the object's origin, which is on the wheel
// colliders' line, as on the player's bike.
GameObject* CreateBikeBody(const BikeModel& model, Transform* parent, std::string name = "BikeBody", bool withRider = true);

} // namespace RaceSceneBuilder
