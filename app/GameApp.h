#pragma once
// The program: builds the engine for a windowed or headless run, registers the scenes, opens the
// first one and runs the main loop until the game quits or a frame or time limit is reached.

#include "app/BuildSettings.h"
#include "app/CommandLine.h"

#include <memory>
#include <string>

class Engine;
class RenderSystem;
struct WindowOptions;
class ScriptedInput;

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();

    // The process exit code: 0 after a normal end, 2 for bad arguments or data, 1 when the run
    // failed (a script's click found nothing to click, the screenshot could not be written).
    int Run();

private:
    bool CreateEngine(std::string& error);
    bool AddDevices(std::string& error);
    // The window's options, with the splash it shows while the game loads.
    WindowOptions WindowWithSplash() const;
    bool OpenFirstScene(std::string& error);
    // --replay: reads the recording and opens its race scene to play it.
    bool OpenReplay(std::string& error);
    // True when the run should stop after this frame: the frame or time limit, or the script's end.
    bool LastFrame() const;
    void ServeScreenshots();
    // The first of the script's clicks that found nothing to click, or "" while all have landed.
    std::string RefusedScriptClick() const;
    bool WriteFinalScreenshot();

    LaunchOptions m_options;
    BuildSettings m_settings;
    std::unique_ptr<Engine> m_engine;
    RenderSystem* m_window = nullptr;    // owned by the engine; null in headless runs
    ScriptedInput* m_script = nullptr;   // owned by the input system; null without --script
    double m_replaySeconds = 0.0;        // the length of the --replay recording, seconds of game time
};
