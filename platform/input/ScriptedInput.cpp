/*
 * Plays a list of input actions into the input state, frame by frame. Fill first lets Continue
 * advance a tap, drag or wait left over from an earlier frame; only when that no longer blocks
 * does it hand further actions to Start, until one of them ends the frame. The position in the
 * list and the state of the running action are kept between frames, so a new action never starts
 * while another runs. Screenshot and size requests are held here until the Take methods collect
 * them.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Application.h"
#include "platform/input/InputState.h"

#include <csignal>
#include <utility>

namespace {

// Real frame time accumulates in float; a wait or a drag this close to its end counts as done.
constexpr float kTimeToleranceSeconds = 1e-4f;

} // namespace

ScriptedInput::ScriptedInput(InputScript script) : m_script(std::move(script)) {}

void ScriptedInput::Append(const InputScript& script)
{
    for (const InputScript::Action& action : script.actions())
        m_script.Add(action);
}

void ScriptedInput::Append(InputScript::Action action)
{
    m_script.Add(std::move(action));
}

std::vector<std::string> ScriptedInput::TakeScreenshotRequests()
{
    return std::exchange(m_screenshots, {});
}

std::optional<Vector2> ScriptedInput::TakeResizeRequest()
{
    return std::exchange(m_resize, std::nullopt);
}

void ScriptedInput::Fill(InputState& state, float unscaledDeltaTime)
{
    if (!Continue(state, unscaledDeltaTime))
        return;
    while (m_next < m_script.actions().size()) {
        // m_next moves on before Start runs, because a quit sets it to the end of the list and
        // must have the last word.
        const InputScript::Action action = m_script.actions()[m_next++];
        if (!Start(action, state))
            return;
    }
}

bool ScriptedInput::Continue(InputState& state, float seconds)
{
    switch (m_running) {
    case Running::None:
        return true;
    case Running::Wait:
        // A wait of 0.05 s at 0.02 s a frame leaves 0.03, 0.01, then -0.01, so the third frame
        // after its start goes on with the next actions.
        m_remainingSeconds -= seconds;
        if (m_remainingSeconds > kTimeToleranceSeconds)
            return false;
        m_running = Running::None;
        return true;
    case Running::TapRelease:
        Lift(state, m_current.from);
        m_running = Running::None;
        return false;
    case Running::Drag: {
        m_elapsedSeconds += seconds;
        // The duration is a divisor only while time remains, so a drag of zero seconds goes
        // straight to t = 1 at its first step. One of 0.1 s at 0.05 s a frame gives 0.5, then 1.
        const bool done = m_elapsedSeconds >= m_current.seconds - kTimeToleranceSeconds;
        const float t = done ? 1.0f : m_elapsedSeconds / m_current.seconds;
        MoveTo(state, Vector2::Lerp(m_current.from, m_current.to, t));
        if (done)
            m_running = Running::DragRelease;
        return false;
    }
    case Running::DragRelease:
        Lift(state, m_current.to);
        m_running = Running::None;
        return false;
    }
    return true;
}

bool ScriptedInput::Start(const InputScript::Action& action, InputState& state)
{
    using Type = InputScript::Action::Type;
    switch (action.type) {
    case Type::Press:
        state.SetKey(action.key, true);
        return true;
    case Type::Release:
        state.SetKey(action.key, false);
        return true;
    case Type::Tilt:
        state.acceleration.x = action.value;
        return true;
    case Type::Click:
        state.namedClicks.push_back(action.text);
        return true;
    case Type::Wait:
        if (action.seconds <= kTimeToleranceSeconds)
            return true;
        m_remainingSeconds = action.seconds;
        m_running = Running::Wait;
        return false;
    case Type::Tap:
        // Kept because the release in the next frame needs the position again.
        m_current = action;
        Press(state, action.from);
        m_running = Running::TapRelease;
        return false;
    case Type::Drag:
        m_current = action;
        m_elapsedSeconds = 0.0f;
        Press(state, action.from);
        m_running = Running::Drag;
        return false;
    case Type::Screenshot:
        m_screenshots.push_back(action.text);
        return false;
    case Type::Resize:
        m_resize = action.to;
        return true;
    case Type::Quit:
        // Drops the rest of the list, so finished() holds at once.
        m_next = m_script.actions().size();
        Application::Quit();
        return false;
    case Type::Kill:
        // SIGKILL cannot be caught, so the process ends here without any cleanup.
        std::raise(SIGKILL);
        return false;
    }
    return true;
}

void ScriptedInput::Press(InputState& state, Vector2 position)
{
    state.BeginTouch(kFingerId, position);
    state.mousePosition = position;
    state.SetMouseButton(0, true);
}

void ScriptedInput::MoveTo(InputState& state, Vector2 position)
{
    state.MoveTouch(kFingerId, position);
    state.mousePosition = position;
}

void ScriptedInput::Lift(InputState& state, Vector2 position)
{
    state.EndTouch(kFingerId, position);
    state.mousePosition = position;
    state.SetMouseButton(0, false);
}
