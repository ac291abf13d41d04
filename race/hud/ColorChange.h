#pragma once
// A colour flasher: the image, text and/or mesh of its object glide to a random colour, a new one
// every 0.2 s.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <random>

class ColorChange : public Component {
public:
    static constexpr float kStepSeconds = 0.2f;

    // scene data
    bool Is_Image = false;
    bool Is_Text = false;
    bool Is_Mesh = false;  // the material of the object's MeshRenderer (a screen beside the track)
    float timeLeft = kStepSeconds;  // seconds to reach targetColor
    Color targetColor = Color::white();

    void Update() override;

private:
    void Paint(Color colour, bool replace, float t);

    std::mt19937 m_random{20240u};
};
