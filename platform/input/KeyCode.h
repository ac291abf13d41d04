#pragma once
// The keys a back end reports, named as the engine names them. Escape doubles as the phone's back
// key, as on the engine's Android build.

#include <optional>
#include <string_view>

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // A game pad's buttons, in the usual order: 0 A, 1 B, 2 X, 3 Y, 4 left shoulder, 5 right
    // shoulder, 6 back, 7 start.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7,
    Count  // number of key codes, not a key
};

// The key a script or a settings file names: an enumerator name ("UpArrow", "Alpha2",
// "RightShift"), a single letter or digit ("w", "2"), or a short name ("up", "down", "left",
// "right", "esc", "enter"); case does not matter. Empty when the name is no key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The enumerator name, e.g. "Alpha2".
std::string_view KeyCodeName(KeyCode key);
