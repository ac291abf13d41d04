/*
 * Moves the tilt one step per call, towards the held side or back to level.
 */
#include "platform/input/KeyTilt.h"

#include "platform/math/Mathf.h"

void KeyTilt::Step(bool leftHeld, bool rightHeld, float seconds)
{
    seconds = Mathf::Max(seconds, 0.0f);
    const int side = leftHeld == rightHeld ? 0 : (leftHeld ? -1 : 1);
    if (side != m_side) {
        m_side = side;
        m_heldSeconds = 0.0f;
    }
    if (side == 0) {
        x = Mathf::MoveTowards(x, 0.0f, tuning.centreRate * seconds);
        return;
    }
    // Tilted the other way: back through level at the centring rate first.
    if (x * static_cast<float>(side) < 0.0f) {
        // Hold time does not grow here, so the gentle phase starts only after level is reached.
        x = Mathf::MoveTowards(x, 0.0f, tuning.centreRate * seconds);
        return;
    }
    // By default about 0.3 s at 0.4 reaches 0.12, then about 0.33 s at 1.0 reaches 0.45.
    const float rate = m_heldSeconds < tuning.gentleSeconds ? tuning.gentleRate : tuning.rampRate;
    m_heldSeconds += seconds;
    x = Mathf::MoveTowards(x, static_cast<float>(side) * tuning.maxTilt, rate * seconds);
}
