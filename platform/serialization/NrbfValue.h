#pragma once
// One value of a deserialised object graph: null, a primitive of the format, or a reference to
// an object of the graph (a string, a class object or an array).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The primitive types of the format, numbered as on the wire.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// True for the wire numbers above; 4, 17 (Null) and 18 (String) are not primitives of a value.
bool IsNrbfPrimitiveType(std::uint8_t wireValue);
// "Int32", "Boolean", ...: the type's name in the runtime's System namespace.
std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type);

// An object of a graph, by its position in the graph (not by its id in a file).
struct NrbfRef {
    std::uint32_t index = 0;
    bool operator==(const NrbfRef&) const = default;
};

class NrbfValue {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    NrbfValue() = default;  // null

    static NrbfValue Boolean(bool value);
    static NrbfValue Byte(std::uint8_t value);
    static NrbfValue SByte(std::int8_t value);
    static NrbfValue Char(char16_t value);  // one UTF-16 code unit, as the runtime's char
    static NrbfValue Int16(std::int16_t value);
    static NrbfValue UInt16(std::uint16_t value);
    static NrbfValue Int32(std::int32_t value);
    static NrbfValue UInt32(std::uint32_t value);
    static NrbfValue Int64(std::int64_t value);
    static NrbfValue UInt64(std::uint64_t value);
    static NrbfValue Single(float value);
    static NrbfValue Double(double value);
    static NrbfValue Decimal(std::string text);        // the decimal's invariant text, e.g. "12.50"
    static NrbfValue DateTime(std::int64_t rawTicks);  // ticks with the kind in the top two bits
    static NrbfValue TimeSpan(std::int64_t ticks);     // in 100 ns ticks
    static NrbfValue Reference(NrbfRef object);

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsPrimitive() const { return m_kind == Kind::Primitive; }
    bool IsReference() const { return m_kind == Kind::Reference; }
    // Meaningful for primitives only.
    NrbfPrimitiveType PrimitiveType() const { return m_type; }

    // Each gives the value when it is exactly that primitive, otherwise nothing.
    std::optional<bool> AsBoolean() const;
    std::optional<std::uint8_t> AsByte() const;
    std::optional<std::int8_t> AsSByte() const;
    std::optional<char16_t> AsChar() const;
    std::optional<std::int16_t> AsInt16() const;
    std::optional<std::uint16_t> AsUInt16() const;
    std::optional<std::int32_t> AsInt32() const;
    std::optional<std::uint32_t> AsUInt32() const;
    std::optional<std::int64_t> AsInt64() const;
    std::optional<std::uint64_t> AsUInt64() const;
    std::optional<float> AsSingle() const;
    std::optional<double> AsDouble() const;
    std::optional<std::string> AsDecimal() const;
    std::optional<std::int64_t> AsDateTime() const;
    std::optional<std::int64_t> AsTimeSpan() const;
    std::optional<NrbfRef> AsReference() const;

    // The primitive's bits as stored: integers zero- or sign-extended, floats as their IEEE bits.
    std::uint64_t RawBits() const { return m_bits; }
    // The same value, bit for bit (NaN payloads included).
    bool operator==(const NrbfValue& other) const;

private:
    NrbfValue(NrbfPrimitiveType type, std::uint64_t bits);
    std::optional<std::uint64_t> BitsIf(NrbfPrimitiveType type) const;

    Kind m_kind = Kind::Null;
    NrbfPrimitiveType m_type = NrbfPrimitiveType::Int32;
    std::uint64_t m_bits = 0;
    std::shared_ptr<const std::string> m_decimalText;
};
