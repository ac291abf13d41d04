#pragma once
// The templates of the race's two pop-ups, which the persistent object carries and every race
// scene copies under its canvas: the revive offer after a crash and the level-failed pop-up.

#include "platform/core/Prefab.h"

namespace RacePopups {

// A panel with the text "CRASHED!", the offer to watch a video, and the buttons "Btn_Watch"
// and "Btn_Close".
Prefab WatchVideoPopUp();
// A panel with "LEVEL FAILED" and the buttons "Btn_RetryLF", "Btn_HomeLF", "Btn_MGLF",
// "FreeBtnLF" and "ShareBtn_Fail".
Prefab LevelFailedPopUp();

} // namespace RacePopups
