/*
 * Rides the bike: each physics step turns the control hub's inputs into wheel torques, a steering
 * angle, a gear and a centre of mass. The CoM transform is the working copy of that centre;
 * methods edit it, and ApplyCenterOfMass passes it to the rigid body. The order in FixedUpdate
 * matters, since speed, wheel contact and weight shift found by one step are read by later ones. A
 * wall hit starts a fall, during which inputs are blanked until AfterFallRespon puts the bike back
 * at the hub's respawn point.
 */
#include "race/bike/pro_bike5.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "race/control/controlHub.h"

#include <string>
#include <utility>

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
// Air resistance: drag = speed / kDragSpeed × airRes; angular drag = speed / kAngularDragSpeed + kAngularDragBase.
constexpr float kDragSpeed = 210.0f;           // m/s
constexpr float kAngularDragSpeed = 20.0f;     // m/s
constexpr float kAngularDragBase = 7.0f;       // 1/s
// Swing-arm pitch from the rear wheel's travel, and the fork's offsets, metres and degrees.
constexpr float kSwingArmDegreesPerMetre = 50.0f;
constexpr float kSwingArmBaseDegrees = -8.0f;
constexpr float kForkDrop = 0.15f;
constexpr float kForkWheelOffset = 0.4f;
// Front braking lifts the centre of mass to at most this height, and moves it this far forward.
constexpr float kBrakingCoMTop = -0.1f;
constexpr float kBrakingCoMForward = 0.05f;
constexpr float kRearBrakeAddon = 0.0025f;
constexpr float kRearBrakeShare = 0.5f;
// A full shift of 1 moves the centre 1 / 12.5 = 0.08 m fore or aft, and 1 / 40 = 0.025 m sideways.
constexpr float kMassShiftZ = 12.5f;   // VerticalMassShift per metre of CoM z
constexpr float kMassShiftX = 40.0f;   // HorizontalMassShift per metre of CoM x
constexpr float kRestartLift = 0.1f;   // m per physics step
constexpr Vector3 kFullRestartPosition{0.0f, 1.0f, -11.0f};

// Euler angles run from 0 to 360, so a small negative tilt shows up near 360.
bool RollLevel(float roll) { return roll < 45.0f || roll > 315.0f; }
bool PitchLevel(float pitch) { return pitch < 5.0f || pitch > 355.0f; }

} // namespace

// ---- start -------------------------------------------------------------------------------------

void pro_bike5::Start()
{
    ctrlHub = GameObject::Find("gameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
    m_body = GetComponent<Rigidbody>();
    if (outsideControls) {
        const int bike = outsideControls->currentbike;
        // The table covers numbers 0 to 9; with any other number EngineTorque keeps the value it
        // was given.
        if (bike >= 0 && bike < 10)
            EngineTorque = kBaseTorque[bike];
        if (bike >= 0 && bike <= 2)
            Debug::Log(" i am in " + std::to_string(static_cast<int>(kBaseTorque[bike])));
    }
    if (m_body && CoM) {
        // Read before the centre of mass moves and written back after, so the body keeps the
        // inertia it was set up with.
        const Vector3 inertia = m_body->inertiaTensor();
        m_body->SetCenterOfMass(CoM->localPosition());
        m_body->SetInertiaTensor(inertia);
        m_body->SetInterpolation(Rigidbody::Interpolation::Interpolate);
    }
    // Both values are scaled in place, so this must run once and after the table lookup above. A
    // brake power of 60 becomes 1800 N·m from here on, for every reader of the field.
    frontBrakePower *= kBrakeFactor;
    EngineTorque *= kTorqueFactor;
}

// ---- the physics step ------------------------------------------------------------------------

void pro_bike5::FixedUpdate()
{
    if (!outsideControls || !m_body || !coll_frontWheel || !coll_rearWheel || !CoM)
        return;
    // The flag is cleared as it is read, so one request gives one respawn. This comes before the
    // input blanking because the respawn ends the fall, and the controls then work in the same
    // step.
    if (std::exchange(m_respawnRequested, false))
        AfterFallRespon();
    // Has to come before anything reads the hub, or a fallen bike would still be driven for a
    // step.
    if (onetimeRespawn)
        IgnoreInputs();
    UpdateEngine();
    ESP = outsideControls->ESPMode;
    ApplyLocalPositionToVisuals(*coll_frontWheel);
    ApplyLocalPositionToVisuals(*coll_rearWheel);
    MoveSuspensionParts();
    ApplyAirResistance();
    MeasureSpeed();
    ApplyThrottleAndBrakes();
    ToggleReverse();
    Steer();
    ShiftWeight();
    Coast();
    CentreWeight();
    // Comes after the throttle, brake and weight steps so that the torques and centre of mass it
    // resets are not overwritten by them.
    if (outsideControls->restartBike)
        Restart(outsideControls->fullRestartBike);
    ApplySidewaysStiffness();
}

void pro_bike5::UpdateEngine()
{
    const auto gear = static_cast<std::size_t>(CurrentGear);
    // A negative gear becomes a huge index in the cast, so it fails the range test too and gives
    // zero revs.
    EngineRPM = gear < GearRatio.size() ? coll_rearWheel->rpm() * GearRatio[gear] : 0.0f;
    // Past the redline the revs read as the maximum, which sends ShiftGears looking for a higher
    // gear.
    if (EngineRPM > EngineRedline)
        EngineRPM = MaxEngineRPM;
    ShiftGears();
}

void pro_bike5::ShiftGears()
{
    const float rpm = coll_rearWheel ? coll_rearWheel->rpm() : 0.0f;
    const float engineRpm = EngineRPM;
    const int gears = static_cast<int>(GearRatio.size());
    if (engineRpm >= MaxEngineRPM) {
        AppropriateGear = CurrentGear;
        // Takes the first gear that brings the revs under the maximum. With ratios 24, 16, 12 and
        // a limit of 9000, a wheel at 380 rpm gives 9120 in the first and 6080 in the second, so
        // index 1 is chosen.
        for (int i = 0; i < gears; ++i) {
            if (rpm * GearRatio[static_cast<std::size_t>(i)] < MaxEngineRPM) {
                AppropriateGear = i;
                break;
            }
        }
        CurrentGear = AppropriateGear;
    }
    if (engineRpm <= MinEngineRPM) {
        AppropriateGear = CurrentGear;
        // Searches from the top for the highest gear still above the minimum revs. With the ratios
        // 24, 16, 12, 9.5, 8, 7 and a minimum of 3000, a wheel at 180 rpm gives 2880 at ratio 16
        // and 4320 at 24, so it drops to index 0. At standstill no gear passes and the current one
        // stays.
        for (int j = gears - 1; j >= 0; --j) {
            if (rpm * GearRatio[static_cast<std::size_t>(j)] > MinEngineRPM) {
                AppropriateGear = j;
                break;
            }
        }
        CurrentGear = AppropriateGear;
    }
}

void pro_bike5::ApplyLocalPositionToVisuals(WheelCollider& collider)
{
    Transform* t = collider.transform();
    if (t->childCount() == 0)
        return;
    Transform* visual = t->GetChild(0);
    const bool front = &collider == coll_frontWheel;
    wheelCCenter = t->TransformPoint(collider.center);
    const Vector3 up = t->up();
    RaycastHit hit;
    // The ray runs from the wheel's centre down the wheel's own up axis, as far as the tyre can
    // reach at full travel. A hit puts the drawn wheel one radius above the ground; a miss hangs
    // it at the end of its travel. The front wheel's result also decides whether braking or
    // coasting applies later in the step.
    if (Physics::Raycast(wheelCCenter, -up, hit, collider.suspensionDistance + collider.radius)) {
        visual->SetPosition(hit.point + up * collider.radius);
        if (front)
            isFrontWheelInAir = false;
        if (hit.collider && hit.collider->CompareTag("MeshCrash"))
            hit.collider->gameObject()->SendMessage("CrashCheck");
    } else {
        visual->SetPosition(wheelCCenter - up * collider.suspensionDistance);
        if (front)
            isFrontWheelInAir = true;
    }
    const Vector3 angles = visual->localEulerAngles();
    visual->SetLocalEulerAngles({angles.x, collider.steerAngle - angles.z, angles.z});
    // Revolutions per minute to degrees for this step: 60 rpm over 0.02 s turns the wheel 7.2
    // degrees.
    visual->Rotate(Vector3{collider.rpm() / 60.0f * 360.0f * Time::deltaTime(), 0.0f, 0.0f});
}

void pro_bike5::MoveSuspensionParts()
{
    // Uses the drawn wheel's height, so it must follow the placing of the wheels. A rear wheel at
    // 0.05 m gives 0.05 × 50 - 8 = -5.5 degrees.
    if (rearPendulumn && meshRearWheel) {
        const Vector3 own = rearPendulumn->eulerAngles();
        rearPendulumn->SetEulerAngles(
            {meshRearWheel->localPosition().y * kSwingArmDegreesPerMetre + kSwingArmBaseDegrees, own.y, own.z});
    }
    if (suspensionFront_down && meshFrontWheel) {
        Vector3 fork = suspensionFront_down->localPosition();
        fork.y = meshFrontWheel->localPosition().y - kForkDrop;
        suspensionFront_down->SetLocalPosition(fork);
        Vector3 wheel = meshFrontWheel->localPosition();
        // The wheel slides along z as the fork moves. At a wheel height of -0.25 the fork sits at
        // -0.4 and the shift is zero; at -0.2 the wheel goes back 0.05 m.
        wheel.z -= fork.y + kForkWheelOffset;
        meshFrontWheel->SetLocalPosition(wheel);
    }
}

void pro_bike5::ApplyAirResistance()
{
    const float speed = m_body->velocity().magnitude();
    // Drag that grows with speed makes the slowing grow with its square. At 42 m/s and airRes 1.5
    // the drag is 0.3, and the angular drag is 42 / 20 + 7 = 9.1.
    m_body->SetDrag(speed / kDragSpeed * airRes);
    m_body->SetAngularDrag(speed / kAngularDragSpeed + kAngularDragBase);
}

void pro_bike5::MeasureSpeed()
{
    // Rounding to a tenth of a km/h makes a nearly still bike read exactly 0, which ToggleReverse
    // tests for.
    bikeSpeed = Mathf::Round(m_body->velocity().magnitude() * kMetresPerSecondToKmh * 10.0f) * 0.1f;
    outsideControls->speedval = bikeSpeed;
}

void pro_bike5::ApplyThrottleAndBrakes()
{
    controlHub& hub = *outsideControls;
    const float vertical = hub.Vertical;
    if (vertical > 0.0f && !isReverseOn) {
        coll_frontWheel->brakeTorque = 0.0f;
        coll_rearWheel->motorTorque = EngineTorque * vertical;
        SetCenterOfMass({CoM->localPosition().x, normalCoM, tmpMassShift});
    } else if (vertical > 0.0f && isReverseOn) {
        // The speed term weakens the backward push as the bike gains speed. With EngineTorque 860
        // and full throttle it is -86 + 50 × speed, which reaches zero at 1.72 km/h.
        coll_rearWheel->motorTorque = EngineTorque * vertical / -10.0f + bikeSpeed * 50.0f;
        SetCenterOfMass({CoM->localPosition().x, normalCoM, tmpMassShift});
    } else if (vertical < 0.0f && !isFrontWheelInAir) {
        coll_frontWheel->brakeTorque = frontBrakePower * -vertical;
        coll_rearWheel->motorTorque = 0.0f;
        // With ESP on the centre of mass stays where it was. Without it, braking on the move
        // raises the centre and brings it forward, so the weight pitches onto the front wheel.
        if (!ESP) {
            Vector3 com = CoM->localPosition();
            if (bikeSpeed > 1.0f) {
                if (hub.rearBrakeOn)
                    rearBrakeAddon = kRearBrakeAddon;
                // With a brake power of 1800 the first term is 0.009, so the height ends up held
                // at kBrakingCoMTop below.
                com = {com.x, frontBrakePower / 200000.0f + tmpMassShift / 50.0f - rearBrakeAddon, kBrakingCoMForward};
            } else {
                // Almost stopped, the normal height returns, provided the bike stands near level.
                const Vector3 angles = transform()->localEulerAngles();
                if (RollLevel(angles.z) && PitchLevel(angles.x))
                    com.y = normalCoM;
            }
            if (com.y >= kBrakingCoMTop)
                com.y = kBrakingCoMTop;
            const float forwardLimit = m_body->mass() / 1100.0f + 0.2f;
            if (com.z >= forwardLimit)
                com.z = forwardLimit;
            CoM->SetLocalPosition(com);
        }
        ApplyCenterOfMass();
    }

    if (hub.rearBrakeOn) {
        coll_rearWheel->brakeTorque = frontBrakePower * kRearBrakeShare;
        const float pitch = transform()->localEulerAngles().x;
        // This range means the nose is up by more than 10 degrees; the centre then goes back to
        // the rider's own weight shift.
        if (pitch > 180.0f && pitch < 350.0f) {
            Vector3 com = CoM->localPosition();
            com.z = tmpMassShift;
            CoM->SetLocalPosition(com);
        }
        // The loss builds step by step to a cap, and both shrink with speed. At 60 km/h it grows
        // by 0.019 a step up to 0.7; once the brake is released it fades by 0.05 a step, gone in
        // 14.
        m_gripLoss = Mathf::Min(m_gripLoss + 0.025f - bikeSpeed / 10000.0f, 0.9f - bikeSpeed / 300.0f);
    } else {
        coll_rearWheel->brakeTorque = 0.0f;
        m_gripLoss = Mathf::Max(m_gripLoss - 0.05f, 0.0f);
    }
}

void pro_bike5::ToggleReverse()
{
    controlHub& hub = *outsideControls;
    // A request made while moving stays set in the hub and takes effect once the bike has stopped.
    if (hub.reverse && bikeSpeed == 0.0f) {
        hub.reverse = false;
        isReverseOn = !isReverseOn;
    }
}

void pro_bike5::Steer()
{
    controlHub& hub = *outsideControls;
    // Read from the speed measured earlier in this step, then clamped so that no curve can take
    // the limit outside the allowed range.
    tempMaxWheelAngle = Mathf::Clamp(wheelbarRestrictCurve.Evaluate(bikeSpeed), kMinSteerLimit, kMaxSteerLimit);
    if (hub.Horizontal != 0.0f) {
        coll_frontWheel->steerAngle = Mathf::Clamp(tempMaxWheelAngle * hub.Horizontal, -kMaxSteer, kMaxSteer);
        hub.angle = tempMaxWheelAngle;
        if (steeringWheel) {
            const Quaternion wheel = coll_frontWheel->transform()->rotation();
            steeringWheel->SetRotation(wheel * Quaternion::Euler(0.0f, coll_frontWheel->steerAngle, wheel.z));
        }
    } else {
        coll_frontWheel->steerAngle = 0.0f;
    }
}

void pro_bike5::ShiftWeight()
{
    controlHub& hub = *outsideControls;
    if (hub.VerticalMassShift > 0.0f || hub.VerticalMassShift < 0.0f) {
        // Kept in a field because the throttle and brake code, which runs earlier in the step,
        // uses it on the next one.
        tmpMassShift = hub.VerticalMassShift / kMassShiftZ;
        const Vector3 com = CoM->localPosition();
        SetCenterOfMass({com.x, com.y, tmpMassShift});
    }
    if (hub.HorizontalMassShift < 0.0f || hub.HorizontalMassShift > 0.0f) {
        const Vector3 com = CoM->localPosition();
        SetCenterOfMass({hub.HorizontalMassShift / kMassShiftX, com.y, com.z});
    }
}

void pro_bike5::Coast()
{
    controlHub& hub = *outsideControls;
    // The second case is front braking with the front wheel in the air, which
    // ApplyThrottleAndBrakes leaves alone. Without clearing the torques here, those of an earlier
    // step would go on acting.
    if ((hub.Vertical == 0.0f && !hub.rearBrakeOn) || (hub.Vertical < 0.0f && isFrontWheelInAir)) {
        Vector3 com = CoM->localPosition();
        com.y = normalCoM;
        com.z = tmpMassShift;
        CoM->SetLocalPosition(com);
        ZeroTorques();
        ApplyCenterOfMass();
    }
}

void pro_bike5::CentreWeight()
{
    controlHub& hub = *outsideControls;
    // Changes the CoM transform alone; the body takes the centred value at the next
    // ApplyCenterOfMass. Clearing tmpMassShift stops the next step's throttle from bringing back
    // the old shift.
    if (hub.VerticalMassShift == 0.0f) {
        Vector3 com = CoM->localPosition();
        com.z = 0.0f;
        CoM->SetLocalPosition(com);
        tmpMassShift = 0.0f;
    }
    if (hub.HorizontalMassShift == 0.0f) {
        Vector3 com = CoM->localPosition();
        com.x = 0.0f;
        CoM->SetLocalPosition(com);
    }
}

void pro_bike5::Restart(bool full)
{
    if (full) {
        m_body->SetPosition(kFullRestartPosition);
        m_body->SetRotation(Quaternion::identity());
    }
    // Runs in each physics step while the restart is held, so the bike rises as it is held: ten
    // steps lift it about 1 m.
    m_body->SetPosition(m_body->position() + Vector3{0.0f, kRestartLift, 0.0f});
    // Keeps the heading and drops pitch and roll, so the bike comes back upright.
    m_body->SetRotation(Quaternion::Euler(0.0f, transform()->localEulerAngles().y, 0.0f));
    m_body->SetVelocity(Vector3::zero());
    m_body->SetAngularVelocity(Vector3::zero());
    CoM->SetLocalPosition({0.0f, normalCoM, 0.0f});
    ZeroTorques();
    ApplyCenterOfMass();
}

void pro_bike5::ResetBike()
{
    Debug::Log("Reset Bike Called");
    // Restart uses all four without checking them, and this call doesn't come through the test in
    // FixedUpdate.
    if (m_body && CoM && coll_frontWheel && coll_rearWheel)
        Restart(false);
}

void pro_bike5::IgnoreInputs()
{
    // The rider is off the bike: whatever the keys, buttons, tilt or pad say, nothing drives it.
    controlHub& hub = *outsideControls;
    // Written into the shared hub rather than a local copy, so the other components that read it
    // see the idle controls as well.
    hub.Vertical = 0.0f;
    hub.Horizontal = 0.0f;
    hub.VerticalMassShift = 0.0f;
    hub.HorizontalMassShift = 0.0f;
    hub.rearBrakeOn = false;
    // Dropping restart requests keeps Restart from standing the bike up while the fall is still
    // open.
    hub.restartBike = false;
    hub.fullRestartBike = false;
    hub.reverse = false;
}

// ---- centre of mass, torques, grip -----------------------------------------------------------

void pro_bike5::SetCenterOfMass(Vector3 local)
{
    // The transform goes first, because ApplyCenterOfMass copies from it.
    CoM->SetLocalPosition(local);
    ApplyCenterOfMass();
}

void pro_bike5::ApplyCenterOfMass()
{
    // The local position is handed over as it is, so CoM has to be a direct child of the body's
    // object.
    m_body->SetCenterOfMass(CoM->localPosition());
}

void pro_bike5::ZeroTorques()
{
    coll_frontWheel->motorTorque = 0.0f;
    coll_frontWheel->brakeTorque = 0.0f;
    coll_rearWheel->motorTorque = 0.0f;
    coll_rearWheel->brakeTorque = 0.0f;
}

void pro_bike5::ApplySidewaysStiffness()
{
    // The rear tyre loses grip under the rear brake; the front one only recovers with it.
    const float stiffness = 1.0f - m_gripLoss;
    // A grip loss of 0.7 leaves 0.3, below the 0.5 at which bike_sound starts the rear skid.
    coll_rearWheel->sidewaysFriction.stiffness = stiffness;
    if (!outsideControls->rearBrakeOn)
        coll_frontWheel->sidewaysFriction.stiffness = stiffness;
}

// ---- fall and respawn ------------------------------------------------------------------------

void pro_bike5::OnTriggerEnter(Collider& other)
{
    HitWall(other);
}

void pro_bike5::OnCollisionEnter(Collider& other)
{
    HitWall(other);
}

void pro_bike5::HitWall(Collider& other)
{
    // One fall at a time: further wall contacts are ignored until the respawn clears
    // onetimeRespawn, so the hub's OnHurt runs once per fall.
    if (onetimeRespawn || !outsideControls || !other.CompareTag("wall"))
        return;
    controlHub& hub = *outsideControls;
    hub.ismobilecontrolsEnable = false;
    onetimeRespawn = true;
    hub.OnHurt();
    if (objRidAnim)
        objRidAnim->SetActive(false);
    if (objfallAnim) {
        objfallAnim->SetActive(true);
        // Detached with its world pose kept, so the fallen rider stays where it came off when the
        // bike is moved away. WallCollidToRest attaches it again.
        objfallAnim->transform()->SetParent(nullptr, true);
    }
    hub.watchvedioRespornv = true;
    hub.watchvedoResornCallback = false;
    hub.ShowVideoWatchPopUp();
}

void pro_bike5::OnMessage(std::string_view name, std::string_view /*argument*/)
{
    if (name == "AfterFallRespon")
        RequestRespawn();
}

void pro_bike5::RequestRespawn()
{
    // Inside a physics step the body can be moved at once; at other times the pop-up closes now
    // and the move is left to FixedUpdate.
    if (Engine::Current().time().inFixedTimeStep) {
        AfterFallRespon();
        return;
    }
    // The revive offer goes at once: while it is up it holds the race, and the respawn waits for
    // the bike's next physics step.
    if (outsideControls)
        if (GameObject* popup = outsideControls->watchVideoPopUp.Get())
            popup->SetActive(false);
    m_respawnRequested = true;
}

void pro_bike5::AfterFallRespon()
{
    if (!outsideControls || !m_body)
        return;
    controlHub& hub = *outsideControls;
    // The race manager's copy of the revive pop-up is the one the control record holds.
    if (GameObject* popup = hub.watchVideoPopUp.Get())
        popup->SetActive(false);
    hub.watchvedioRespornv = false;
    hub.watchvedoResornCallback = false;

    m_body->SetPosition(hub.ResponingPositin);
    Transform* target = hub.responTolookAt.Get();
    Debug::Log("respwan::::" + (target ? target->gameObject()->name : std::string()));
    // The transform is turned to the target and its rotation copied to the body, so both agree on
    // the heading. Without a target the bike keeps the heading it had.
    if (target) {
        transform()->LookAt(*target);
        m_body->SetRotation(transform()->rotation());
    }
    // Levels the bike, so it must follow the turn above: it keeps the transform's yaw and drops
    // any pitch that looking at the target brought in.
    WallCollidToRest();
    // From here wall hits count again and FixedUpdate stops blanking the inputs.
    onetimeRespawn = false;
    hub.ismobilecontrolsEnable = true;
    hub.OnRespawn();
}

void pro_bike5::WallCollidToRest()
{
    if (!m_body || !CoM)
        return;
    m_body->SetRotation(Quaternion::Euler(0.0f, transform()->localEulerAngles().y, 0.0f));
    m_body->SetVelocity(Vector3::zero());
    m_body->SetAngularVelocity(Vector3::zero());
    CoM->SetLocalPosition({0.0f, normalCoM, 0.0f});
    // The wheels are optional here, since AfterFallRespon checks just the hub and the body.
    if (coll_frontWheel && coll_rearWheel)
        ZeroTorques();
    ApplyCenterOfMass();
    if (objRidAnim)
        objRidAnim->SetActive(true);
    // Hides the fallen rider, ties it back to its parent and moves it to its rest place, ready for
    // the next fall.
    if (objfallAnim) {
        objfallAnim->SetActive(false);
        objfallAnim->transform()->SetParent(setPrnt_obj, true);
        if (position_restDed)
            objfallAnim->transform()->SetPosition(position_restDed->position());
    }
}
