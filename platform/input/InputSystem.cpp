/*
 * Runs the input of one frame: the source writes into the state, the axes advance from it, and the
 * per-frame flags are cleared at the end.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

InputSystem::InputSystem(const TimeState& time, std::unique_ptr<InputSource> source)
    : m_time(time), m_source(std::move(source))
{
}

InputSystem* InputSystem::current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSubsystem<InputSystem>() : nullptr;
}

const InputAxis* InputSystem::FindAxis(std::string_view name) const
{
    for (const InputAxis& axis : m_axes)
        if (axis.name == name)
            return &axis;
    return nullptr;
}

void InputSystem::BeginFrame()
{
    // Axis smoothing follows real frame time, so menus paused at time scale 0 still steer.
    const float seconds = m_time.unscaledDeltaTime;
    // The source fills the state before the axes read it, or they would lag a frame behind the
    // keys.
    if (m_source)
        m_source->Fill(m_state, seconds);
    for (InputAxis& axis : m_axes)
        axis.Update(m_state, seconds);
}

void InputSystem::EndFrame()
{
    m_state.EndFrame();
}
