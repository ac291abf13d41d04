// The simulation library on its own, as the local service server and the benchmarks use it: level
// data to scene, physics steps to the result, with the autopilot on the player's bike. This program
// links neither the window nor an audio device; it would not link if the simulation needed them.

#include "tests/simulation/HeadlessRace.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(Simulation, TheAutopilotRidesLevelOneToItsResultWithoutAWindow)
{
    const HeadlessRace ride = HeadlessRace::Ride("Level01");
    std::printf("result: %s\n", ride.resultJson.c_str());
    EXPECT_FALSE(ride.hadWindow);
    EXPECT_TRUE(ride.ended) << "the race did not end";
    EXPECT_NE(ride.resultJson.find("\"scene\":\"Level01\""), std::string::npos) << ride.resultJson;
    EXPECT_NE(ride.resultJson.find("\"finished\":true"), std::string::npos) << ride.resultJson;
    EXPECT_NE(ride.resultJson.find("\"position\":"), std::string::npos) << ride.resultJson;
}
