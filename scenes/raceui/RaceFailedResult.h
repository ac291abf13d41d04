#pragma once
// The result line of the level-failed pop-up, written each time the pop-up appears: the place
// the player held when the bike crashed and the racers in the race.

#include "platform/core/Component.h"

#include <string>

class Text;

class RaceFailedResult : public Component {
public:
    // scene data
    Text* result = nullptr;

    void OnEnable() override;

    // "CRASHED IN 2ND PLACE OF 4", or "CRASHED" before the first ranking.
    static std::string ResultText(int place, int racers);
};
