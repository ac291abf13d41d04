#pragma once
// A JSON document in memory: null, flag, number, text, array or object (members kept in the order
// they were added or read). Parse() is strict and never throws; ToString() writes compact text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct JsonParseResult;

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    // Nesting of arrays and objects that Parse() accepts by default; deeper text is refused so
    // that hostile input cannot exhaust the stack.
    static constexpr int DefaultMaxDepth = 256;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_data(value) {}
    JsonValue(int value) : m_data(static_cast<std::int64_t>(value)) {}
    JsonValue(std::int64_t value) : m_data(value) {}
    JsonValue(double value) : m_data(value) {}
    // Kept as a single-precision number: written with the shortest text that reads back to the
    // same float (0.1f writes "0.1", not "0.10000000149011612").
    JsonValue(float value) : m_data(SingleNumber{value}) {}
    JsonValue(std::string value) : m_data(std::move(value)) {}
    JsonValue(std::string_view value) : m_data(std::string(value)) {}
    JsonValue(const char* value) : m_data(std::string(value)) {}
    JsonValue(Array value) : m_data(std::move(value)) {}
    JsonValue(Object value) : m_data(std::move(value)) {}

    // Strict RFC 8259 text: one value, optional surrounding whitespace (and a leading UTF-8 byte
    // order mark), UTF-8 only, no comments or trailing commas. On failure the result says what was
    // wrong and at which byte offset.
    static JsonParseResult Parse(std::string_view text, int maxDepth = DefaultMaxDepth);

    Type GetType() const;
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    // A number held exactly as a 64-bit integer: written without fraction or exponent and in range.
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_data); }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Readers answer a neutral value (false, 0, empty) when the value has another type.
    bool AsBool() const;
    std::int64_t AsInt64() const;  // 0 unless IsInteger()
    double AsDouble() const;       // any number; integers converted
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;

    // Array elements or object members; 0 for other types.
    std::size_t Size() const;
    // The member with this name (the last one when a text repeats it), or nullptr.
    const JsonValue* Find(std::string_view name) const;

    // Builders. Append() turns a null value into an array and Set() turns it into an object;
    // on a value of another type they do nothing. Set() replaces an existing member in place.
    void Append(JsonValue element);
    void Set(std::string_view name, JsonValue value);

    // Compact text. Non-finite numbers, which JSON cannot spell, are written as null; bytes that
    // are not valid UTF-8 are written as U+FFFD so the output always parses again.
    std::string ToString() const;
    void WriteTo(std::string& out) const;

    // Same type and content; numbers compare by value (1 equals 1.0).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    struct SingleNumber {
        float value;
    };

    std::variant<std::monostate, bool, std::int64_t, double, SingleNumber, std::string, Array, Object>
        m_data;
};

struct JsonParseResult {
    std::optional<JsonValue> value;
    std::string error;            // empty on success
    std::size_t errorOffset = 0;  // byte offset of the fault in the text

    explicit operator bool() const { return value.has_value(); }
};
