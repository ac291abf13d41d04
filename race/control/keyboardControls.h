#pragma once
// The race's input source, one per race scene on "gameScenario": runs the start countdown (three
// lights, 1.5 s apart), reads the keyboard, the tilt and the on-screen buttons' flags into the
// control record every frame, and shows the speed. Every physics step the phone's tilt steers,
// unless the arrow keys or a pad's stick do (KeySteering), which then win; the steering assist
// (SteeringAssist) adds its turn to either.

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Sprite.h"
#include "race/control/KeySteering.h"
#include "race/control/SteeringAssist.h"

#include <vector>

class GameObject;
class Image;
class Text;
class Rigidbody;
class controlHub;
class pro_bike5;

class keyboardControls : public Component {
public:
    // The throttle and brake values of the touch buttons carry this factor.
    static constexpr float kTouchFactor = 1.112f;
    static constexpr float kCountdownStepSeconds = 1.5f;
    static constexpr float kCountdownHideSeconds = 1.0f;
    static constexpr float kTiltSteering = 3.0f;  // Horizontal per g of sideways tilt
    static constexpr float kAssistHeldTilt = 0.05f;  // g: a tilt the steering assist takes as a held key
    // A game pad's buttons beside the on-screen ones (its stick tilts, its triggers throttle and
    // brake through the "Vertical" axis, its Start is the back key that pauses).
    static constexpr KeyCode kPadRearBrake = KeyCode::JoystickButton2;  // X
    static constexpr KeyCode kPadRestart = KeyCode::JoystickButton3;    // Y

    static inline keyboardControls* _inst = nullptr;
    static inline bool isForwardmove = false;  // the forward button is held
    static inline bool isbreak = false;        // the back button is held

    // scene data
    Text* txt_Speedval = nullptr;
    Text* txt_SpeedShadow = nullptr;
    GameObject* SignalLightParent = nullptr;
    std::vector<Image*> signalLIghts;  // the three start lights
    Sprite GreenImg;                   // a light that has turned green
    Text* txt_CountDownTimre = nullptr;

    // state
    float _vertical = 0.0f;  // the touch throttle ramp
    int timeLeft = 3;        // countdown lights still red

    // The arrow keys' and the stick's steering (its tuning is ours to set before the race).
    KeySteering keySteering;
    // The player's steering assist; the scene builder gives it the centre line and the setting.
    SteeringAssist steeringAssist;

    // engine hooks
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Routine Countdown();
    void ShowCountdown();
    void ReadTouch();
    void ReadKeyboard();
    void ReadBothModes();
    void HideCountdown();
    // The phone's tilt, or the keys and stick when they steer, into Horizontal.
    void SteerFromTiltOrKeys();
    KeySteering::Ride ReadRide();

    controlHub* m_hub = nullptr;
    pro_bike5* m_bike = nullptr;
    Rigidbody* m_body = nullptr;
    float m_lastHeading = 0.0f;  // degrees, at the last physics step
    bool m_hasHeading = false;
    bool m_hideScheduled = false;
};
