/*
 * Checks the mapping between key names and key codes in both directions: chosen spellings, short
 * forms and non-keys first, then a round trip over the codes.
 */
#include "platform/input/KeyCode.h"

#include <gtest/gtest.h>

TEST(KeyCode, NamesReadAsScriptsWriteThem)
{
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Case does not matter, and a digit means the key in the top row. "None" and "Count" give no
    // key although they look like names from the enum.
    const Case cases[] = {
        {"UpArrow", KeyCode::UpArrow}, {"uparrow", KeyCode::UpArrow}, {"up", KeyCode::UpArrow},
        {"w", KeyCode::W},             {"W", KeyCode::W},             {"2", KeyCode::Alpha2},
        {"Alpha2", KeyCode::Alpha2},   {"RightShift", KeyCode::RightShift}, {"esc", KeyCode::Escape},
        {"Escape", KeyCode::Escape},   {"enter", KeyCode::Return},    {"F12", KeyCode::F12},
        {"None", std::nullopt},        {"", std::nullopt},            {"jump", std::nullopt},
        {"Count", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

TEST(KeyCode, EveryKeyReadsBackFromItsName)
{
    // Starts at 1 to leave out value 0 and stops before Count. A key added without a name that
    // reads back fails here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}
