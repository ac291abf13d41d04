/*
 * Measures real time for RealClock and gives game code static access to the TimeState of the
 * current engine, whose running times are kept in double and narrowed to float here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

double RealClock::NowSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

namespace {
TimeState& State() { return Engine::Current().time(); }
} // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// Inside a fixed step this is the fixed time, so code shared by Update and FixedUpdate reads the
// clock that fits.
float Time::time() { return static_cast<float>(State().inFixedTimeStep ? State().fixedTime : State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
int Time::frameCount() { return State().frameCount; }

void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
// Zero and negative steps are ignored and the old step stays.
void Time::SetFixedDeltaTime(float seconds)
{
    if (seconds > 0.0f)
        State().fixedDeltaTime = seconds;
}
