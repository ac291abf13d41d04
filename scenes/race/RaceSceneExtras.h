#pragma once
// The race logic's additions to a race scene, attached once the builder has made the track, the
// bike and the control record.

struct RaceSceneParts;

namespace RaceSceneExtras {

void Attach(RaceSceneParts& parts);

} // namespace RaceSceneExtras
