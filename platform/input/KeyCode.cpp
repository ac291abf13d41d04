/*
 * Maps key names to key codes and back through one table indexed by the enumerator's value. A name
 * is tried as a single letter or digit, then as a short alias, then against the table, ignoring
 * case throughout.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace {

// The names must stand in the order of the enum, since the position is the key code. Too few
// entries would still compile and leave empty names at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "JoystickButton4",
    "JoystickButton5", "JoystickButton6", "JoystickButton7",
};

struct Alias {
    std::string_view name;
    KeyCode key;
};

// Aliases must be written in lower case, because they are compared with the lowered input.
constexpr std::array<Alias, 7> kAliases = {{
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"esc", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"enter", KeyCode::Return},
}};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast keeps negative char values away from tolower, which is undefined for them.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        // Relies on the letters, and below on the digits, being consecutive in the enum: "w" is A
        // + 22, which is W.
        if (std::isalpha(c))
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (std::tolower(c) - 'a'));
        if (std::isdigit(c))
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    const std::string lower = Lower(name);
    for (const Alias& alias : kAliases)
        if (alias.name == lower)
            return alias.key;
    // "None" is not a key anyone can press.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == lower)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key)
{
    const auto index = static_cast<std::size_t>(key);
    // Count and anything beyond the table read as "None".
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}
