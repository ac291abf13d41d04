/*
 * Converts between points in time and a fixed 20-character UTC text, and picks the clock that
 * supplies the current time. ToText writes whole seconds; FromText checks the length and the
 * separators, then the digits, then the ranges and the calendar date before it builds a time. A
 * text that ToText writes for a year from 0 to 9999 reads back as the same time without its
 * fraction of a second.
 */
#include "menu/bonus/WallClock.h"

#include "platform/core/Engine.h"

#include <cstdio>

namespace {

// Reads exactly `digits` decimal digits at `at`; nothing when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits)
{
    if (at + digits > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

WallClock::TimePoint WallClock::Now()
{
    if (Engine::HasCurrent())
        if (const WallClock* clock = Engine::Current().GetSubsystem<WallClock>())
            return clock->CurrentTime();
    return std::chrono::system_clock::now();
}

std::string WallClock::ToText(TimePoint time)
{
    using namespace std::chrono;
    // floor rounds towards the past, so a time before 1970 still falls on the right day and leaves
    // a time of day that is not negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<WallClock::TimePoint> WallClock::FromText(std::string_view text)
{
    using namespace std::chrono;
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto y = Digits(text, 0, 4);
    const auto mo = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2);
    const auto mi = Digits(text, 14, 2);
    const auto s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Month and day ranges are left to ok(): 2024-02-30 has valid digits but is no date, so it
    // gives nothing.
    if (!date.ok())
        return std::nullopt;
    return TimePoint{sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s}};
}
