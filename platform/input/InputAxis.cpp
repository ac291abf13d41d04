/*
 * Turns held keys and pad controls into one axis value. Update has to run once a frame: it stores
 * the pad's reading and moves the smoothed key value a step, and value() then picks between the
 * two. Raw looks only at the keys and keeps no state.
 */
#include "platform/input/InputAxis.h"

#include "platform/input/InputState.h"
#include "platform/math/Mathf.h"

namespace {

// A step that ends this close to the target lands on it, so 20 steps of 0.05 reach exactly 1
// despite float rounding.
constexpr float kLandingTolerance = 1e-5f;

// From 0.9 towards 1 with a step of 0.05 this gives 0.95, and the next call lands on 1 without
// overshooting.
float StepTowards(float current, float target, float maxDelta)
{
    if (Mathf::Abs(target - current) <= maxDelta + kLandingTolerance)
        return target;
    return current + Mathf::Sign(target - current) * maxDelta;
}

// None marks an unassigned button and must not count as held.
bool Held(const InputState& state, KeyCode key)
{
    return key != KeyCode::None && state.GetKey(key);
}

} // namespace

InputAxis InputAxis::Horizontal()
{
    InputAxis axis;
    axis.name = "Horizontal";
    axis.negativeButton = KeyCode::LeftArrow;
    axis.positiveButton = KeyCode::RightArrow;
    axis.altNegativeButton = KeyCode::A;
    axis.altPositiveButton = KeyCode::D;
    axis.padPositive = PadAxis::LeftStickX;
    return axis;
}

InputAxis InputAxis::Vertical()
{
    InputAxis axis;
    axis.name = "Vertical";
    axis.negativeButton = KeyCode::DownArrow;
    axis.positiveButton = KeyCode::UpArrow;
    axis.altNegativeButton = KeyCode::S;
    axis.altPositiveButton = KeyCode::W;
    axis.padPositive = PadAxis::RightTrigger;
    axis.padNegative = PadAxis::LeftTrigger;
    return axis;
}

float InputAxis::Raw(const InputState& state) const
{
    const bool positive = Held(state, positiveButton) || Held(state, altPositiveButton);
    const bool negative = Held(state, negativeButton) || Held(state, altNegativeButton);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

void InputAxis::Update(const InputState& state, float seconds)
{
    const auto pad = [&](PadAxis a) { return a == PadAxis::Count ? 0.0f : state.GetPadAxis(a); };
    // Stored before the early return below, so the pad stays current while no key is held.
    m_pad = Mathf::Clamp(pad(padPositive) - pad(padNegative), -1.0f, 1.0f);
    const float target = Raw(state);
    if (target == 0.0f) {
        m_value = StepTowards(m_value, 0.0f, gravity * seconds);
        return;
    }
    // At -0.6 with the positive key pressed, a 0.02 s step at sensitivity 3 gives 0.06; without
    // the jump it would be -0.54.
    if (snap && m_value != 0.0f && Mathf::Sign(m_value) != Mathf::Sign(target))
        m_value = 0.0f;
    m_value = StepTowards(m_value, target, sensitivity * seconds);
}

float InputAxis::value() const
{
    // After a key is released the pad stays hidden until the key value has fallen below the dead
    // zone.
    if (Mathf::Abs(m_value) >= dead)
        return m_value;
    return Mathf::Abs(m_pad) < dead ? 0.0f : m_pad;
}
