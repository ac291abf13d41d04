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
constexpr float kDressingStretch = 100.0f;  // and the road's paint and boards per stretch of road

// The dashed centre line and the kerbs (on the finely sampled line) and the walls' boards (on
// the walls' own, coarser line, `footing` below the road), merged into one mesh per stretch of
// road under "TrackDressing", so the stretches out of sight are not drawn.
void DressTrack(const TrackGeometry& fine, const TrackGeometry& coarse, const LevelData& level, float footing);
// Trees, buildings and rocks beside the road (kept clear of it), under "Scenery", and the hills.
void BuildScenery(const TrackGeometry& track, const LevelData& level, float groundY);
// The sun, the sky's colours and fog, and the clouds.
void BuildSky(const TrackGeometry& track);

} // namespace RaceScenery
