#pragma once
// One star of the rate pop-up. The star's object name is its place as decimal text, "0" for the
// first star to "4" for the fifth; choosing it tells the rate pop-up that many stars plus one.

#include "platform/core/Component.h"

#include <string>

class Button;

class OnClickRate : public Component {
public:
    // scene data: the star's button
    Button* button = nullptr;

    // The star's place from its object name; -1 when the name is not a place 0 to 4.
    static int PlaceOf(const std::string& objectName);

    // engine hooks
    void Start() override;

private:
    void Chosen();
};
