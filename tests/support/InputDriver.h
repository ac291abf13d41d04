#pragma once
// Scripted input for tests on the headless harness: installs an input system fed by a
// ScriptedInput and an event system (again after each Restart), and drives them. Hold, Release
// and Tilt act from the next frame on; Click, Tap, Drag and Play run the frames they need.

#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string_view>

class Engine;
class EngineHarness;
class EventSystem;
class InputState;
class InputSystem;
class ScriptedInput;

class InputDriver {
public:
    // A script longer than this many frames is taken to be stuck.
    static constexpr int kMaxFrames = 60 * 60;

    explicit InputDriver(EngineHarness& harness);

    static void Install(Engine& engine);

    InputSystem& input() const;
    InputState& state() const;
    EventSystem& events() const;
    ScriptedInput& script() const;

    // Clicks the named button through the event system in one frame; true when it was clicked.
    bool Click(std::string_view buttonName);
    void Hold(KeyCode key);
    void Release(KeyCode key);
    void Tilt(float x);
    // A finger down and, a frame later, up at this screen point (pixels from the bottom left).
    void Tap(float x, float y);
    // A finger down at `from`, moved to `to` over `seconds`, lifted a frame later.
    void Drag(Vector2 from, Vector2 to, float seconds);
    // Plays the actions and runs frames until they are done; false when they did not finish.
    bool Play(const InputScript& actions);

private:
    EngineHarness& m_harness;
};
