#pragma once
// A ray-cast wheel for vehicles. Every physics step it casts a ray from the wheel's centre down its
// suspension, and pushes its rigid body (the nearest Rigidbody in its parents) with the suspension
// spring and damper and with the tyre forces: forward slip from the wheel's spin against the ground
// speed, sideways slip from the lateral speed, each force the friction curve × stiffness × the
// normal load. The wheel's spin follows from motor, brake and tyre torques with the inertia of a
// disc (0.5 × mass × radius²). The wheel rests on the ground at the suspension's target position
// under the share of the body's weight it carries.

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

class PhysicsWorld;
class Rigidbody;

class WheelCollider final : public Component {
public:
    // Data for a subsystem: no update hooks, so the engine's update passes skip it.
    bool isBehaviour() const override { return false; }

    // scene data
    float radius = 0.5f;              // m
    float suspensionDistance = 0.3f;  // m of travel below `center`
    JointSpring suspensionSpring;
    float mass = 20.0f;               // kg of the wheel, for its spin inertia
    float wheelDampingRate = 0.25f;   // N·m·s: torque against the spin per rad/s
    Vector3 center;                   // wheel centre at full compression, object's local frame
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::DefaultSideways();

    // controls, read every physics step
    float motorTorque = 0.0f;  // N·m, positive drives forward
    float brakeTorque = 0.0f;  // N·m, not negative
    float steerAngle = 0.0f;   // degrees about the object's up axis, positive to the right

    // state
    float rpm() const;  // spin, revolutions per minute, positive rolling forward
    bool isGrounded() const { return m_grounded; }
    // The current contact; false (and hit untouched) in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Centre and rotation of the visible wheel: on the ground or fully extended, steered, spun.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The body the wheel pushes, or null (then the wheel does nothing).
    Rigidbody* attachedRigidbody() const;
    // Kept for the engine's interface; this wheel needs no substeps.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The wheel's frame for this step, world space.
    struct Frame {
        Vector3 origin;   // wheel centre at full compression
        Vector3 up;
        Vector3 forward;  // steered
        Vector3 right;    // steered
    };

    // A wheel's physics step between its ray and its pushes: what the spin substeps need and keep.
    // The world runs the substeps of a body's wheels side by side, each wheel's alone and in the
    // same arithmetic, and the pushes after, wheel by wheel as before; the pushes only add to the
    // forces of the step, which nothing between reads.
    struct Step {
        Frame frame;
        float sprungMass = 0.0f;  // kg, the share of the body's mass on this wheel
        float dt = 0.0f;          // s
        float load = 0.0f;        // N, the suspension's push
        Vector3 forwardDir;       // on the ground
        Vector3 sidewaysDir;
        float sidewaysSpeed = 0.0f;   // m/s of the contact point
        float slipBase = 0.0f;        // m/s slip ratios are measured against
        float inertia = 0.0f;         // kg·m²
        float r = 0.0f;               // m
        float h = 0.0f;               // s, one substep
        float noSlipPerNewton = 0.0f;
        float spinUp = 0.0f;          // rad/s the motor adds in a substep
        float spin = 0.0f;            // rad/s
        float groundSpeed = 0.0f;     // m/s the ground point moves along the tyre
        float forwardSlip = 0.0f;
        float forceSum = 0.0f;        // N over the substeps so far
    };

    // One physics step, in this order; sprungMass is the share of the body's mass on this wheel.
    // BeginStep casts the ray; a grounded wheel then takes kSpinSubsteps substeps; EndStep pushes.
    void BeginStep(PhysicsWorld& world, const Rigidbody& body, float sprungMass, float dt, Step& step);
    void Substep(Step& step) const;
    void EndStep(Rigidbody& body, Step& step);
    Frame ComputeFrame() const;
    void CastSuspension(PhysicsWorld& world, const Rigidbody& body, const Frame& frame);
    float SuspensionForce(PhysicsWorld& world, const Rigidbody& body, const Frame& frame, float sprungMass) const;
    void BeginTyre(const Rigidbody& body, Step& step) const;
    void EndTyre(Rigidbody& body, Step& step);
    void SpinFreely(float dt);
    void ApplyBrakeAndDamping(float dt);
    float spinInertia() const;

public:
    // Substeps of the wheel's spin per physics step.
    static constexpr int kSpinSubsteps = 8;

private:
    PhysicsWorld* m_world = nullptr;
    bool m_grounded = false;
    WheelHit m_hit;
    float m_extension = 0.0f;    // current distance of the wheel centre below `center`, m
    float m_angularVelocity = 0.0f;  // rad/s
    float m_spinAngle = 0.0f;    // degrees, for the visible wheel
};
