/*
 * Turns the arguments into options and runs the game with them; unusable arguments exit with 2,
 * --help with 0, otherwise Run's result is the exit code.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = CommandLine::Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "tiltrider: %s\nTry 'tiltrider --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    GameApp app(*parsed.options);
    return app.Run();
}
