/*
 * Packs a null, a primitive or a graph reference into one small value with a kind, a type tag and
 * 64 raw bits. The static factories widen their argument into those bits, and the matching As
 * accessors narrow them back after checking kind and type, so a value comes out only as the type
 * it went in as. Decimal is the exception: its bits stay 0 and its text lives in a shared string.
 * Equality works on the same stored form, so it compares bits or decimal text and not numeric
 * values.
 */
#include "platform/serialization/NrbfValue.h"

#include <bit>

// The accepted range has one hole: 3 and 5 pass, while 0, 4 and 17 fail. The bounds are written
// out by hand, so they must change together with the enum.
bool IsNrbfPrimitiveType(std::uint8_t wireValue) {
    return wireValue >= 1 && wireValue <= 16 && wireValue != 4;
}

std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean: return "Boolean";
        case NrbfPrimitiveType::Byte: return "Byte";
        case NrbfPrimitiveType::Char: return "Char";
        case NrbfPrimitiveType::Decimal: return "Decimal";
        case NrbfPrimitiveType::Double: return "Double";
        case NrbfPrimitiveType::Int16: return "Int16";
        case NrbfPrimitiveType::Int32: return "Int32";
        case NrbfPrimitiveType::Int64: return "Int64";
        case NrbfPrimitiveType::SByte: return "SByte";
        case NrbfPrimitiveType::Single: return "Single";
        case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
        case NrbfPrimitiveType::DateTime: return "DateTime";
        case NrbfPrimitiveType::UInt16: return "UInt16";
        case NrbfPrimitiveType::UInt32: return "UInt32";
        case NrbfPrimitiveType::UInt64: return "UInt64";
    }
    // Reached only when the enum holds a number without an enumerator, for example 4 cast from a
    // raw byte.
    return "Unknown";
}

// Must stay non-explicit, because the factories return braced pairs that convert through it.
NrbfValue::NrbfValue(NrbfPrimitiveType type, std::uint64_t bits)
    : m_kind(Kind::Primitive), m_type(type), m_bits(bits) {}

NrbfValue NrbfValue::Boolean(bool value) { return {NrbfPrimitiveType::Boolean, value ? 1u : 0u}; }
NrbfValue NrbfValue::Byte(std::uint8_t value) { return {NrbfPrimitiveType::Byte, value}; }
// Sign-extends to 64 bits, so -2 is stored as 0xFFFFFFFFFFFFFFFE. The cast to unsigned has to be
// spelled out, since braces reject an implicit signed-to-unsigned conversion.
NrbfValue NrbfValue::SByte(std::int8_t value) {
    return {NrbfPrimitiveType::SByte, static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
}
NrbfValue NrbfValue::Char(char16_t value) { return {NrbfPrimitiveType::Char, value}; }
NrbfValue NrbfValue::Int16(std::int16_t value) {
    return {NrbfPrimitiveType::Int16, static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
}
NrbfValue NrbfValue::UInt16(std::uint16_t value) { return {NrbfPrimitiveType::UInt16, value}; }
NrbfValue NrbfValue::Int32(std::int32_t value) {
    return {NrbfPrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
}
NrbfValue NrbfValue::UInt32(std::uint32_t value) { return {NrbfPrimitiveType::UInt32, value}; }
NrbfValue NrbfValue::Int64(std::int64_t value) {
    return {NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value)};
}
NrbfValue NrbfValue::UInt64(std::uint64_t value) { return {NrbfPrimitiveType::UInt64, value}; }
// Keeps the bit pattern and not the number: 1.0f is stored as 0x3F800000 with the upper 32 bits
// zero.
NrbfValue NrbfValue::Single(float value) {
    return {NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
}
NrbfValue NrbfValue::Double(double value) {
    return {NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
}
// The text is stored as given, without a check of its form. Copies of the value share one string,
// which is sound because it is const.
NrbfValue NrbfValue::Decimal(std::string text) {
    NrbfValue value(NrbfPrimitiveType::Decimal, 0);
    value.m_decimalText = std::make_shared<const std::string>(std::move(text));
    return value;
}
NrbfValue NrbfValue::DateTime(std::int64_t rawTicks) {
    return {NrbfPrimitiveType::DateTime, static_cast<std::uint64_t>(rawTicks)};
}
NrbfValue NrbfValue::TimeSpan(std::int64_t ticks) {
    return {NrbfPrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}
// The type tag keeps its default, Int32, so code must test the kind before it trusts the type.
NrbfValue NrbfValue::Reference(NrbfRef object) {
    NrbfValue value;
    value.m_kind = Kind::Reference;
    value.m_bits = object.index;
    return value;
}

// The gate for every primitive accessor. It demands the exact type and never converts: an Int32
// holding 5 gives nothing when asked for as Int64.
std::optional<std::uint64_t> NrbfValue::BitsIf(NrbfPrimitiveType type) const {
    if (m_kind != Kind::Primitive || m_type != type) {
        return std::nullopt;
    }
    return m_bits;
}

// The test is whether bits are present, not whether they are nonzero, so a stored false comes back
// as false and not as an empty result.
std::optional<bool> NrbfValue::AsBoolean() const {
    auto bits = BitsIf(NrbfPrimitiveType::Boolean);
    return bits ? std::optional<bool>(*bits != 0) : std::nullopt;
}
std::optional<std::uint8_t> NrbfValue::AsByte() const {
    auto bits = BitsIf(NrbfPrimitiveType::Byte);
    return bits ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*bits)) : std::nullopt;
}
// Keeping the low 8 bits undoes the sign extension: 0xFFFFFFFFFFFFFFFE becomes -2 again.
std::optional<std::int8_t> NrbfValue::AsSByte() const {
    auto bits = BitsIf(NrbfPrimitiveType::SByte);
    return bits ? std::optional<std::int8_t>(static_cast<std::int8_t>(*bits)) : std::nullopt;
}
std::optional<char16_t> NrbfValue::AsChar() const {
    auto bits = BitsIf(NrbfPrimitiveType::Char);
    return bits ? std::optional<char16_t>(static_cast<char16_t>(*bits)) : std::nullopt;
}
std::optional<std::int16_t> NrbfValue::AsInt16() const {
    auto bits = BitsIf(NrbfPrimitiveType::Int16);
    return bits ? std::optional<std::int16_t>(static_cast<std::int16_t>(*bits)) : std::nullopt;
}
std::optional<std::uint16_t> NrbfValue::AsUInt16() const {
    auto bits = BitsIf(NrbfPrimitiveType::UInt16);
    return bits ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*bits)) : std::nullopt;
}
std::optional<std::int32_t> NrbfValue::AsInt32() const {
    auto bits = BitsIf(NrbfPrimitiveType::Int32);
    return bits ? std::optional<std::int32_t>(static_cast<std::int32_t>(*bits)) : std::nullopt;
}
std::optional<std::uint32_t> NrbfValue::AsUInt32() const {
    auto bits = BitsIf(NrbfPrimitiveType::UInt32);
    return bits ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*bits)) : std::nullopt;
}
std::optional<std::int64_t> NrbfValue::AsInt64() const {
    auto bits = BitsIf(NrbfPrimitiveType::Int64);
    return bits ? std::optional<std::int64_t>(static_cast<std::int64_t>(*bits)) : std::nullopt;
}
std::optional<std::uint64_t> NrbfValue::AsUInt64() const { return BitsIf(NrbfPrimitiveType::UInt64); }
// The bits are cut to 32 first, because bit_cast needs source and target of equal size.
std::optional<float> NrbfValue::AsSingle() const {
    auto bits = BitsIf(NrbfPrimitiveType::Single);
    return bits ? std::optional<float>(std::bit_cast<float>(static_cast<std::uint32_t>(*bits)))
                : std::nullopt;
}
std::optional<double> NrbfValue::AsDouble() const {
    auto bits = BitsIf(NrbfPrimitiveType::Double);
    return bits ? std::optional<double>(std::bit_cast<double>(*bits)) : std::nullopt;
}
// BitsIf serves only as a type check here, as a decimal's bits are 0. The caller gets its own copy
// of the text.
std::optional<std::string> NrbfValue::AsDecimal() const {
    if (!BitsIf(NrbfPrimitiveType::Decimal) || !m_decimalText) {
        return std::nullopt;
    }
    return *m_decimalText;
}
std::optional<std::int64_t> NrbfValue::AsDateTime() const {
    auto bits = BitsIf(NrbfPrimitiveType::DateTime);
    return bits ? std::optional<std::int64_t>(static_cast<std::int64_t>(*bits)) : std::nullopt;
}
std::optional<std::int64_t> NrbfValue::AsTimeSpan() const {
    auto bits = BitsIf(NrbfPrimitiveType::TimeSpan);
    return bits ? std::optional<std::int64_t>(static_cast<std::int64_t>(*bits)) : std::nullopt;
}
// The narrowing loses nothing, since Reference stored a 32-bit index.
std::optional<NrbfRef> NrbfValue::AsReference() const {
    if (m_kind != Kind::Reference) {
        return std::nullopt;
    }
    return NrbfRef{static_cast<std::uint32_t>(m_bits)};
}

bool NrbfValue::operator==(const NrbfValue& other) const {
    if (m_kind != other.m_kind) {
        return false;
    }
    if (m_kind == Kind::Null) {
        return true;
    }
    if (m_kind == Kind::Primitive && m_type != other.m_type) {
        return false;
    }
    // All decimals have equal bits, so the text must decide. "1.0" and "1.00" therefore differ.
    if (m_kind == Kind::Primitive && m_type == NrbfPrimitiveType::Decimal) {
        return AsDecimal() == other.AsDecimal();
    }
    // Compares primitives of one type, or the indexes of two references. For floating point this
    // means 0.0 and -0.0 differ, while a NaN equals itself.
    return m_bits == other.m_bits;
}
