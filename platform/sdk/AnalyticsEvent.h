#pragma once
// One analytics event as our SDKs record it: the name and the parameters with the types the
// phone SDK's call gave them. Each event becomes one JSON line:
//   {"time":"2026-12-24T16:05:09.120Z","event":"LC_page","valueToSum":1,"parameters":[
//     {"name":"LC_page","type":"int","value":7}]}
// with "category" (game analytics: "design" or "progression") and "valueToSum" (social network)
// only where the service has them. Parameter types: "int64", "int", "float", "text".

#include "platform/serialization/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, int, float, std::string> value;

    std::string_view typeName() const;
};

struct AnalyticsEvent {
    std::string name;
    std::string category;              // empty: none
    std::optional<float> valueToSum;
    std::vector<AnalyticsParameter> parameters;

    static AnalyticsEvent Make(std::string name, std::vector<AnalyticsParameter> parameters = {},
                               std::string category = {}, std::optional<float> valueToSum = std::nullopt);

    // The event's line without its end of line; `time` is the UTC time text.
    std::string ToJsonLine(const std::string& time) const;
    // The JSON of the event without its time, as tests and the collector compare it.
    JsonValue Payload() const;
    // The current UTC time as the lines write it, to the millisecond.
    static std::string NowText();
};
