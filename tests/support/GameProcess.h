#pragma once
// The game program as a child process of a test: what it wrote on both of its streams and how it
// ended. The program is the build's (TILTRIDER_BINARY, set by the test's CMake target).

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct GameRun {
    int exitCode = -1;   // -1 when it did not exit by itself (a signal) or did not start
    std::string output;  // standard output and standard error, interleaved as written
};

inline GameRun RunGameProgram(const std::string& arguments)
{
    const std::string command = std::string(TILTRIDER_BINARY) + " " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
