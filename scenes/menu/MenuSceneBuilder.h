#pragma once
// The "MenuScene": the menu's canvas and pages, the loading page, and the long-lived sound
// manager and persistent object (created here the first time, removed again on later visits).

class Scene;

namespace MenuSceneBuilder {

void Build(Scene& scene);

// The sound manager's object with its music, race-music and effects sources and clips.
void CreateSoundManager();
// The persistent object with the race pop-up templates.
void CreatePersistentObject();
// The owner of the player's record for the run, made and loaded at once when there is none yet:
// a menu or race scene opened on its own, without the boot scene, still plays the saved progress.
void EnsureRecordOwner();

} // namespace MenuSceneBuilder
