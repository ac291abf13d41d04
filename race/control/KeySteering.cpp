/*
 * Turns a key or stick into a handlebar input by way of a turn rate. Step eases the demand, scales
 * it by FullYawRate, and converts the result to an angle with NoSlipDegrees, a learnt factor and a
 * correction. That state carries over between calls, so Step needs the true step length each time.
 */
#include "race/control/KeySteering.h"

#include "platform/math/Mathf.h"

float KeySteering::FullYawRate(const Ride& ride) const
{
    const float v = Mathf::Max(ride.speed, 0.0f);
    if (v <= 0.0f || ride.wheelBase <= 0.0f)
        return 0.0f;
    // At 20 m/s with a limit of 20 degrees the lock is min(28, 5) = 5 degrees. That gives 1.25
    // rad/s, but grip allows 11 / 20 = 0.55, so the result is about 31.5 degrees a second.
    const float lock = Mathf::Min(ride.steerLimit * tuning.fullLock, tuning.maxLockDegrees);
    const float kinematic = v * Mathf::Tan(lock * Mathf::Deg2Rad) / ride.wheelBase;
    const float grip = tuning.gripAcceleration / v;
    return Mathf::Min(kinematic, grip) * Mathf::Rad2Deg;
}

float KeySteering::NoSlipDegrees(const Ride& ride, float yawRate)
{
    if (ride.speed <= 0.0f)
        return 0.0f;
    return Mathf::Atan2(yawRate * Mathf::Deg2Rad * ride.wheelBase, ride.speed) * Mathf::Rad2Deg;
}

bool KeySteering::Step(int keys, float stick, const Ride& ride, float seconds, float& horizontal)
{
    seconds = Mathf::Max(seconds, 0.0f);
    const float wanted = keys != 0 ? static_cast<float>(Mathf::Clamp(keys, -1, 1)) : Mathf::Clamp(stick, -1.0f, 1.0f);
    // Away from none at the rising rate; back towards none, or through it to the other side, at
    // the falling rate.
    const bool rising = wanted != 0.0f && wanted * m_demand >= 0.0f && Mathf::Abs(wanted) > Mathf::Abs(m_demand);
    const float rate = rising ? 1.0f / Mathf::Max(tuning.riseSeconds, 1e-3f) : 1.0f / Mathf::Max(tuning.fallSeconds, 1e-3f);
    m_demand = Mathf::MoveTowards(m_demand, wanted, rate * seconds);
    m_idleSeconds = m_demand != 0.0f ? 0.0f : m_idleSeconds + seconds;
    if (m_idleSeconds > tuning.straightenSeconds) {
        m_targetYawRate = 0.0f;
        // horizontal is left unwritten here, so the caller must not use it after false.
        return false;
    }

    const float limit = Mathf::Max(ride.steerLimit, 1e-3f);
    if (ride.speed < tuning.walkingSpeed) {
        m_targetYawRate = 0.0f;
        horizontal = m_demand;
        return true;
    }
    m_targetYawRate = m_demand * FullYawRate(ride) + ride.assistYawRate;
    const float noSlip = NoSlipDegrees(ride, m_targetYawRate);
    const float missing = m_targetYawRate - ride.yawRate;
    // The learning step divides by the target rate, so tiny targets are kept out. With target 30
    // and actual 24, a 0.02 s step adds 12 × 0.2 × 0.02 = 0.048.
    if (Mathf::Abs(m_demand) > 0.5f && Mathf::Abs(m_targetYawRate) > 1.0f)
        m_slipFactor = Mathf::Clamp(m_slipFactor + tuning.slipLearnRate * missing / m_targetYawRate * seconds, 1.0f,
                                    tuning.maxSlipFactor);
    const float handlebar = noSlip * m_slipFactor + tuning.rateGain * missing;
    horizontal = Mathf::Clamp(handlebar / limit, -tuning.maxHorizontal, tuning.maxHorizontal);
    return true;
}

void KeySteering::Reset()
{
    m_demand = 0.0f;
    // Far above straightenSeconds, so with no input the next Step returns false at once.
    m_idleSeconds = 1e9f;
    m_targetYawRate = 0.0f;
    m_slipFactor = 1.0f;
}
