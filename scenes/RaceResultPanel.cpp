/*
 * Copies the race summary into the result texts every frame, writing a text only when its content
 * differs.
 */
#include "scenes/RaceResultPanel.h"

#include "platform/ui/Text.h"
#include "race/RaceResults.h"

#include <string>

void RaceResultPanel::Update()
{
    const RaceResults r = RaceResults::Summary();
    // A missing text is skipped. Stars must lie within 0 to 3: two give "**-".
    const auto set = [](Text* t, const std::string& value) {
        if (t && t->text != value)
            t->text = value;
    };
    set(place, std::to_string(r.position) + "/" + std::to_string(r.racers));
    set(stars, std::string(static_cast<std::size_t>(r.stars), '*') + std::string(static_cast<std::size_t>(3 - r.stars), '-'));
    set(laps, std::to_string(levelLaps) + "/" + std::to_string(levelLaps));
    set(balance, std::to_string(r.coinsTotal));
    set(balanceTop, std::to_string(r.coinsTotal));
}
