#pragma once
// An input source that plays an InputScript, for headless runs and tests. What it does: holds
// and releases keys, sets the tilt, plays taps and drags as finger 0 (mirrored on the left mouse
// button and the pointer position, as a phone's first finger drives the mouse), queues named
// clicks for the event system, counts waits in real frame time, records screenshot and window-size
// requests and quits the application. What it fakes: everything is exact; no sensor noise, no
// second finger.
//
// Timing: the actions of a frame run in order until one takes time. A tap takes two frames
// (down, up); a drag takes its duration plus one frame for the release; a wait blocks for its
// seconds; a screenshot ends the frame's actions so the picture shows this frame.

#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ScriptedInput final : public InputSource {
public:
    static constexpr int kFingerId = 0;

    explicit ScriptedInput(InputScript script = {});

    // Appends actions to the timeline, also while it plays.
    void Append(const InputScript& script);
    void Append(InputScript::Action action);

    // True once every action has run and no tap, drag or wait is in progress.
    bool finished() const { return m_next >= m_script.actions().size() && m_running == Running::None; }

    // Screenshot files asked for since the last call, oldest first; the renderer serves them at
    // the end of the frame in which they were asked for.
    std::vector<std::string> TakeScreenshotRequests();
    bool hasScreenshotRequest() const { return !m_screenshots.empty(); }
    // The window size asked for since the last call (the latest wins), width and height in pixels.
    std::optional<Vector2> TakeResizeRequest();

    void Fill(InputState& state, float unscaledDeltaTime) override;

private:
    enum class Running { None, Wait, TapRelease, Drag, DragRelease };

    // Advances the action in progress; false while it still blocks this frame.
    bool Continue(InputState& state, float seconds);
    // Runs one action; false when the rest of the frame's actions must wait for the next frame.
    bool Start(const InputScript::Action& action, InputState& state);
    void Press(InputState& state, Vector2 position);
    void MoveTo(InputState& state, Vector2 position);
    void Lift(InputState& state, Vector2 position);

    InputScript m_script;
    std::size_t m_next = 0;
    Running m_running = Running::None;
    float m_remainingSeconds = 0.0f;
    float m_elapsedSeconds = 0.0f;
    InputScript::Action m_current;
    std::vector<std::string> m_screenshots;
    std::optional<Vector2> m_resize;
};
