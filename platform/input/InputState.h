#pragma once
// Everything the devices reported for the current frame. A back end (the SDL window, a phone's
// sensors, a script) writes it at the start of the frame through the Set/Touch calls below; game
// code reads it through Input; the input system rolls the per-frame flags at the end of the frame.

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

class InputState {
public:
    static constexpr int kMouseButtonCount = 3;  // left, right, middle

    // keyboard: a key event from the back end; a press and a release in the same frame give
    // both the down and the up flag, and the key is not held afterwards
    void SetKey(KeyCode key, bool held);
    bool GetKey(KeyCode key) const { return m_keysHeld.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return m_keysDown.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return m_keysUp.test(Index(key)); }
    bool anyKey() const { return m_keysHeld.any() || m_mouseHeld.any(); }
    bool anyKeyDown() const { return m_keysDown.any() || m_mouseDown.any(); }

    // mouse: buttons 0 left, 1 right, 2 middle; other numbers are never held
    void SetMouseButton(int button, bool held);
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition;  // screen pixels, origin at the bottom left, y up
    // A mouse is connected (a desktop); without one the pointer never hovers over buttons.
    bool mousePresent = false;

    // touches: the back end reports finger events; the phases follow from them. A touch that
    // does not move in a frame is Stationary; an ended or cancelled touch is gone next frame.
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    const std::vector<Touch>& touches() const { return m_touches; }
    const Touch* FindTouch(int fingerId) const;

    // device tilt in units of g, the phone's axes: x to the right of the screen, y up the
    // screen, z out of the screen; (0, 0, -1) is a phone lying flat, face up
    Vector3 acceleration{0.0f, 0.0f, -1.0f};

    // the window or screen, in pixels
    int screenWidth = 1280;
    int screenHeight = 720;

    // Buttons to click by object name this frame (automation: scripts and tests); the event
    // system serves them after the pointers.
    std::vector<std::string> namedClicks;

    // End of the frame: clears the down and up flags and the named clicks, drops ended and
    // cancelled touches and makes the others Stationary with no delta.
    void EndFrame();

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    Touch* FindTouchMutable(int fingerId);

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
    std::bitset<kKeyCount> m_keysHeld;
    std::bitset<kKeyCount> m_keysDown;
    std::bitset<kKeyCount> m_keysUp;
    std::bitset<kMouseButtonCount> m_mouseHeld;
    std::bitset<kMouseButtonCount> m_mouseDown;
    std::bitset<kMouseButtonCount> m_mouseUp;
    std::vector<Touch> m_touches;
};
