#pragma once
// Fills the level-finish page's rows while it is shown: the player's place, the stars written,
// the laps, the race time and the coin balance (thousands set apart) (the coins won and the
// result line are the finish routine's).

#include "platform/core/Component.h"

#include <array>
#include <string>

class Image;
class Text;

class RaceResultPanel : public Component {
public:
    // scene data
    Text* place = nullptr;
    Text* stars = nullptr;                      // "2/3"
    std::array<Image*, 3> starIcons{};          // lit up to the stars won
    Text* laps = nullptr;
    Text* time = nullptr;        // the player's race time
    Text* balance = nullptr;     // in the page's total-coins panel
    Text* balanceTop = nullptr;  // at the top of the page
    int levelLaps = 1;

    // A race time as the page shows it: minutes, seconds and hundredths ("1:05.27").
    static std::string TimeText(float seconds);

    void Update() override;
};
