// The game killed (as by kill -9) one frame after the player claimed the daily bonus: the next
// start has the bonus's coins as well as the claim.

#include "data/GameData.h"
#include "data/GameDataFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& arguments)
{
    const std::string command = std::string(TILTRIDER_BINARY) + " " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

bool Killed(int status)
{
    // The shell reports a child it did not replace itself with as 128 + the signal.
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
}

TEST(CrashAfterClaim, TheNextStartHasTheDailyBonusCoins)
{
    const fs::path folder = fs::temp_directory_path() / "tiltrider-crash-after-claim";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "claim-then-kill.txt";
    std::ofstream(script) << "wait 8           # boot, menu, the bonus panel comes in\n"
                             "click ClaimDay0  # the first day: 500 coins\n"
                             "wait 0.01        # one frame\n"
                             "kill\n";
    const std::string data = "--headless --data-dir " + (folder / "data").string();

    ASSERT_TRUE(Killed(RunGame(data + " --script " + script.string())));
    ASSERT_EQ(RunGame(data + " --frames 120"), 0);

    NrbfResult<std::vector<std::uint8_t>> bytes = GameDataFile::ReadBytes(folder / "data" / "GameData.dat");
    ASSERT_TRUE(bytes) << bytes.Error().message;
    NrbfResult<GameData> record = GameDataFile::Decode(*bytes);
    ASSERT_TRUE(record) << record.Error().message;
    EXPECT_EQ(record->myGameCoins, 500) << "paid once, and kept";
    fs::remove_all(folder);
}

} // namespace
