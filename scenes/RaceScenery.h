#pragma once
// The looks of a race scene around the track: the road's paint (a dashed centre line, red and
// white kerbs), the boards of the walls, the scenery beside the road (trees, pines, houses and
// towers, rocks) merged into one mesh per patch of ground, hills round the horizon, drifting
// clouds, the sun and the sky. Looks only: the colliders stay with the race scene builder.

#include <memory>

class GameObject;
class Mesh;
class TrackGeometry;
struct LevelData;

namespace RaceScenery {

// metres
constexpr float kCentreLineWidth = 0.12f;
constexpr float kDashLength = 3.0f;
constexpr float kDashGap = 6.0f;
constexpr float kKerbWidth = 0.8f;
constexpr float kKerbBlock = 2.0f;     // length of one red or white block
constexpr float kWallBoard = 6.0f;     // length of one board of the walls
constexpr float kPaintLift = 0.015f;   // paint lies this far above the road
constexpr float kSceneryPatch = 80.0f; // scenery is merged per square patch of this size

// The centre line and the kerbs, as children of the road object. `track` is sampled finely.
void PaintRoad(const TrackGeometry& track, const LevelData& level, GameObject* road);
// A wall's boards along the line at `offset` metres right of it, from `footing` below the road
// to `height` above, facing the road.
std::shared_ptr<Mesh> WallBoards(const TrackGeometry& track, float offset, float footing, float height);
// Trees, buildings and rocks beside the road (kept clear of it), under "Scenery", and the hills.
void BuildScenery(const TrackGeometry& track, const LevelData& level, float groundY);
// The sun, the sky's colours and fog, and the clouds.
void BuildSky(const TrackGeometry& track);

} // namespace RaceScenery
