#pragma once
// A scene's sky, distance fog and shadows. A scene builder puts one on any object of the scene; the
// renderer uses the first enabled one and these defaults when there is none.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class RenderSettings : public Component {
public:
    // Data for the renderer: no update hooks; listed by the world while live.
    bool isBehaviour() const override { return false; }
    const std::type_info* registryKind() const override { return &typeid(RenderSettings); }

    // sky: a gradient over the view's elevation, drawn behind everything
    Color skyTopColor{0.24f, 0.47f, 0.80f, 1.0f};      // straight up
    Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};  // at the horizon
    Color skyGroundColor{0.36f, 0.38f, 0.36f, 1.0f};   // below the horizon

    // fog: surfaces fade linearly to fogColor between the two distances from the camera
    bool fog = true;
    Color fogColor{0.72f, 0.82f, 0.92f, 1.0f};
    float fogStartDistance = 120.0f;  // metres
    float fogEndDistance = 600.0f;    // metres

    // shadows of the moving objects on the ground: none, soft blobs under each BlobShadow, or a
    // shadow map of the casters round the ground ahead of the camera (sharper, and on a software
    // renderer about half as dear again as a whole frame with blobs)
    enum class Shadows { Off, Blob, Map };
    Shadows shadows = Shadows::Blob;
    Color shadowColor{0.04f, 0.05f, 0.08f, 1.0f};  // what the ground darkens towards in shadow

    // The first enabled settings in the running scenes, or null.
    static RenderSettings* active();
};
