// Runs the built game headless and reads its exit code: scripts that lose their way and options
// that are not built fail the run instead of passing for a good one.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int ExitCode(const std::string& arguments)
{
    const std::string command = std::string(TILTRIDER_BINARY) + " --headless " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameApp, ExitCodesOfScriptedRuns)
{
    struct Case {
        const char* name;
        const char* script;     // written to run.txt in the case's folder; null for none
        const char* arguments;  // {dir} stands for the case's folder
        int exitCode;
    };
    const Case cases[] = {
        {"click-lands", "wait 0.5\nclick BonusClose\nwait 0.5\n", "--scene MenuScene --script {dir}/run.txt", 0},
        {"click-misses", "wait 0.5\nclick NoSuchButton\nwait 30\n", "--scene MenuScene --script {dir}/run.txt", 1},
        {"script-folder", nullptr, "--scene MenuScene --script {dir}", 2},
        {"replay", nullptr, "--scene MenuScene --replay /nonexistent", 2},
        {"endless", nullptr, "--scene MenuScene --seconds inf", 2},
    };
    for (const Case& c : cases) {
        const auto folder = std::filesystem::temp_directory_path() / (std::string("tiltrider-app-") + c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.script)
            std::ofstream(folder / "run.txt") << c.script;
        std::string arguments = std::string(c.arguments) + " --data-dir {dir}/data";
        for (std::size_t at; (at = arguments.find("{dir}")) != std::string::npos;)
            arguments.replace(at, 5, folder.string());
        EXPECT_EQ(ExitCode(arguments), c.exitCode) << c.name;
        std::filesystem::remove_all(folder);
    }
}

} // namespace
