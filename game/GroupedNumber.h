#pragma once
// A whole number as the menus show coins and prices: thousands set apart with commas
// ("12,500", "-1,000", "950").

#include <cstdint>
#include <string>

inline std::string GroupedNumber(std::int64_t value)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so the lowest 64-bit value has one too.
    std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}
