// The race HUD's readouts: the lap being ridden, the speed on one line, the failed race's result.

#include "scenes/raceui/RaceFailedResult.h"
#include "scenes/raceui/RaceResultPanel.h"
#include "scenes/raceui/RaceUiLapCounter.h"
#include "scenes/raceui/RaceUiSpeedometer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RaceHud, TheLapCounterReadsTheLapBeingRidden)
{
    const struct {
        int done, laps, shown;
    } cases[] = {
        {0, 1, 1},  // a one-lap race reads "1/1" from the start
        {1, 1, 1},  // and after the finish
        {0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {3, 3, 3},
        {0, 0, 1},  // a level without laps still reads a lap
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaceUiLapCounter::LapRidden(c.done, c.laps), c.shown) << c.done << " of " << c.laps;
}

TEST(RaceHud, TheSpeedReadsInWholeKilometresPerHourOnOneLine)
{
    const struct {
        float kmh;
        const char* text;
    } cases[] = {
        {0.0f, "0"},       {55.600002f, "56"}, {103.2f, "103"}, {0.4f, "0"},
        {-12.6f, "13"},    // reversing reads as a speed
        {5000.0f, "999"},  // never wider than three figures
        {std::nanf(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaceUiSpeedometer::SpeedText(c.kmh), c.text) << c.kmh;
}

TEST(RaceHud, TheFailedPopupNamesThePlaceOfTheCrash)
{
    const struct {
        int place, racers;
        const char* text;
    } cases[] = {
        {1, 4, "CRASHED IN 1ST PLACE OF 4"}, {2, 4, "CRASHED IN 2ND PLACE OF 4"},
        {3, 4, "CRASHED IN 3RD PLACE OF 4"}, {4, 4, "CRASHED IN 4TH PLACE OF 4"},
        {11, 12, "CRASHED IN 11TH PLACE OF 12"}, {0, 4, "CRASHED"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaceFailedResult::ResultText(c.place, c.racers), c.text);
}

TEST(RaceHud, TheRaceTimeReadsMinutesSecondsAndHundredths)
{
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "0:00.00"}, {5.27f, "0:05.27"}, {65.274f, "1:05.27"}, {59.996f, "1:00.00"},
        {3599.99f, "59:59.99"}, {-1.0f, "0:00.00"},  // no time before the finish
        {std::nanf(""), "0:00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaceResultPanel::TimeText(c.seconds), c.text) << c.seconds;
}
