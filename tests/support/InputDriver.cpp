/*
 * Gives tests scripted control over the input of the harness's engine. The constructor equips the
 * current engine and hooks the harness so that later engines get the same treatment. Actions
 * become an InputScript appended to the engine's ScriptedInput, and Play then runs frames until
 * that source is finished. Subsystems are looked up afresh on each call, so nothing here points
 * into an engine that has been replaced.
 */
#include "tests/support/InputDriver.h"

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineHarness.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

template <typename T>
T& Require(T* subsystem, const char* what)
{
    if (!subsystem) {
        std::fprintf(stderr, "InputDriver: the engine has no %s\n", what);
        std::abort();
    }
    return *subsystem;
}

} // namespace

InputDriver::InputDriver(EngineHarness& harness) : m_harness(harness)
{
    Install(harness.engine());
    // The earlier hook is kept and runs first, so Install sees any input system it added and
    // leaves that engine alone.
    harness.onEngineCreated = [previous = harness.onEngineCreated](Engine& engine) {
        if (previous)
            previous(engine);
        Install(engine);
    };
}

void InputDriver::Install(Engine& engine)
{
    // A game harness already set up the game's own subsystems, with a scripted source.
    if (engine.GetSubsystem<InputSystem>())
        return;
    // The input system comes first because the event system is built on a reference to it.
    auto& input = engine.AddSubsystem(std::make_unique<InputSystem>(engine.time(), std::make_unique<ScriptedInput>()));
    engine.AddSubsystem(std::make_unique<EventSystem>(engine.world(), input));
}

InputSystem& InputDriver::input() const
{
    return Require(m_harness.engine().GetSubsystem<InputSystem>(), "input system");
}

InputState& InputDriver::state() const
{
    return input().state();
}

EventSystem& InputDriver::events() const
{
    return Require(m_harness.engine().GetSubsystem<EventSystem>(), "event system");
}

ScriptedInput& InputDriver::script() const
{
    // The cast gives null when the engine reads some other input source, and Require then aborts
    // the test.
    return Require(dynamic_cast<ScriptedInput*>(input().source()), "scripted input source");
}

bool InputDriver::Click(std::string_view buttonName)
{
    // Play only tells whether the script finished, so a delivered click shows as a rise in this
    // counter.
    const int before = events().namedClicksDelivered();
    Play(InputScript().Click(std::string(buttonName)));
    return events().namedClicksDelivered() > before;
}

void InputDriver::Hold(KeyCode key)
{
    script().Append(InputScript().Press(key));
}

void InputDriver::Release(KeyCode key)
{
    script().Append(InputScript().Release(key));
}

void InputDriver::Tilt(float x)
{
    script().Append(InputScript().Tilt(x));
}

void InputDriver::Tap(float x, float y)
{
    Play(InputScript().Tap({x, y}));
}

void InputDriver::Drag(Vector2 from, Vector2 to, float seconds)
{
    Play(InputScript().Drag(from, to, seconds));
}

bool InputDriver::Play(const InputScript& actions)
{
    script().Append(actions);
    return m_harness.RunUntil([this] { return script().finished(); }, kMaxFrames);
}
