#pragma once
// The calendar time of day for the menu's daily rewards. The engine's clock measures frame
// time from the start of the run; the daily bonus needs the date and time of the world. An
// engine may hold a WallClock subsystem (tests add one they can set); without one the system
// clock answers.

#include "platform/core/EngineSubsystem.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class WallClock : public EngineSubsystem {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current engine's wall clock if it has one, else the system clock.
    static TimePoint Now();

    // A time as stored text: ISO 8601 in UTC to the second, "2024-03-09T17:05:00Z", the same
    // whatever the device's language and regional settings.
    static std::string ToText(TimePoint time);
    // The time such a text names; nothing for any other text.
    static std::optional<TimePoint> FromText(std::string_view text);

    virtual TimePoint CurrentTime() const = 0;
};
