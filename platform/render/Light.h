#pragma once
// The scene's sun: a directional light shining along its transform's forward, plus the ambient
// light that fills the shade. The renderer uses the first enabled one; without any it lights the
// scene from above at a slant with default colours.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Light : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }
    // Listed by the world while live, for the renderer.
    const std::type_info* registryKind() const override { return &typeid(Light); }

    // scene data
    Color color{1.0f, 0.96f, 0.88f, 1.0f};         // the sun's colour
    float intensity = 1.0f;                         // multiplies the colour
    Color ambientColor{0.42f, 0.46f, 0.55f, 1.0f};  // added to every lit surface, facing or not

    // The first enabled light in the running scenes, or null.
    static Light* main();

    // The direction the light travels in, world space, unit length.
    Vector3 direction() const;
};
