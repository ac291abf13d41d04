/*
 * Attach adds nothing to the race scene and ignores its argument.
 */
#include "scenes/RaceSceneExtras.h"

#include "scenes/RaceSceneParts.h"

void RaceSceneExtras::Attach(RaceSceneParts& /*parts*/) {}
