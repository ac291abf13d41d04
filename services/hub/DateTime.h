#pragma once
// A calendar date and time of day without a time zone, to the millisecond, as the network time
// and the device's local clock give it. DateTime::min() stands for "not known yet".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    using Clock = std::chrono::system_clock;
    std::chrono::sys_time<std::chrono::milliseconds> value{};

    static DateTime min() { return {std::chrono::sys_time<std::chrono::milliseconds>::min()}; }
    static DateTime FromFields(int year, unsigned month, unsigned day, int hours, int minutes, int seconds);
    // The device's local wall time.
    static DateTime Now();
    DateTime PlusSeconds(double seconds) const;
    // "2021-01-01 00:00:09"
    std::string ToString() const;
    bool operator==(const DateTime&) const = default;
};
