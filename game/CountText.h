#pragma once
// A count with its word, as the menus write laps and racers: "1 LAP", "3 LAPS", "4 RACERS".

#include <string>
#include <string_view>

inline std::string CountText(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}
