#pragma once
// The options of the tiltrider program and their parsing.

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    std::string dataDir;        // --data-dir: the player's files (default: XDG data home)
    std::string settingsFile;   // --settings: build settings JSON (default: assets/build_settings.json)
    std::optional<int> frames;  // --frames: stop after this many frames
    std::optional<double> seconds;  // --seconds: stop after this much game time
    std::string scene;          // --scene: name or build index to open directly
    bool autopilot = false;
    std::optional<int> bike;    // --bike: bike number ridden
    std::string screenshot;     // --screenshot: PNG of the last frame
    std::string script;         // --script: scripted input timeline
    int windowWidth = 1280;     // --window WxH
    int windowHeight = 720;
    std::string record;         // --record: write the race's recording here
    std::string replay;         // --replay: recording to play back
    std::string services;       // --services: origin of every service address (http://host:port)
    std::string submit;         // --submit: send this recording's time to the proven-time leaderboard
};

struct CommandLineResult {
    std::optional<LaunchOptions> options;
    std::string error;  // set when options is empty
};

namespace CommandLine {

CommandLineResult Parse(const std::vector<std::string>& args);
const char* Usage();

} // namespace CommandLine
