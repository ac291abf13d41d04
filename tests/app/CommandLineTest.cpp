/*
 * Checks CommandLine::Parse from both sides: a long valid line must fill the options, and each
 * malformed line must give no options and an exact message. Parse gets the words directly, so no
 * game process is started.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Flags without a value stand directly before other options here, which shows that --headless does
// not take --data-dir as its value.
TEST(CommandLine, ReadsEveryOption)
{
    const CommandLineResult r = CommandLine::Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "300",
                                                    "--seconds", "2.5", "--scene", "Level01", "--bike", "9",
                                                    "--autopilot", "--window", "800x600", "--script", "run.txt",
                                                    "--services", "http://127.0.0.1:8080"});
    // Stops the test on a parse error, since the next line dereferences options.
    ASSERT_TRUE(r.options) << r.error;
    const LaunchOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.frames, 300);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Level01");
    EXPECT_EQ(*o.bike, 9);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.services, "http://127.0.0.1:8080");
}

TEST(CommandLine, BadArgumentsAreClearErrors)
{
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Bike 10 is one past the highest number, which the test above accepts. 12x begins with a
    // valid number, so the whole word must be checked. inf and nan are readable as floating-point
    // values and still have to be refused.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number, got '0'"},
        {{"--frames", "12x"}, "--frames needs a positive whole number, got '12x'"},
        {{"--seconds", "-1"}, "--seconds needs a positive number, got '-1'"},
        {{"--seconds", "inf"}, "--seconds needs a positive number, got 'inf'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number, got 'nan'"},
        {{"--record"}, "--record needs a value"},
        {{"--bike", "10"}, "--bike needs a bike number from 0 to 9, got '10'"},
        {{"--window", "big"}, "--window needs WIDTHxHEIGHT between 320x240 and 7680x4320, got 'big'"},
        {{"--services", "127.0.0.1:8080"}, "--services needs an address like http://127.0.0.1:8080, got '127.0.0.1:8080'"},
        {{"--services", "http://host/config"}, "--services needs an address like http://127.0.0.1:8080, got 'http://host/config'"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.options);
        // Compares the full message, so rewording one in the parser means changing it here too.
        EXPECT_EQ(r.error, c.error);
    }
}

} // namespace
