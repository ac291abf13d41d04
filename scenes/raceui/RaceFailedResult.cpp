/*
 * Words the player's place as an English ordinal and writes it into the label whenever the
 * component is enabled.
 */
#include "scenes/raceui/RaceFailedResult.h"

#include "platform/ui/Text.h"
#include "race/progress/RaceResults.h"

std::string RaceFailedResult::ResultText(int place, int racers)
{
    if (place < 1 || racers < 1)
        return "CRASHED";
    const int lastTwo = place % 100;
    const char* suffix = "TH";
    // 11, 12 and 13 keep TH in every hundred: 112 stays 112TH, while 22 becomes 22ND.
    if (lastTwo < 11 || lastTwo > 13) {
        if (place % 10 == 1)
            suffix = "ST";
        else if (place % 10 == 2)
            suffix = "ND";
        else if (place % 10 == 3)
            suffix = "RD";
    }
    return "CRASHED IN " + std::to_string(place) + suffix + " PLACE OF " + std::to_string(racers);
}

void RaceFailedResult::OnEnable()
{
    if (!result)
        return;
    const RaceResults r = RaceResults::Summary();
    result->text = ResultText(r.position, r.racers);
}
