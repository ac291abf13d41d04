#pragma once
// tiltrider --submit FILE --services URL: sends a recorded career race to the games services'
// proven-time leaderboard as the game does (signed in with the device's account, through the
// games-services SDK), prints the server's answer and returns the exit code: 0 accepted,
// 3 refused (the server's reason on stdout), 2 bad input (no --services, a missing or broken file,
// a race not finished, no server answering).

#include "app/CommandLine.h"

#include <filesystem>

namespace ProvenTimeSubmit {

int Run(const LaunchOptions& options, const std::filesystem::path& assets);

} // namespace ProvenTimeSubmit
