#pragma once
// A soft dark ellipse on the ground under a moving object (a bike, a rider), the cheap stand-in
// for a cast shadow. Each frame, after the game has moved its object, it looks straight down from
// its centre for the ground (the colliders of its own rigid body left out) and keeps where it
// found it; the scene renderer lays the ellipse there, flat on the ground, pushed away from the
// sun by the centre's height and fainter the higher the object flies. Shadows are drawn while the
// scene's RenderSettings asks for blob shadows. The centre is taken after the game has moved the
// object; the ray is cast when the ground is first asked for (the renderer asks in the same
// frame, before the next physics step), so a run that draws nothing (headless) casts none.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class BlobShadow : public Component {
public:
    // Listed by the world while live, for the renderer.
    const std::type_info* registryKind() const override { return &typeid(BlobShadow); }

    // scene data
    Vector3 centre;               // local to the object: where the shadow is cast from
    Vector2 size{0.8f, 1.8f};     // metres on the ground: across and along the object's forward
    float opacity = 0.55f;        // at the ellipse's middle, on the ground
    float fadeHeight = 3.0f;      // metres above the ground where it has faded out
    float reach = 6.0f;           // metres below the centre that the ground is looked for

    // Where the ground was found this frame; false: nothing below within reach.
    bool grounded() const
    {
        CastIfAsked();
        return m_grounded;
    }
    Vector3 groundPoint() const
    {
        CastIfAsked();
        return m_groundPoint;
    }
    Vector3 groundNormal() const
    {
        CastIfAsked();
        return m_groundNormal;
    }
    // The world position of the centre when the ground was looked for.
    Vector3 castFrom() const { return m_castFrom; }

    // Looks for the ground now.
    void Probe();
    // Takes the centre for this frame; the ground is looked for when first asked.
    void LateUpdate() override;

private:
    void CastIfAsked() const;
    void Cast() const;

    mutable bool m_castPending = false;
    mutable bool m_grounded = false;
    mutable Vector3 m_groundPoint;
    mutable Vector3 m_groundNormal{0.0f, 1.0f, 0.0f};
    Vector3 m_castFrom;
};
