#pragma once
// The program as its command line runs it, headless and in the test's own process: its exit code
// and what it printed. And a temporary folder for a case, one per process, since the suite runs
// cases side by side.

#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The result line without its "result: ", or "" when there is none.
    std::string Result() const
    {
        const std::size_t at = out.rfind("result: ");
        return at == std::string::npos ? std::string() : out.substr(at + 8, out.find('\n', at) - at - 8);
    }
};

inline ProgramRun RunProgram(std::vector<std::string> args, const std::filesystem::path& data)
{
    args.insert(args.end(), {"--headless", "--data-dir", data.string()});
    const CommandLineResult parsed = CommandLine::Parse(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    ProgramRun run;
    if (!parsed.options)
        return run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.exitCode = GameApp(*parsed.options).Run();
    run.err = ::testing::internal::GetCapturedStderr();
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

inline std::filesystem::path TempFolder(const std::string& name)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tiltrider_case_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
