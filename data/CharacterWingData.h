#pragma once
// One entry of the record's wing list, a field the makers' other games use and this game only
// carries. A value record: copied, never shared.

#include "platform/serialization/JsonUtility.h"

#include <cstdint>
#include <optional>
#include <vector>

struct CharacterWingData {
    std::optional<std::vector<std::int32_t>> mWingData;  // absent in a new entry

    bool operator==(const CharacterWingData&) const = default;
};

template <>
struct JsonFields<CharacterWingData> {
    static constexpr auto list = std::make_tuple(JsonField{"mWingData", &CharacterWingData::mWingData});
};
