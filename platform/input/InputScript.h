#pragma once
// A timeline of input actions for automated runs (`--script FILE`) and tests: key presses and
// releases, taps and drags in screen pixels, tilt, clicks on named buttons, waits, screenshot
// requests and quitting. Built in code or read from a text file with one action a line:
//
//   # lines starting with '#' are comments; so is anything after " #"
//   press UpArrow          hold a key (names as KeyCodeFromName reads them)
//   release UpArrow
//   tap 640 360            finger down, up on the next frame (pixels from the bottom left)
//   drag 100 360 900 360 0.5   finger down, moved over 0.5 s, up on the next frame
//   tilt -0.4              device acceleration x, -1..1; stays until the next tilt
//   click Play Button      click the button with this object name (the rest of the line)
//   wait 2.5               seconds of real time
//   screenshot menu.png    ask the renderer for a picture of this frame
//   resize 1024x576        resize the window to this many pixels, as a player drags its edge
//                          (a run without a window has nothing to resize)
//   quit                   end the run
//   kill                   end the process at once, as the system's kill -9 does: nothing more
//                          runs or is saved (for testing what survives a crash)

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InputScript {
public:
    struct Action {
        enum class Type { Press, Release, Tap, Drag, Tilt, Click, Wait, Screenshot, Resize, Quit, Kill };
        Type type = Type::Wait;
        KeyCode key = KeyCode::None;  // Press, Release
        Vector2 from;                 // Tap, Drag: screen pixels from the bottom left
        Vector2 to;                   // Drag; Resize: width and height in pixels
        float seconds = 0.0f;         // Wait, Drag: real time
        float value = 0.0f;           // Tilt: acceleration x in -1..1
        std::string text;             // Click: object name; Screenshot: file
        int line = 0;                 // line of the script file; 0 when built in code
    };

    struct ParseResult;

    // building in code
    InputScript& Press(KeyCode key);
    InputScript& Release(KeyCode key);
    InputScript& Tap(Vector2 position);
    InputScript& Drag(Vector2 from, Vector2 to, float seconds);
    InputScript& Tilt(float x);  // clamped to -1..1
    InputScript& Click(std::string objectName);
    InputScript& Wait(float seconds);  // negative waits count as 0
    InputScript& Screenshot(std::string file);
    InputScript& Resize(int width, int height);  // both at least 1
    InputScript& Quit();
    InputScript& Kill();
    InputScript& Add(Action action);

    const std::vector<Action>& actions() const { return m_actions; }
    bool empty() const { return m_actions.empty(); }

    // reading; sourceName names the text in error messages
    static ParseResult Parse(std::string_view text, std::string_view sourceName = "script");
    static ParseResult Load(const std::filesystem::path& file);

private:
    std::vector<Action> m_actions;
};

// A parsed script, or the first error as "<source>:<line>: <what is wrong>".
struct InputScript::ParseResult {
    std::optional<InputScript> script;
    std::string error;
    explicit operator bool() const { return script.has_value(); }
};
