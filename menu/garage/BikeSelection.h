#pragma once
// Turns a tap on the garage's displayed 3D bike into riding it (an owned bike) or buying it (a
// bike not owned yet). Only the displayed model's collider is ever enabled, so only it reacts.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class BikeSelection : public Component {
public:
    // The object a tap at this screen point (pixels from the bottom left) lands on: the name of
    // the object whose collider the ray from the main camera hits first, or nothing.
    using Picker = std::function<std::optional<std::string>(Vector2 screenPixels)>;

    // scene data; empty: RaycastFromMainCamera
    Picker picker;

    // The physics ray cast from the main camera through the screen point.
    static std::optional<std::string> RaycastFromMainCamera(Vector2 screenPixels);

    // The bike index of a garage model's object name ("Body1 (1)" is bike 0), or -1.
    static int BikeIndexOf(std::string_view modelName);

    // Acts on a tapped model: an owned bike (bike 0 always) starts the race with the bike on
    // display; a bike not owned is bought when the coins suffice. Names outside the garage's
    // table, and taps while the garage is only being browsed, are ignored.
    void BikeSelected(std::string_view bikeObj);

    // Every frame in which the primary pointer goes down over the 3D view (not over a UI
    // element), asks the picker what was hit.
    void Update() override;
};
