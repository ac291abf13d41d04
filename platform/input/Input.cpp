/*
 * Answers game code's input queries from the input system that is current at the moment of the
 * call; no input state is kept here. Most queries pass through State(), which falls back to one
 * shared neutral state when no system runs. The axis queries ask the system directly, because axes
 * are looked up by name there and not in the state.
 */
#include "platform/input/Input.h"

#include "platform/core/Debug.h"
#include "platform/input/InputSystem.h"

#include <mutex>
#include <set>
#include <string>

namespace {

// What the queries read when no input system runs: nothing held, a flat phone, the default screen.
const InputState& NeutralState()
{
    static const InputState neutral;
    return neutral;
}

const InputState& State()
{
    if (const InputSystem* input = InputSystem::current())
        return input->state();
    // The flag is static, so the warning comes once per process, even if a system starts and stops
    // again later.
    static std::once_flag warned;
    std::call_once(warned, [] { Debug::LogWarning("Input: no input system is running; all input reads as neutral."); });
    return NeutralState();
}

void ReportUnknownAxis(std::string_view axisName)
{
    // Names stay here for the life of the process, so an unknown axis polled every frame logs one
    // line. std::less<> lets contains() search by string_view without building a string.
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(axisName))
        return;
    reported.emplace(axisName);
    Debug::LogError("Input Axis " + std::string(axisName) + " is not setup.");
}

} // namespace

bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

float Input::GetAxis(std::string_view axisName)
{
    const InputSystem* input = InputSystem::current();
    if (!input) {
        // Called for its one-time warning; the returned state is not needed.
        State();
        return 0.0f;
    }
    if (const InputAxis* axis = input->FindAxis(axisName))
        return axis->value();
    ReportUnknownAxis(axisName);
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName)
{
    const InputSystem* input = InputSystem::current();
    if (!input) {
        State();
        return 0.0f;
    }
    // Raw works from the keys held now, so it needs the state, while value() reads what earlier
    // updates left in the axis.
    if (const InputAxis* axis = input->FindAxis(axisName))
        return axis->Raw(input->state());
    ReportUnknownAxis(axisName);
    return 0.0f;
}

bool Input::GetMouseButton(int button) { return State().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }

Vector3 Input::mousePosition()
{
    const Vector2 p = State().mousePosition;
    return {p.x, p.y, 0.0f};
}

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index)
{
    const auto& touches = State().touches();
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of bounds (" +
                        std::to_string(touches.size()) + " touches).");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches(); }

Vector3 Input::acceleration() { return State().acceleration; }

float Input::GetPadAxis(PadAxis axis) { return State().GetPadAxis(axis); }
