/*
 * Polls the control record's speed and rewrites both labels when the displayed figure changes.
 */
#include "scenes/raceui/RaceUiSpeedometer.h"

#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"
#include "race/control/controlHub.h"

#include <string>

void RaceUiSpeedometer::Start()
{
    m_hub = controlHub::Find();
}

std::string RaceUiSpeedometer::SpeedText(float speedKmh)
{
    if (!(speedKmh == speedKmh))  // not a number: nothing sensible to show
        return "0";
    // The cap comes before the rounding, so -42.6 reads "43" and an infinite speed reads "999"
    // without overflowing the integer.
    return std::to_string(Mathf::RoundToInt(Mathf::Min(Mathf::Abs(speedKmh), 999.0f)));
}

void RaceUiSpeedometer::Update()
{
    if (!m_hub)
        return;
    std::string text = SpeedText(m_hub->speedval);
    if (text == m_shown)
        return;
    m_shown = text;
    if (value)
        value->text = text;
    if (shadow)
        shadow->text = text;
}
