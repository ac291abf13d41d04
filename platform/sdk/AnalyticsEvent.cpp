/*
 * Turns an analytics event into JSON and formats the time that goes with it. Make fills the
 * struct, Payload builds the JSON object without a time, and ToJsonLine puts a time text in front
 * of the same members. No state is kept between calls, so separate events can be built on several
 * threads at once.
 */
#include "platform/sdk/AnalyticsEvent.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::string_view AnalyticsParameter::typeName() const
{
    // Indexed by the variant's alternative, so the order must match int64_t, int, float, string in
    // the declaration: a float has index 2.
    static constexpr std::string_view kNames[] = {"int64", "int", "float", "text"};
    return kNames[value.index()];
}

AnalyticsEvent AnalyticsEvent::Make(std::string name, std::vector<AnalyticsParameter> parameters, std::string category,
                                    std::optional<float> valueToSum)
{
    AnalyticsEvent event;
    event.name = std::move(name);
    event.category = std::move(category);
    event.valueToSum = valueToSum;
    event.parameters = std::move(parameters);
    return event;
}

JsonValue AnalyticsEvent::Payload() const
{
    JsonValue out;
    out.Set("event", name);
    if (!category.empty())
        out.Set("category", category);
    // Tests presence, not value: a sum of 0 is still written.
    if (valueToSum)
        out.Set("valueToSum", *valueToSum);
    JsonValue list{JsonValue::Array{}};
    for (const AnalyticsParameter& p : parameters) {
        JsonValue entry;
        entry.Set("name", p.name);
        entry.Set("type", p.typeName());
        std::visit([&entry](const auto& v) { entry.Set("value", JsonValue(v)); }, p.value);
        list.Append(std::move(entry));
    }
    out.Set("parameters", std::move(list));
    return out;
}

std::string AnalyticsEvent::ToJsonLine(const std::string& time) const
{
    JsonValue line;
    line.Set("time", time);
    const JsonValue payload = Payload();
    for (const JsonValue::Member& member : payload.AsObject())
        line.Set(member.first, member.second);
    return line.ToString();
}

std::string AnalyticsEvent::NowText()
{
    // Seconds and milliseconds come from one clock reading, so both describe the same instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}
