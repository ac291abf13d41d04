#pragma once
// Shared material of the game-data tests: the save files written by the standard .NET formatter
// (fixtures/), its reading of them (formatter_json/), and the records they hold.

#include "data/GameData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GameDataFixtures {

std::vector<std::uint8_t> Load(const std::string& fixture);
// The fixture as the standard formatter reads it, printed with absent texts and lists as null.
std::string FormatterJson(const std::string& fixture);

// The records of the fixture program: a new record, the record of the second start (every text
// and list present, bikes and stars padded), and non-default values in carried fields.
GameData FirstRunRecord();
GameData CarriedRecord();

} // namespace GameDataFixtures
