#pragma once
// Records to and from JSON text through a field list that each record declares once, in
// declaration order. The same list serves any other code that walks a record's fields (the save
// file's binary writer uses it too):
//
//     struct Lap { int number = 0; float seconds = 0.0f; };
//     template <> struct JsonFields<Lap> {
//         static constexpr auto list = std::make_tuple(JsonField{"number", &Lap::number},
//                                                      JsonField{"seconds", &Lap::seconds});
//     };
//
// Field types: bool, signed integers (and unsigned ones below 64 bits), enums (as their integer
// value), float, double, std::string, std::vector<T>, std::optional<T> (absent = null) of any of
// these, and records with their own field list.

#include "platform/serialization/FieldTraits.h"
#include "platform/serialization/JsonValue.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// One field of a record: its name in the text and the member it is stored in.
template <typename Record, typename Member>
struct JsonField {
    using RecordType = Record;
    using MemberType = Member;

    std::string_view name;
    Member Record::*member;
};

template <typename Record, typename Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

// Specialise for each record with `static constexpr auto list = std::make_tuple(JsonField{...}, ...);`
// listing the fields in declaration order.
template <typename Record>
struct JsonFields;

template <typename T>
concept JsonRecord = requires { JsonFields<T>::list; };

// Result of reading a new record: the record, or what was wrong (the member path and the fault).
template <typename T>
struct JsonReadResult {
    std::optional<T> value;
    std::string error;  // empty on success

    explicit operator bool() const { return value.has_value(); }
};

// Result of reading into an existing record.
struct JsonReadStatus {
    std::string error;  // empty on success

    explicit operator bool() const { return error.empty(); }
};

class JsonUtility {
public:
    // Compact JSON object with the record's fields as keys, in declaration order.
    template <JsonRecord T>
    static std::string ToJson(const T& record) {
        return ToJsonValue(record).ToString();
    }

    template <JsonRecord T>
    static JsonValue ToJsonValue(const T& record) {
        return WriteMember(record);
    }

    // A new record: members that the text leaves out keep the values of a default-constructed T,
    // members that are not fields are ignored, names match case-sensitively. Malformed text, a
    // value that is not an object, or a member of the wrong type is an error naming the member.
    template <JsonRecord T>
    static JsonReadResult<T> FromJson(std::string_view text) {
        JsonReadResult<T> result;
        T record{};
        JsonReadStatus status = FromJsonOverwrite(text, record);
        if (status) {
            result.value = std::move(record);
        } else {
            result.error = std::move(status.error);
        }
        return result;
    }

    template <JsonRecord T>
    static JsonReadResult<T> FromJsonValue(const JsonValue& value) {
        JsonReadResult<T> result;
        T record{};
        JsonReadStatus status = FromJsonValueOverwrite(value, record);
        if (status) {
            result.value = std::move(record);
        } else {
            result.error = std::move(status.error);
        }
        return result;
    }

    // Reads the text's members into an existing record; members the text leaves out keep their
    // current values. On any error the record is left exactly as it was.
    template <JsonRecord T>
    static JsonReadStatus FromJsonOverwrite(std::string_view text, T& record) {
        JsonParseResult parsed = JsonValue::Parse(text);
        if (!parsed) return JsonReadStatus{"malformed JSON: " + parsed.error};
        return FromJsonValueOverwrite(*parsed.value, record);
    }

    template <JsonRecord T>
    static JsonReadStatus FromJsonValueOverwrite(const JsonValue& value, T& record) {
        ReadContext context;
        if (!value.IsObject()) {
            context.Fail("an object", value);
            return JsonReadStatus{std::move(context.error)};
        }
        T copy = record;
        if (!ReadMember(value, copy, context)) return JsonReadStatus{std::move(context.error)};
        record = std::move(copy);
        return JsonReadStatus{};
    }

    // Calls visitor(field) for each JsonField of T in declaration order; field.name and
    // field.member give the name and the member pointer.
    template <JsonRecord T, typename Visitor>
    static void VisitFields(Visitor&& visitor) {
        std::apply([&](const auto&... field) { (visitor(field), ...); }, JsonFields<T>::list);
    }

    // Calls visitor(name, member) with a reference to each field of the record, in declaration order.
    template <typename T, typename Visitor>
        requires JsonRecord<std::remove_const_t<T>>
    static void VisitMembers(T& record, Visitor&& visitor) {
        VisitFields<std::remove_const_t<T>>(
            [&](const auto& field) { visitor(field.name, record.*field.member); });
    }

private:
    template <typename M>
    using IsOptional = FieldTraits::IsOptional<M>;
    template <typename M>
    using IsVector = FieldTraits::IsVector<M>;

    template <typename M>
    static constexpr bool IsInteger =
        std::is_integral_v<M> && !std::is_same_v<M, bool> && (std::is_signed_v<M> || sizeof(M) < 8);

    // The member path being read ("subs[2].laps") and, after a failure, the message.
    struct ReadContext {
        std::string path;
        std::string error;

        bool Fail(std::string_view expected, const JsonValue& got);
        bool FailRange(std::string_view range);
        std::size_t PushMember(std::string_view name);
        std::size_t PushIndex(std::size_t index);
        void Pop(std::size_t length) { path.resize(length); }
    };

    // An integral number (1, 1.0 or 1e0) within [min, max], else a failure in the context.
    static bool ReadInteger(const JsonValue& value, std::int64_t min, std::int64_t max,
                            std::int64_t& out, ReadContext& context);
    static bool ReadFloat(const JsonValue& value, float& out, ReadContext& context);

    template <typename M>
    static JsonValue WriteMember(const M& value) {
        if constexpr (std::is_same_v<M, bool>) {
            return JsonValue(value);
        } else if constexpr (std::is_enum_v<M>) {
            return WriteMember(static_cast<std::underlying_type_t<M>>(value));
        } else if constexpr (IsInteger<M>) {
            return JsonValue(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
            return JsonValue(value);
        } else if constexpr (std::is_same_v<M, std::string>) {
            return JsonValue(value);
        } else if constexpr (IsOptional<M>::value) {
            return value.has_value() ? WriteMember(*value) : JsonValue();
        } else if constexpr (IsVector<M>::value) {
            JsonValue::Array elements;
            elements.reserve(value.size());
            for (const typename M::value_type& element : value) elements.push_back(WriteMember(element));
            return JsonValue(std::move(elements));
        } else if constexpr (JsonRecord<M>) {
            JsonValue::Object members;
            VisitFields<M>([&](const auto& field) {
                members.emplace_back(std::string(field.name), WriteMember(value.*field.member));
            });
            return JsonValue(std::move(members));
        } else {
            static_assert(sizeof(M) == 0, "this member type has no JSON form");
        }
    }

    template <typename M>
    static bool ReadMember(const JsonValue& value, M& out, ReadContext& context) {
        if constexpr (std::is_same_v<M, bool>) {
            if (!value.IsBool()) return context.Fail("a boolean", value);
            out = value.AsBool();
            return true;
        } else if constexpr (std::is_enum_v<M>) {
            std::underlying_type_t<M> raw{};
            if (!ReadMember(value, raw, context)) return false;
            out = static_cast<M>(raw);
            return true;
        } else if constexpr (IsInteger<M>) {
            std::int64_t integer = 0;
            if (!ReadInteger(value, static_cast<std::int64_t>(std::numeric_limits<M>::min()),
                             static_cast<std::int64_t>(std::numeric_limits<M>::max()), integer, context)) {
                return false;
            }
            out = static_cast<M>(integer);
            return true;
        } else if constexpr (std::is_same_v<M, float>) {
            return ReadFloat(value, out, context);
        } else if constexpr (std::is_same_v<M, double>) {
            if (!value.IsNumber()) return context.Fail("a number", value);
            out = value.AsDouble();
            return true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!value.IsString()) return context.Fail("a string", value);
            out = value.AsString();
            return true;
        } else if constexpr (IsOptional<M>::value) {
            if (value.IsNull()) {
                out.reset();
                return true;
            }
            if (!out.has_value()) out.emplace();
            return ReadMember(value, *out, context);
        } else if constexpr (IsVector<M>::value) {
            if (!value.IsArray()) return context.Fail("an array", value);
            M elements;
            elements.reserve(value.Size());
            const JsonValue::Array& source = value.AsArray();
            for (std::size_t i = 0; i < source.size(); ++i) {
                typename M::value_type element{};
                const std::size_t pathLength = context.PushIndex(i);
                if (!ReadMember(source[i], element, context)) return false;
                context.Pop(pathLength);
                elements.push_back(std::move(element));
            }
            out = std::move(elements);
            return true;
        } else if constexpr (JsonRecord<M>) {
            if (!value.IsObject()) return context.Fail("an object", value);
            for (const JsonValue::Member& member : value.AsObject()) {
                bool ok = true;
                std::apply(
                    [&](const auto&... field) {
                        ((field.name == member.first ? (ok = ReadField(member, out.*field.member, context), true)
                                                     : false) ||
                         ...);
                    },
                    JsonFields<M>::list);
                if (!ok) return false;
            }
            return true;
        } else {
            static_assert(sizeof(M) == 0, "this member type has no JSON form");
        }
    }

    template <typename M>
    static bool ReadField(const JsonValue::Member& member, M& out, ReadContext& context) {
        const std::size_t pathLength = context.PushMember(member.first);
        if (!ReadMember(member.second, out, context)) return false;
        context.Pop(pathLength);
        return true;
    }
};
