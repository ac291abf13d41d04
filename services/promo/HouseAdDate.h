#pragma once
// The date text the house ads store beside their downloads ("last_download_time" and
// "gif_last_download_time"): today's midnight written "MM/dd/yyyy 00:00:00", the same on every
// device whatever its language, and the two ways of reading it back.

#include "services/hub/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace HouseAdDate {

// Midnight of the day `moment` falls on.
DateTime Midnight(DateTime moment);
// Midnight of the device's today.
DateTime Today();
// "MM/dd/yyyy hh:mm:ss"; the hour is written as a 24-hour value, which is 00 for a midnight.
std::string Format(DateTime moment);
// Exactly "MM/dd/yyyy hh:mm:ss". The hour is a 12-hour field without a morning or afternoon
// marker, so it counts as morning: 12 and 00 both read as midnight, 13 and above are refused.
std::optional<DateTime> ParseExact(std::string_view text);
// A general date and time text: "yyyy-MM-dd", optionally followed by " " or "T" and
// "HH:mm[:ss]", or the exact form above.
std::optional<DateTime> ParseGeneral(std::string_view text);
// The stored text read as the menu-ad rule reads it: with a "/" exactly, else with a "-" generally;
// empty when it has neither or does not parse.
std::optional<DateTime> ParseStored(std::string_view text);
// (to - from) in days, fractional.
double DaysBetween(DateTime from, DateTime to);

} // namespace HouseAdDate
