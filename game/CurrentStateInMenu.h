#pragma once
// Where the garage was opened from, or how the player came back from a race: the menu's entry
// state, kept class-wide across scene loads. The race sets it when the player leaves for the menu;
// the menu reads it as MenuManagermy::FromToBikeSelectionis.

#include <cstdint>

enum class CurrentStateInMenu : std::int32_t {
    None = 0,                      // no pending garage entry
    HomeToBikeSelection = 1,       // garage opened from the home page for browsing
    ModesToBikeSelection = 2,      // garage opened from the mode page for browsing
    LevesToBikeSelection = 3,      // garage opened from the level list for browsing
    MapsToBikeSelection = 4,       // garage opened from the map page for browsing
    quickraceToBikeSelection = 5,  // garage opened to start a quick race
    freerideToBikeSelection = 6,   // garage opened to start a free ride
    lvlfinistoquickrace = 7,       // left a quick race or free ride result with "next"
    lvlFinishtoNext = 8,           // left a career result with "next"
};

struct MenuEntryState {
    static inline CurrentStateInMenu value = CurrentStateInMenu::None;
};
