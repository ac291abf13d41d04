/*
 * Calendar fields are placed on the system clock's time line as if they were UTC, purely to get
 * zone-free arithmetic. Now therefore converts to local fields first and rebuilds the value from
 * them, so its result is not a true UTC instant.
 */
#include "services/hub/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

DateTime DateTime::FromFields(int year, unsigned month, unsigned day, int hours, int minutes, int seconds)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // Times past the end of a day carry over: 24 hours on January 1 gives January 2, 00:00.
    return {time_point_cast<milliseconds>(date) + std::chrono::hours{hours} + std::chrono::minutes{minutes} +
            std::chrono::seconds{seconds}};
}

DateTime DateTime::Now()
{
    const auto now = Clock::now();
    const std::time_t t = Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The local fields stop at whole seconds, so the milliseconds come from the same clock
    // reading; a second reading could already be in the next second.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    DateTime d = FromFields(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                            static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec);
    d.value += millis;
    return d;
}

DateTime DateTime::PlusSeconds(double seconds) const
{
    // Rounds to the nearest millisecond: 0.0126 seconds adds 13.
    return {value + std::chrono::milliseconds(std::llround(seconds * 1000.0))};
}

std::string DateTime::ToString() const
{
    using namespace std::chrono;
    // The minimum lies far outside the years the calendar type can hold, so it is caught before
    // the split.
    if (value == min().value)
        return "min";
    // Flooring keeps the time of day non-negative before 1970: one second before the epoch gives
    // 1969-12-31 23:59:59.
    const sys_days days = floor<std::chrono::days>(value);
    const year_month_day ymd{days};
    const hh_mm_ss<milliseconds> time{value - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}
