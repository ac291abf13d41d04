// The result line every run prints at its end, headless or in a window, and a scripted race left
// through the level-failed pop-up's HOME with the back key pressed on the way.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

bool HaveDisplayForWindow()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The game's standard output (its error output dropped).
std::string GameOutput(const std::string& arguments)
{
    const std::string command = std::string(TILTRIDER_BINARY) + " " + arguments + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        out += buffer.data();
    return out;
}

// The JSON of the last "result: " line, or nothing.
std::string ResultLine(const std::string& out)
{
    const std::size_t at = out.rfind("result: {");
    if (at == std::string::npos)
        return {};
    return out.substr(at + 8, out.find('\n', at) - at - 8);
}

std::filesystem::path FreshFolder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(ResultLine, AWindowedRaceEndsWithTheSameLineAsAHeadlessOne)
{
    if (!HaveDisplayForWindow())
        GTEST_SKIP() << "no display";
    const struct {
        const char* run;
        const char* options;
    } runs[] = {{"headless", "--headless"}, {"window", "--window 640x360"}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.run);
        const auto folder = FreshFolder("tiltrider-result-line");
        const std::string line =
            ResultLine(GameOutput(std::string(r.options) + " --data-dir " + folder.string() + " --scene 3 --frames 20"));
        for (const char* field : {"\"scene\":\"Level01\"", "\"seconds\":", "\"max_speed_kmh\":", "\"falls\":0",
                                  "\"laps_done\":0", "\"finished\":false", "\"racers\":4", "\"time_scale\":1.00"})
            EXPECT_NE(line.find(field), std::string::npos) << field << " in " << line;
    }
}

// A crash, the revive offer declined, the back key on the level-failed pop-up, then HOME: the
// menu runs at full speed, and the line still reports the race that was left.
TEST(ResultLine, HomeFromTheFailedPopupAfterTheBackKeyLeavesTheGameRunning)
{
    const auto folder = FreshFolder("tiltrider-failed-home");
    const std::string line = ResultLine(GameOutput("--headless --data-dir " + folder.string() +
                                                " --scene 3 --script " TILTRIDER_SCRIPTS "/failed-pause-home.txt"));
    EXPECT_NE(line.find("\"scene\":\"Level01\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"falls\":1"), std::string::npos) << line;
    EXPECT_NE(line.find("\"time_scale\":1.00"), std::string::npos) << line;
}

// The line reports the last race only: a fall in an earlier race of the same run is not its own.
TEST(ResultLine, ASecondRaceCountsOnlyItsOwnFalls)
{
    const auto folder = FreshFolder("tiltrider-second-race");
    const auto script = folder / "two-races.txt";
    std::filesystem::create_directories(folder);
    {
        std::FILE* out = std::fopen(script.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("wait 4\npress UpArrow\ntilt 1\nwait 8\nrelease UpArrow\ntilt 0\nclick Btn_Close\nwait 1\n"
                   "click Btn_HomeLF\nwait 4\nclick RaceBtn\nwait 2\nclick Career\nwait 2.5\nclick 0\nwait 2.5\n"
                   "click BikeSelection\nwait 2.5\nclick btn_raceStart\nwait 8\nquit\n",
                   out);
        std::fclose(out);
    }
    const std::string line =
        ResultLine(GameOutput("--headless --data-dir " + (folder / "data").string() + " --scene 3 --script " + script.string()));
    EXPECT_NE(line.find("\"scene\":\"Level01\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"falls\":0,\"respawns\":0"), std::string::npos) << line;
    std::filesystem::remove_all(folder);
}

} // namespace
