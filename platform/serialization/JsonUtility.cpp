/*
 * The non-template half of JsonUtility: number checks and error messages. The templates in the
 * header push a path part before reading a nested value and pop it only on success, so after a
 * failure the path still points at the member at fault. Fail and FailRange turn that path into the
 * message.
 */
#include "platform/serialization/JsonUtility.h"

#include <cmath>

namespace {

std::string_view Describe(const JsonValue& value) {
    switch (value.GetType()) {
        case JsonValue::Type::Null: return "null";
        case JsonValue::Type::Bool: return "a boolean";
        // Telling the two apart lets 1.5 read into an int report "expected an integer, got a
        // number".
        case JsonValue::Type::Number: return value.IsInteger() ? "an integer" : "a number";
        case JsonValue::Type::String: return "a string";
        case JsonValue::Type::Array: return "an array";
        case JsonValue::Type::Object: return "an object";
    }
    return "a value";
}

// 2^63 as a double: the first value above the int64 range.
constexpr double Int64Limit = 9223372036854775808.0;

std::string RangeText(std::int64_t min, std::int64_t max) {
    return std::to_string(min) + ".." + std::to_string(max);
}

}  // namespace

// Returns false so that a reader can fail and return in one statement.
bool JsonUtility::ReadContext::Fail(std::string_view expected, const JsonValue& got) {
    error.clear();
    if (!path.empty()) error += "member '" + path + "': ";
    error += "expected ";
    error += expected;
    error += ", got ";
    error += Describe(got);
    return false;
}

bool JsonUtility::ReadContext::FailRange(std::string_view range) {
    error.clear();
    if (!path.empty()) error += "member '" + path + "': ";
    error += "number out of range ";
    error += range;
    return false;
}

// Returns the length before the push, which the caller hands to Pop. From "subs[2]", pushing
// "laps" returns 7 and leaves "subs[2].laps".
std::size_t JsonUtility::ReadContext::PushMember(std::string_view name) {
    const std::size_t length = path.size();
    if (!path.empty()) path += '.';
    path += name;
    return length;
}

std::size_t JsonUtility::ReadContext::PushIndex(std::size_t index) {
    const std::size_t length = path.size();
    path += '[';
    path += std::to_string(index);
    path += ']';
    return length;
}

bool JsonUtility::ReadInteger(const JsonValue& value, std::int64_t min, std::int64_t max,
                              std::int64_t& out, ReadContext& context) {
    if (!value.IsNumber()) return context.Fail("an integer", value);
    std::int64_t integer = 0;
    if (value.IsInteger()) {
        integer = value.AsInt64();
    } else {
        const double number = value.AsDouble();
        // NaN fails here too, since it is unequal to itself; infinity passes and is caught by the
        // next test.
        if (number != std::trunc(number)) return context.Fail("an integer", value);
        // Must come before the cast, which is undefined outside the int64 range. The upper test is
        // >= because 2^63 itself does not fit, while -2^63 does.
        if (number < -Int64Limit || number >= Int64Limit) return context.FailRange(RangeText(min, max));
        integer = static_cast<std::int64_t>(number);
    }
    // The limits are those of the target type: 300 read into an 8-bit unsigned field fails with
    // "0..255".
    if (integer < min || integer > max) {
        return context.FailRange(RangeText(min, max));
    }
    out = integer;
    return true;
}

bool JsonUtility::ReadFloat(const JsonValue& value, float& out, ReadContext& context) {
    if (!value.IsNumber()) return context.Fail("a number", value);
    const float single = static_cast<float>(value.AsDouble());
    // A finite double can still exceed a float: 1e39 narrows to infinity and is refused, leaving
    // out untouched.
    if (std::isinf(single)) return context.FailRange("for a float");
    out = single;
    return true;
}
