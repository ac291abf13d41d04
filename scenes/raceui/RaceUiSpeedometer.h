#pragma once
// The speed readout of the race's HUD: the bike's speed from the control record, in whole km/h
// on one line, with its shadow.

#include "platform/core/Component.h"

#include <string>

class Text;
class controlHub;

class RaceUiSpeedometer : public Component {
public:
    // scene data
    Text* value = nullptr;
    Text* shadow = nullptr;

    void Start() override;
    void Update() override;

    // The readout for a speed in km/h: whole numbers, a reversing bike reads as its speed.
    static std::string SpeedText(float speedKmh);

private:
    controlHub* m_hub = nullptr;
    std::string m_shown;
};
