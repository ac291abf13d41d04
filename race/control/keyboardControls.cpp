/*
 * Turns the start countdown, the keys, the pad, the touch flags and the phone's tilt into the
 * fields of the shared controlHub. Countdown lowers timeLeft on a timer, while Update shows the
 * lights, starts the race and writes throttle, brakes and mass shifts. Update writes the vertical
 * axis first, so the touch or keyboard reader that follows can override it. In touch mode
 * FixedUpdate does the steering: ReadRide measures the bike, the assist works from that, and its
 * turn goes into the key steering.
 */
#include "race/control/keyboardControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/bike/pro_bike5.h"
#include "race/control/BikeControls_v.h"
#include "race/control/controlHub.h"

#include <charconv>
#include <string>

namespace {

// A float as the engine writes it by default: the shortest text that reads back the same.
std::string DefaultFloatText(float value)
{
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the returned end: 30.0f
    // gives "30" and 12.5f gives "12.5".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

void keyboardControls::Start()
{
    _inst = this;
    m_hub = controlHub::Find();
    if (GameObject* you = GameObject::Find("YOU")) {
        m_bike = you->GetComponent<pro_bike5>();
        m_body = you->GetComponent<Rigidbody>();
    }
    StartCoroutine(Countdown());
    Time::SetTimeScale(1.0f);
}

Routine keyboardControls::Countdown()
{
    co_await WaitForSeconds{kCountdownStepSeconds};
    for (;;) {
        timeLeft = Mathf::Max(timeLeft - 1, 0);
        co_await WaitForSeconds{kCountdownStepSeconds};
    }
}

void keyboardControls::Update()
{
    ShowCountdown();
    if (!m_hub)
        return;
    const std::string speed = DefaultFloatText(m_hub->speedval);
    if (txt_Speedval)
        txt_Speedval->text = speed;
    if (txt_SpeedShadow)
        txt_SpeedShadow->text = speed;

    if (!Input::GetKey(KeyCode::Alpha2)) {
        // The keys' throttle waits for the start lights, as the GAS button's does; braking does not.
        const float axis = m_hub->startRace ? Input::GetAxis("Vertical") : Mathf::Min(Input::GetAxis("Vertical"), 0.0f);
        // Forward values are divided by 1.112 and negative ones multiplied back: an axis of 1
        // gives about 0.9, while -1 stays about -1.
        m_hub->Vertical = axis / kTouchFactor;
        if (axis < 0.0f)
            m_hub->Vertical *= kTouchFactor;
    }
    if (m_hub->ismobilecontrolsEnable)
        ReadTouch();
    else
        ReadKeyboard();
    ReadBothModes();
}

void keyboardControls::ShowCountdown()
{
    // Countdown goes on lowering timeLeft to 0, so the clamp keeps the index below valid. Starting
    // from 3, lights 2, 1 and 0 turn green at about 0, 1.5 and 3 s, and the race starts with the
    // last.
    timeLeft = Mathf::Clamp(timeLeft, 1, 3);
    const auto light = static_cast<std::size_t>(timeLeft - 1);
    if (light < signalLIghts.size() && signalLIghts[light])
        signalLIghts[light]->sprite = GreenImg;
    if (timeLeft > 1)
        return;
    // Every later frame gets here too, so the flag keeps the hide to one call, as startRace does
    // for the event below.
    if (!m_hideScheduled) {
        m_hideScheduled = true;
        Invoke([this] { HideCountdown(); }, kCountdownHideSeconds);
    }
    if (m_hub && !m_hub->startRace) {
        m_hub->startRace = true;
        controlHub::StartRaceEvent.Invoke();
    }
}

void keyboardControls::HideCountdown()
{
    if (txt_CountDownTimre)
        txt_CountDownTimre->gameObject()->SetActive(false);
    if (SignalLightParent)
        SignalLightParent->SetActive(false);
}

void keyboardControls::ReadTouch()
{
    controlHub& hub = *m_hub;
    // The ramp gains 0.01 a frame, so from 0 it needs about 80 frames to reach 0.8, which gives
    // 0.8 * 1.112, about 0.89. Once the race has started, forward wins over the back button.
    if (isForwardmove && hub.startRace) {
        _vertical = Mathf::Min(_vertical + 0.01f, 0.8f);
        hub.Vertical = _vertical * kTouchFactor;
        hub.VerticalMassShift = Mathf::Min(hub.VerticalMassShift + 0.1f, 1.0f);
    } else if (isbreak) {
        // Lowered by 2 and held at -2 whenever it falls below -1: always -2.
        _vertical -= 2.0f;
        if (_vertical < -1.0f)
            _vertical = -2.0f;
        hub.Vertical = _vertical * kTouchFactor;
    } else {
        // Only the ramp restarts here; hub.Vertical keeps the axis value Update has just written,
        // so the pad's triggers still work in touch mode.
        _vertical = 0.0f;
    }
    const bool rearBrake = BikeControls_v::isFrntBreak || Input::GetKey(kPadRearBrake);
    if (rearBrake) {
        hub.rearBrakeOn = true;
        hub.VerticalMassShift = Mathf::Max(hub.VerticalMassShift - 0.1f, -1.0f);
    } else {
        hub.rearBrakeOn = false;
    }
    // With forward and the rear brake held together, the steps of +0.1 and -0.1 above offset each
    // other instead.
    if (!isForwardmove && !rearBrake)
        hub.VerticalMassShift = 0.0f;
}

void keyboardControls::ReadKeyboard()
{
    controlHub& hub = *m_hub;
    hub.Horizontal = Input::GetAxis("Horizontal");
    if (Input::GetKey(KeyCode::Alpha2) && hub.startRace)
        hub.Vertical = 1.0f;
    const bool fore = Input::GetKey(KeyCode::F);
    const bool aft = Input::GetKey(KeyCode::V);
    if (fore)
        hub.VerticalMassShift = Mathf::Min(hub.VerticalMassShift + 0.1f, 1.0f);
    if (aft)
        hub.VerticalMassShift = Mathf::Max(hub.VerticalMassShift - 0.1f, -1.0f);
    if (!fore && !aft)
        hub.VerticalMassShift = 0.0f;
    hub.rearBrakeOn = Input::GetKey(KeyCode::X) || Input::GetKey(kPadRearBrake);
}

void keyboardControls::ReadBothModes()
{
    controlHub& hub = *m_hub;
    if (Input::GetKey(KeyCode::E))
        hub.HorizontalMassShift = Mathf::Min(hub.HorizontalMassShift + 0.1f, 1.0f);
    if (Input::GetKey(KeyCode::Q))
        hub.HorizontalMassShift = Mathf::Max(hub.HorizontalMassShift - 0.1f, -1.0f);
    if (Input::GetKeyDown(KeyCode::Z))
        hub.ESPMode = !hub.ESPMode;
    hub.restartBike = BikeControls_v::is_restart || Input::GetKey(kPadRestart);
    hub.fullRestartBike = Input::GetKey(KeyCode::RightShift);
    hub.reverse = Input::GetKeyDown(KeyCode::C);
}

void keyboardControls::FixedUpdate()
{
    if (m_hub && m_hub->ismobilecontrolsEnable)
        SteerFromTiltOrKeys();
    else
        keySteering.Reset();
}

void keyboardControls::SteerFromTiltOrKeys()
{
    const float tilt = Input::acceleration().x * kTiltSteering;
    // Written first, so the tilt still steers without a bike or body, and stays in force when no
    // branch at the end replaces it.
    m_hub->Horizontal = tilt;
    KeySteering::Ride ride = ReadRide();
    if (!m_bike || !m_body)
        return;
    const int keys = (Input::GetKey(KeyCode::RightArrow) ? 1 : 0) - (Input::GetKey(KeyCode::LeftArrow) ? 1 : 0);
    const float stick = Input::GetPadAxis(PadAxis::LeftStickX);

    // What the player asks for, as a turn rate: the keys' (from their last step), else the tilt's
    // turn without slip.
    SteeringAssist::Ride assist;
    assist.position = m_body->position();
    assist.forward = m_body->rotation() * Vector3::forward();
    assist.speed = ride.speed;
    assist.fullYawRate = keySteering.FullYawRate(ride);
    // A phone tilted past the assist's threshold counts as a held key.
    assist.keyHeld = keys != 0 || stick != 0.0f || Mathf::Abs(Input::acceleration().x) >= kAssistHeldTilt;
    // The tilt as a steering angle in degrees. Without slip the turn rate is speed * tan(angle) /
    // wheel base: 10 m/s at 10 degrees on a 1.4 m wheel base gives about 1.26 rad/s, or 72 degrees
    // per second.
    const float handlebar = Mathf::Clamp(tilt * ride.steerLimit, -pro_bike5::kMaxSteer, pro_bike5::kMaxSteer);
    assist.playerYawRate = assist.keyHeld || keySteering.demand() != 0.0f
                               ? keySteering.demand() * assist.fullYawRate
                               : ride.speed * Mathf::Tan(handlebar * Mathf::Deg2Rad) / ride.wheelBase * Mathf::Rad2Deg;
    // Has to be set before Step and the Horizontal conversions below, which take the assist's turn
    // from ride.
    ride.assistYawRate = steeringAssist.YawRate(assist);

    float horizontal = 0.0f;
    // Keys or stick replace the tilt when Step reports that they steer. Otherwise the assist's
    // turn is added to the tilt; in the last branch its angle becomes a share of the steering
    // limit, so 6 degrees at a limit of 24 adds 0.25.
    if (keySteering.Step(keys, stick, ride, Time::fixedDeltaTime(), horizontal))
        m_hub->Horizontal = horizontal;
    else if (ride.assistYawRate != 0.0f && Mathf::Abs(Input::acceleration().x) < kAssistHeldTilt)
        m_hub->Horizontal = tilt + keySteering.HorizontalFor(ride, ride.assistYawRate);  // the assist alone
    else if (ride.assistYawRate != 0.0f)
        m_hub->Horizontal = tilt + KeySteering::NoSlipDegrees(ride, ride.assistYawRate) / ride.steerLimit;
}

KeySteering::Ride keyboardControls::ReadRide()
{
    KeySteering::Ride ride;
    if (!m_bike || !m_body)
        return ride;
    const Vector3 forward = m_body->rotation() * Vector3::forward();
    const float heading = Mathf::Atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    const float dt = Time::fixedDeltaTime();
    // DeltaAngle takes the short way round: from 179 to -179 degrees is 2, which over 0.02 s is
    // 100 degrees per second. The first call has no earlier heading and gives 0. Call this once
    // per physics step, since a second call would compare the heading with itself.
    ride.yawRate = m_hasHeading && dt > 0.0f ? Mathf::DeltaAngle(m_lastHeading, heading) / dt : 0.0f;
    m_lastHeading = heading;
    m_hasHeading = true;
    ride.speed = Vector3::Dot(m_body->velocity(), forward);
    // The limit the bike will clamp to this step, from the speed as it measures it.
    const float kmh = Mathf::Abs(ride.speed) * 3.6f;
    ride.steerLimit = Mathf::Clamp(m_bike->wheelbarRestrictCurve.Evaluate(kmh), pro_bike5::kMinSteerLimit, pro_bike5::kMaxSteerLimit);
    if (m_bike->coll_frontWheel && m_bike->coll_rearWheel)
        ride.wheelBase = Vector3::Distance(m_bike->coll_frontWheel->transform()->position(),
                                           m_bike->coll_rearWheel->transform()->position());
    return ride;
}

void keyboardControls::OnDestroy()
{
    if (_inst == this) {
        _inst = nullptr;
        // The button flags are static and outlive the component, so one still held at the end
        // would carry into the next race. An instance that has already been replaced leaves them
        // alone.
        isForwardmove = false;
        isbreak = false;
    }
}
