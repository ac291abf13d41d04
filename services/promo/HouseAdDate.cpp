/*
 * Turns moments into the fixed date text of the house ads and reads such text back, refusing
 * anything malformed with an empty optional. The parsers check length and separators first, take
 * each field out with Digits, and let Checked decide whether the fields form a real date and time.
 * ParseStored picks a parser by the separator it finds. The functions share no state.
 */
#include "services/promo/HouseAdDate.h"

#include <charconv>
#include <cstdio>

namespace {

// Reads exactly `count` decimal digits, so signs and spaces are refused. "2024" builds up as 2,
// 20, 202, 2024. Callers ask for at most four digits, which keeps the int far from overflowing.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<DateTime> Checked(int year, int month, int day, int hours, int minutes, int seconds)
{
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    // ok() catches days the month does not have: 29 February passes for 2024 and is refused for
    // 2023. A leap second written as 60 is refused too.
    if (month < 1 || month > 12 || day < 1 || !ymd.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 ||
        seconds < 0 || seconds > 59)
        return std::nullopt;
    return DateTime::FromFields(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hours, minutes, seconds);
}

} // namespace

namespace HouseAdDate {

DateTime Midnight(DateTime moment)
{
    // floor goes to the earlier midnight even before the clock's epoch, where a plain cast would
    // round towards zero and land on the next day.
    return {std::chrono::floor<std::chrono::days>(moment.value)};
}

DateTime Today()
{
    return Midnight(DateTime::Now());
}

std::string Format(DateTime moment)
{
    const auto day = std::chrono::floor<std::chrono::days>(moment.value);
    const std::chrono::year_month_day ymd{day};
    // The day was floored, so the remainder is not negative; fractions of a second are dropped.
    // Only hours 0 to 11 survive a round trip through ParseExact: 14:07 is refused there and 12:30
    // comes back as 00:30.
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(moment.value - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> ParseExact(std::string_view text)
{
    // MM/dd/yyyy hh:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
    const auto hours = Digits(text, 11, 2), minutes = Digits(text, 14, 2), seconds = Digits(text, 17, 2);
    if (!month || !day || !year || !hours || !minutes || !seconds || *hours > 12)
        return std::nullopt;
    // The remainder turns 12 into 0 and leaves 0 to 11 as they are.
    return Checked(*year, *month, *day, *hours % 12, *minutes, *seconds);
}

std::optional<DateTime> ParseGeneral(std::string_view text)
{
    // Trimming happens before the slash test, so padded text in the exact form is accepted here,
    // while ParseStored hands it to ParseExact untrimmed and gets nothing.
    while (!text.empty() && (text.front() == ' '))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.find('/') != std::string_view::npos)
        return ParseExact(text);
    // yyyy-MM-dd[( |T)HH:mm[:ss]]
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    if (text.size() == 10)
        return Checked(*year, *month, *day, 0, 0, 0);
    // The length is past 10 here, so text[10] exists, and the test for 16 or 19 characters comes
    // before text[13] is read.
    if ((text[10] != ' ' && text[10] != 'T') || (text.size() != 16 && text.size() != 19) || text[13] != ':')
        return std::nullopt;
    const auto hours = Digits(text, 11, 2), minutes = Digits(text, 14, 2);
    // Zero stands for seconds left out, as in "2024-07-15 14:30"; an empty value means they were
    // there but malformed.
    std::optional<int> seconds = 0;
    if (text.size() == 19)
        seconds = text[16] == ':' ? Digits(text, 17, 2) : std::nullopt;
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    return Checked(*year, *month, *day, *hours, *minutes, *seconds);
}

std::optional<DateTime> ParseStored(std::string_view text)
{
    // The slash is looked for first. Text with both separators ends in ParseExact, which has no
    // place for a dash and refuses it.
    if (text.find('/') != std::string_view::npos)
        return ParseExact(text);
    if (text.find('-') != std::string_view::npos)
        return ParseGeneral(text);
    return std::nullopt;
}

double DaysBetween(DateTime from, DateTime to)
{
    // 36 hours give 1.5; the result is negative when `to` is the earlier one.
    return std::chrono::duration<double, std::ratio<86400>>(to.value - from.value).count();
}

} // namespace HouseAdDate
