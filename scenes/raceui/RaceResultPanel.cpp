/*
 * Reads the race summary on each update and copies it into the labels and star pictures that are
 * assigned, writing to one only when its value differs.
 */
#include "scenes/raceui/RaceResultPanel.h"

#include "game/GroupedNumber.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/progress/RaceResults.h"
#include "scenes/common/UiStyle.h"

#include <cmath>
#include <cstdio>
#include <string>

std::string RaceResultPanel::TimeText(float seconds)
{
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.999
    // becomes 6000 and prints as 1:00.00, not 0:60.00. Zero, negative and non-finite times print
    // as 0:00.00.
    const long hundredths = seconds > 0.0f && std::isfinite(seconds) ? std::lround(seconds * 100.0f) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

void RaceResultPanel::Update()
{
    const RaceResults r = RaceResults::Summary();
    const auto set = [](Text* t, const std::string& value) {
        if (t && t->text != value)
            t->text = value;
    };
    set(place, std::to_string(r.position) + "/" + std::to_string(r.racers));
    set(stars, std::to_string(r.stars) + "/3");
    for (std::size_t i = 0; i < starIcons.size(); ++i)
        if (Image* icon = starIcons[i]) {
            // With two stars won, indices 0 and 1 are lit and 2 stays empty.
            const Sprite lit = UiStyle::Picture(static_cast<int>(i) < r.stars ? "star" : "star_empty");
            if (icon->sprite != lit)
                icon->sprite = lit;
        }
    set(laps, std::to_string(levelLaps) + "/" + std::to_string(levelLaps));
    set(time, TimeText(r.raceSeconds));
    set(balance, GroupedNumber(r.coinsTotal));
    set(balanceTop, GroupedNumber(r.coinsTotal));
}
