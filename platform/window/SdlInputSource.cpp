/*
 * Turns SDL's window events and device readings into an InputState once per frame. OnSdlEvent only
 * queues; Fill pumps the window, replays the queue in arrival order through Impl::Apply, then
 * polls the pad and the accelerometer. Mouse and fingers become touches that share one pool of
 * ids, handed out by FreeTouchId. Losing focus or the pad releases what was held, since the
 * matching up events may not come.
 */
#include "platform/window/SdlInputSource.h"

#include "platform/core/Debug.h"
#include "platform/input/InputState.h"
#include "platform/input/TiltFilter.h"
#include "platform/window/RenderSystem.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must list each of these
// groups in unbroken order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. A key outside the
// table gives nullopt, and Apply ignores it.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
    }
}

// A pad button as the key it holds, and the key it also presses for the menus.
struct PadButtonKeys {
    KeyCode button = KeyCode::None;
    KeyCode menuKey = KeyCode::None;
};

// Apply presses and releases through this table and ClosePad releases through it too, so a key set
// by a button is cleared by the same entry. None marks a half the button lacks, and callers pass
// it on to SetKey as it is.
PadButtonKeys KeysFromPadButton(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return {KeyCode::JoystickButton0, KeyCode::Return};
    case SDL_CONTROLLER_BUTTON_B: return {KeyCode::JoystickButton1, KeyCode::Escape};
    case SDL_CONTROLLER_BUTTON_X: return {KeyCode::JoystickButton2, KeyCode::None};
    case SDL_CONTROLLER_BUTTON_Y: return {KeyCode::JoystickButton3, KeyCode::None};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {KeyCode::JoystickButton4, KeyCode::None};
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {KeyCode::JoystickButton5, KeyCode::None};
    case SDL_CONTROLLER_BUTTON_BACK: return {KeyCode::JoystickButton6, KeyCode::Escape};
    case SDL_CONTROLLER_BUTTON_START: return {KeyCode::JoystickButton7, KeyCode::Escape};
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return {KeyCode::None, KeyCode::UpArrow};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {KeyCode::None, KeyCode::DownArrow};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {KeyCode::None, KeyCode::LeftArrow};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {KeyCode::None, KeyCode::RightArrow};
    default: return {};
    }
}

// A stick or trigger reading of SDL (-32768..32767) as -1..1.
float PadValue(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    // The negative end is one step longer: -32768 / 32767 falls just below -1, which the clamp
    // cuts off.
    return Mathf::Clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
}

// SDL numbers the middle button before the right one, so the numbers are mapped by hand. Apply
// drops the -1 of other buttons.
int MouseButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Window points (origin top left) to drawable pixels (origin bottom left).
Vector2 PixelsFromWindowPoint(Uint32 windowId, int x, int y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int pointsW = 1;
    int pointsH = 1;
    int pixelsW = 1;
    int pixelsH = 1;
    if (window) {
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
    }
    // On a dense display the two sizes differ: with 800x600 points on 1600x1200 pixels the scale
    // is 2, and the point (100, 50) becomes (200, 1200 - 100) = (200, 1100). A zero size falls
    // back to scale 1 instead of dividing by it.
    const float sx = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(pixelsH) - static_cast<float>(y) * sy};
}

} // namespace

// The SDL handles and everything carried from one frame to the next, kept here so that the header
// needs no SDL types.
struct SdlInputSource::Impl {
    RenderSystem* window = nullptr;
    // Events wait here because they arrive without an InputState; Fill applies and clears them.
    std::vector<SDL_Event> pending;
    bool sensorsStarted = false;
    SDL_Sensor* accelerometer = nullptr;
    // Lives across frames because its smoothing builds on the previous step.
    TiltFilter sensorTilt;
    bool controllersStarted = false;
    SDL_GameController* pad = nullptr;
    // SDL's instance id, which button and removal events carry; a device index only serves to open
    // a pad.
    SDL_JoystickID padId = -1;

    // One pad is used at a time. While it is open, further pads are ignored, and so is a second
    // report of the same pad, which SDL may send for one already opened at startup.
    void OpenPad(int deviceIndex)
    {
        if (pad || !SDL_IsGameController(deviceIndex))
            return;
        pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad)
            return;
        padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        const char* name = SDL_GameControllerName(pad);
        Debug::Log(std::string("Game pad connected: ") + (name ? name : "unnamed"));
    }
    // A pad that is gone sends no button-up events, so every key any button could hold is released
    // here, whether it was down or not.
    void ClosePad(InputState& state)
    {
        if (!pad)
            return;
        SDL_GameControllerClose(pad);
        pad = nullptr;
        padId = -1;
        // ReadPad returns early without a pad, so the last reading would otherwise stay, such as a
        // trigger held down.
        state.padAxes.fill(0.0f);
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            const PadButtonKeys keys = KeysFromPadButton(static_cast<Uint8>(b));
            state.SetKey(keys.button, false);
            state.SetKey(keys.menuKey, false);
        }
        Debug::Log("Game pad disconnected");
    }
    void ReadPad(InputState& state);
    // SDL's finger ids to the small touch ids of the input state; an entry lasts from finger down
    // to finger up or loss of focus.
    std::map<SDL_FingerID, int> fingerIds;
    int mouseTouchId = -1;  // the touch the held left button makes, or -1

    // The lowest id not taken by the mouse, a finger that is down, or a touch still listed in the
    // state, so a touch that has ended but is still listed does not share its id with a new one.
    // With the mouse on 0 and a finger on 1 the next is 2.
    int FreeTouchId(const InputState& state) const
    {
        for (int id = 0;; ++id) {
            bool used = id == mouseTouchId || state.FindTouch(id) != nullptr;
            for (const auto& [finger, touchId] : fingerIds)
                used = used || touchId == id;
            if (!used)
                return id;
        }
    }

    void Apply(const SDL_Event& e, InputState& state, int widthPixels, int heightPixels);
    void ReleaseEverything(InputState& state);
};

// Reads the current position instead of following axis events, so each Fill overwrites all four
// axes.
void SdlInputSource::Impl::ReadPad(InputState& state)
{
    if (!pad)
        return;
    // Both filters are used only for their dead zone: they are made anew each frame and Step is
    // never called, so pad values are not smoothed.
    const TiltFilter trigger{kPadTriggerDeadZone, 0.0f};
    const TiltFilter stickTilt{kPadStickDeadZone, 0.0f};
    const float x = stickTilt.DeadZoned(PadValue(pad, SDL_CONTROLLER_AXIS_LEFTX));
    // SDL's stick axis grows downwards; the sign is turned so that pushing up is positive.
    const float y = stickTilt.DeadZoned(-PadValue(pad, SDL_CONTROLLER_AXIS_LEFTY));
    state.padAxes[static_cast<std::size_t>(PadAxis::LeftStickX)] = x;
    state.padAxes[static_cast<std::size_t>(PadAxis::LeftStickY)] = y;
    state.padAxes[static_cast<std::size_t>(PadAxis::LeftTrigger)] =
        trigger.DeadZoned(Mathf::Max(PadValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f));
    state.padAxes[static_cast<std::size_t>(PadAxis::RightTrigger)] =
        trigger.DeadZoned(Mathf::Max(PadValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f));
}

// Once focus is lost, the key-up and button-up events may go to another window, so whatever is
// held would stay down. Touches are cancelled, not ended, so they do not count as a lift at that
// place. The pad's axes need nothing here, as ReadPad writes them later in the same Fill.
void SdlInputSource::Impl::ReleaseEverything(InputState& state)
{
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (state.GetKey(static_cast<KeyCode>(k)))
            state.SetKey(static_cast<KeyCode>(k), false);
    for (int b = 0; b < InputState::kMouseButtonCount; ++b)
        if (state.GetMouseButton(b))
            state.SetMouseButton(b, false);
    if (mouseTouchId >= 0)
        state.CancelTouch(mouseTouchId);
    // With the id forgotten, a late button-up finds no touch to end.
    mouseTouchId = -1;
    for (const auto& [finger, touchId] : fingerIds)
        state.CancelTouch(touchId);
    // Later motion or up events of these fingers are ignored until they go down again.
    fingerIds.clear();
}

void SdlInputSource::Impl::Apply(const SDL_Event& e, InputState& state, int widthPixels, int heightPixels)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Skips the repeats SDL sends while a key is held, which would reach SetKey as further
        // presses.
        if (e.key.repeat == 0)
            if (const auto key = KeyFromSdl(e.key.keysym.sym))
                state.SetKey(*key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // Touches arrive as finger events too; the mouse events SDL makes from them are skipped.
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            state.mousePosition = PixelsFromWindowPoint(e.motion.windowID, e.motion.x, e.motion.y);
            if (mouseTouchId >= 0)
                state.MoveTouch(mouseTouchId, state.mousePosition);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        const int button = MouseButtonFromSdl(e.button.button);
        if (button < 0)
            break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        state.mousePosition = PixelsFromWindowPoint(e.button.windowID, e.button.x, e.button.y);
        state.SetMouseButton(button, down);
        // A second down without an up between keeps the touch already begun, so no touch is left
        // without an owner.
        if (button == 0 && down && mouseTouchId < 0) {
            mouseTouchId = FreeTouchId(state);
            state.BeginTouch(mouseTouchId, state.mousePosition);
        } else if (button == 0 && !down && mouseTouchId >= 0) {
            state.EndTouch(mouseTouchId, state.mousePosition);
            mouseTouchId = -1;
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are shares of the window from its top left, so they are scaled and y is
        // flipped: at 1080x1920, (0.5, 0.25) becomes (540, 1440).
        const Vector2 p{e.tfinger.x * static_cast<float>(widthPixels), (1.0f - e.tfinger.y) * static_cast<float>(heightPixels)};
        const auto it = fingerIds.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (it == fingerIds.end()) {
                const int id = FreeTouchId(state);
                fingerIds[e.tfinger.fingerId] = id;
                state.BeginTouch(id, p);
            }
        } else if (it != fingerIds.end()) {
            if (e.type == SDL_FINGERMOTION) {
                state.MoveTouch(it->second, p);
            } else {
                // The touch is ended before the entry goes, since erasing makes `it` invalid.
                state.EndTouch(it->second, p);
                fingerIds.erase(it);
            }
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index, as OpenPad expects; in the removal event below
        // it is an instance id.
        OpenPad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad && e.cdevice.which == padId)
            ClosePad(state);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (pad && e.cbutton.which == padId) {
            const PadButtonKeys keys = KeysFromPadButton(e.cbutton.button);
            state.SetKey(keys.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            state.SetKey(keys.menuKey, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ReleaseEverything(state);
        break;
    default:
        break;
    }
}

// A subsystem that fails to start only costs its device. The two flags record which ones did
// start, so that the destructor quits just those.
SdlInputSource::SdlInputSource(RenderSystem& window) : m_impl(std::make_unique<Impl>())
{
    m_impl->window = &window;
    window.AddEventListener(this);
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        m_impl->sensorsStarted = true;
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                // The first accelerometer that opens is used; one that fails leaves null and the
                // search goes on.
                m_impl->accelerometer = SDL_SensorOpen(i);
                if (m_impl->accelerometer)
                    break;
            }
    }
    if (!m_impl->accelerometer)
        Debug::Log("No accelerometer: the left and right arrow keys steer.");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        m_impl->controllersStarted = true;
        for (int i = 0; i < SDL_NumJoysticks() && !m_impl->pad; ++i)
            m_impl->OpenPad(i);
    }
}

// Devices are closed while their subsystems still run.
SdlInputSource::~SdlInputSource()
{
    if (m_impl->window)
        m_impl->window->RemoveEventListener(this);
    if (m_impl->accelerometer)
        SDL_SensorClose(m_impl->accelerometer);
    if (m_impl->pad)
        SDL_GameControllerClose(m_impl->pad);
    if (m_impl->controllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_impl->sensorsStarted)
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    // SDL_WasInit(0) gives the mask of running subsystems, so SDL as a whole stops only when no
    // one else uses it.
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

bool SdlInputSource::hasAccelerometer() const
{
    return m_impl->accelerometer != nullptr;
}

void SdlInputSource::OnSdlEvent(const SDL_Event& event)
{
    m_impl->pending.push_back(event);
}

// From here on Fill neither pumps nor updates the screen size, and the destructor does not
// unregister from a window that is gone.
void SdlInputSource::OnWindowDestroyed()
{
    m_impl->window = nullptr;
}

// The order matters: pumping appends to `pending` through OnSdlEvent, so it must finish before the
// loop over it, and the screen size must be current before finger events are scaled by it.
void SdlInputSource::Fill(InputState& state, float unscaledDeltaTime)
{
    Impl& impl = *m_impl;
    if (impl.window) {
        // Whichever subsystem runs first this frame, the events up to now are in.
        impl.window->PumpEvents();
        state.screenWidth = impl.window->width();
        state.screenHeight = impl.window->height();
    }
    for (const SDL_Event& e : impl.pending)
        impl.Apply(e, state, state.screenWidth, state.screenHeight);
    impl.pending.clear();

    impl.ReadPad(state);

    if (impl.accelerometer) {
        // SDL reports m/s^2 with the reaction to gravity (+z up out of a phone lying face up);
        // the engine reports g with gravity itself, (0, 0, -1) for that phone.
        float data[3] = {0.0f, 0.0f, 0.0f};
        if (SDL_SensorGetData(impl.accelerometer, data, 3) == 0) {
            // Lying face up reads (0, 0, 9.80665); times -1/9.80665 that is (0, 0, -1). A failed
            // read leaves the previous value in place.
            state.acceleration = Vector3{data[0], data[1], data[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
            // Only the sideways tilt is filtered; y and z stay raw.
            state.acceleration.x = impl.sensorTilt.Step(state.acceleration.x, unscaledDeltaTime);
        }
        return;
    }
    state.acceleration = {0.0f, 0.0f, -1.0f};
}
