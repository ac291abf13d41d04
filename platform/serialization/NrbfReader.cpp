/*
 * Turns a byte stream of records into an NrbfGraph in one forward pass, followed by a pass over
 * the references. Run checks the header and reads records up to the message end; a slot may hold a
 * further object record, so ReadObjectRecord, ReadClass or ReadArray, ReadSlots and
 * ReadValueRecord recurse. Libraries, class layouts and objects are kept by id, since other
 * records name them so. References become fixups, which ResolveFixups fills in once the records
 * are read. The first failure ends the read, and false is passed up to Run.
 */
#include "platform/serialization/NrbfReader.h"

#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfRecordType.h"

namespace {

// The smallest encoding of one primitive value, in bytes (a char is 1 to 3 bytes of UTF-8, a
// decimal a length-prefixed text).
std::size_t MinPrimitiveSize(NrbfPrimitiveType type) {
    // For the fixed-size types this is also the exact size, and ReadPrimitive reads that many
    // bytes.
    switch (type) {
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

// Whether an object may stand where the declared type says (checked for the types that fix it).
bool Fits(const NrbfMemberType& declared, const NrbfObject& object) {
    switch (declared.binaryType) {
        case NrbfBinaryType::String: return object.kind == NrbfObject::Kind::String;
        case NrbfBinaryType::PrimitiveArray:
            return object.kind == NrbfObject::Kind::Array &&
                   object.elementType.binaryType == NrbfBinaryType::Primitive &&
                   object.elementType.primitiveType == declared.primitiveType;
        // The standard reader also takes an array of objects for a string array (its elements
        // are checked where they are used: strings or nulls) and any array of references for an
        // object array, as the runtime's arrays are covariant.
        case NrbfBinaryType::StringArray:
            return object.kind == NrbfObject::Kind::Array &&
                   (object.elementType.binaryType == NrbfBinaryType::String ||
                    object.elementType.binaryType == NrbfBinaryType::Object);
        case NrbfBinaryType::ObjectArray:
            return object.kind == NrbfObject::Kind::Array &&
                   object.elementType.binaryType != NrbfBinaryType::Primitive;
        // Arrays are let through as well as class objects, because an array of a class is declared
        // under a class name such as "X[]". The names themselves are not compared.
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: return object.kind != NrbfObject::Kind::String;
        case NrbfBinaryType::Object: return true;
        // A primitive slot holds a bare value, never an object.
        case NrbfBinaryType::Primitive: return false;
    }
    return false;
}

// The state of one read: the position, the ids seen so far and the graph being built. Run moves
// the graph out at the end, so a Parser serves a single call.
class Parser {
public:
    // The bytes are viewed, not copied, so they must outlive the call of Run.
    Parser(std::span<const std::uint8_t> bytes, const NrbfReadLimits& limits)
        : m_bytes(bytes), m_limits(limits) {}

    NrbfResult<NrbfGraph> Run();

private:
    // A member reference, resolved once every record is read.
    struct Fixup {
        // The object whose values receive the reference, at index slot. It is in the graph before
        // its slots are read, so its NrbfRef is already final.
        NrbfRef owner;
        std::uint32_t slot = 0;
        std::int32_t id = 0;
        // Kept so that ResolveFixups can apply Fits, which has to wait until the target is known.
        NrbfMemberType declared;
        std::size_t offset = 0;
    };

    // Records the error and returns false for the caller to pass on. A Parser method that returns
    // false has gone through here, which is why Run may dereference m_error.
    bool Fail(std::string message, std::size_t offset);
    bool Fail(std::string message) { return Fail(std::move(message), m_offset); }
    bool Need(std::size_t count, const char* what);
    // m_offset moves forward only after Need has found enough bytes, so the subtraction cannot
    // wrap.
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

    // The Read methods return true with out set, or false with the error recorded, when out must
    // not be used. The argument what names the item in the error message.
    bool ReadByte(std::uint8_t& out, const char* what);
    bool ReadBits(std::size_t count, std::uint64_t& out, const char* what);
    bool ReadInt32(std::int32_t& out, const char* what);
    bool ReadCount(std::int32_t& out, const char* what);
    bool ReadText(std::string& out, const char* what);
    bool ReadChar(char16_t& out);
    bool ReadPrimitiveType(NrbfPrimitiveType& out);
    bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out);
    bool ReadLibrary();
    bool ReadLibraryName(std::string& out);
    bool ReadBinaryType(NrbfBinaryType& out);
    bool ReadTypeInfo(NrbfMemberType& type);

    bool Charge(std::size_t count);
    bool Register(std::int32_t id, NrbfRef object, std::size_t recordOffset);

    // The caller has already consumed the tag, so the record methods take m_offset - 1 as the
    // start of the record. inlineValue is true for a record that sits in a slot of another object.
    bool ReadObjectRecord(std::uint8_t tag, std::size_t depth, bool inlineValue, NrbfRef& out);
    bool ReadClass(NrbfRecordType type, std::size_t depth, bool inlineValue, NrbfRef& out);
    bool ReadStringObject(NrbfRef& out);
    bool ReadArray(NrbfRecordType type, std::size_t depth, bool inlineValue, NrbfRef& out);
    bool ReadSlots(NrbfRef owner, const std::vector<NrbfMemberType>& types, std::size_t count,
                   std::size_t depth, std::vector<NrbfValue>& values);
    bool ReadValueRecord(const NrbfMemberType& declared, std::size_t depth, NrbfRef owner,
                         std::uint32_t slot, NrbfValue& out, std::size_t& nullRun);
    bool ResolveFixups();

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    NrbfReadLimits m_limits;
    // Objects, members and elements counted so far; Charge keeps it at or below the limit.
    std::size_t m_values = 0;
    NrbfGraph m_graph;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    // Strings, classes and arrays share one id space, inline ones included.
    std::unordered_map<std::int32_t, NrbfRef> m_objects;
    // Layouts under the object id of the class record that spelled them out.
    std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> m_metadata;
    std::unordered_set<std::uint32_t> m_inlineObjects;  // classes and arrays read inside a value
    std::vector<Fixup> m_fixups;
    std::optional<NrbfError> m_error;
};

bool Parser::Fail(std::string message, std::size_t offset) {
    // A later call leaves the first error in place, so the message names the point where the read
    // broke.
    if (!m_error) {
        m_error = NrbfError{std::move(message), offset};
    }
    return false;
}

bool Parser::Need(std::size_t count, const char* what) {
    // Compares with what is left instead of adding to m_offset, so a huge count cannot overflow.
    // With 4 bytes left, 4 passes and 5 fails.
    if (count > Remaining()) {
        return Fail(std::string("unexpected end of data in ") + what);
    }
    return true;
}

bool Parser::ReadByte(std::uint8_t& out, const char* what) {
    if (!Need(1, what)) {
        return false;
    }
    out = m_bytes[m_offset++];
    return true;
}

bool Parser::ReadBits(std::size_t count, std::uint64_t& out, const char* what) {
    if (!Need(count, what)) {
        return false;
    }
    // Little-endian: byte i supplies the bits from 8 * i up, so 10 27 gives 0x2710, which is
    // 10000. The count may be at most 8, the width of out.
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        out |= static_cast<std::uint64_t>(m_bytes[m_offset + i]) << (8 * i);
    }
    m_offset += count;
    return true;
}

bool Parser::ReadInt32(std::int32_t& out, const char* what) {
    std::uint64_t bits = 0;
    if (!ReadBits(4, bits, what)) {
        return false;
    }
    // Going through the unsigned type keeps the 32 bits as they are, so ff ff ff ff becomes -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

bool Parser::ReadCount(std::int32_t& out, const char* what) {
    std::size_t at = m_offset;
    if (!ReadInt32(out, what)) {
        return false;
    }
    // Refusing negatives here lets the callers cast the count to std::size_t, where -1 would
    // become a huge size.
    if (out < 0) {
        return Fail(std::string("negative ") + what + " " + std::to_string(out), at);
    }
    return true;
}

// A length-prefixed string: the byte length as a 7-bit varint of at most 5 bytes, then UTF-8.
bool Parser::ReadText(std::string& out, const char* what) {
    std::size_t at = m_offset;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte, what)) {
            return false;
        }
        // The fifth byte may supply bits 28 to 30 and nothing more. This caps a length at
        // 2147483647 and, as a continuation bit is refused too, ends the loop after five bytes.
        if (shift == 28 && byte > 0x07) {
            return Fail(std::string("bad length prefix of ") + what, at);
        }
        // The low seven bits come first: ac 02 gives 44 + (2 << 7) = 300.
        length |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // Checked before the text is assigned, so a length beyond the data fails without an allocation
    // of that size.
    if (!Need(static_cast<std::size_t>(length), what)) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_offset),
               static_cast<std::size_t>(length));
    m_offset += static_cast<std::size_t>(length);
    return true;
}

// A char is one UTF-16 code unit stored as 1 to 3 bytes of UTF-8.
bool Parser::ReadChar(char16_t& out) {
    std::size_t at = m_offset;
    std::uint8_t lead = 0;
    if (!ReadByte(lead, "a char")) {
        return false;
    }
    std::size_t extra = 0;
    std::uint32_t code = lead;
    // The smallest code that needs this many bytes; a smaller one is an overlong form and is
    // refused after the loop.
    std::uint32_t least = 0;
    // c0 and c1 could only begin overlong forms, so they end in the error below, as do stray
    // continuation bytes and leads from f0 up, whose code points do not fit one UTF-16 unit.
    if (lead >= 0xc2 && lead <= 0xdf) {
        extra = 1;
        code = lead & 0x1fu;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        extra = 2;
        code = lead & 0x0fu;
        least = 0x800;
    } else if (lead >= 0x80) {
        return Fail("bad UTF-8 in a char", at);
    }
    for (std::size_t i = 0; i < extra; ++i) {
        std::uint8_t next = 0;
        if (!ReadByte(next, "a char")) {
            return false;
        }
        if ((next & 0xc0) != 0x80) {
            return Fail("bad UTF-8 in a char", at);
        }
        // Appends six bits per byte: c3 a9 starts with 3 and gives (3 << 6) | 0x29 = 0xe9.
        code = (code << 6) | (next & 0x3fu);
    }
    // For example, e0 80 80 decodes to 0, below 0x800. A surrogate half passes, as it is a code
    // unit of its own: ed a0 80 gives 0xd800.
    if (code < least) {
        return Fail("bad UTF-8 in a char", at);
    }
    out = static_cast<char16_t>(code);
    return true;
}

bool Parser::ReadPrimitiveType(NrbfPrimitiveType& out) {
    std::size_t at = m_offset;
    std::uint8_t wire = 0;
    if (!ReadByte(wire, "a primitive type")) {
        return false;
    }
    if (!IsNrbfPrimitiveType(wire)) {
        return Fail("unknown primitive type " + std::to_string(wire), at);
    }
    out = static_cast<NrbfPrimitiveType>(wire);
    return true;
}

bool Parser::ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out) {
    std::uint64_t bits = 0;
    // Handles the types that need more than a fixed number of bytes: a boolean is limited to 0 and
    // 1, and a char and a decimal vary in length.
    switch (type) {
        case NrbfPrimitiveType::Boolean: {
            std::size_t at = m_offset;
            if (!ReadBits(1, bits, "a boolean")) {
                return false;
            }
            if (bits > 1) {
                return Fail("boolean value " + std::to_string(bits), at);
            }
            out = NrbfValue::Boolean(bits != 0);
            return true;
        }
        case NrbfPrimitiveType::Char: {
            char16_t unit = 0;
            if (!ReadChar(unit)) {
                return false;
            }
            out = NrbfValue::Char(unit);
            return true;
        }
        case NrbfPrimitiveType::Decimal: {
            std::string text;
            if (!ReadText(text, "a decimal")) {
                return false;
            }
            out = NrbfValue::Decimal(std::move(text));
            return true;
        }
        default: break;
    }
    if (!ReadBits(MinPrimitiveSize(type), bits, "a primitive value")) {
        return false;
    }
    // The casts keep the low bits, so a signed type comes out in two's complement: an SByte of ff
    // is -1.
    switch (type) {
        case NrbfPrimitiveType::Byte: out = NrbfValue::Byte(static_cast<std::uint8_t>(bits)); break;
        case NrbfPrimitiveType::SByte: out = NrbfValue::SByte(static_cast<std::int8_t>(bits)); break;
        case NrbfPrimitiveType::Int16: out = NrbfValue::Int16(static_cast<std::int16_t>(bits)); break;
        case NrbfPrimitiveType::UInt16:
            out = NrbfValue::UInt16(static_cast<std::uint16_t>(bits));
            break;
        case NrbfPrimitiveType::Int32: out = NrbfValue::Int32(static_cast<std::int32_t>(bits)); break;
        case NrbfPrimitiveType::UInt32:
            out = NrbfValue::UInt32(static_cast<std::uint32_t>(bits));
            break;
        case NrbfPrimitiveType::Int64: out = NrbfValue::Int64(static_cast<std::int64_t>(bits)); break;
        case NrbfPrimitiveType::UInt64: out = NrbfValue::UInt64(bits); break;
        // The bits are reinterpreted, not converted: 00 00 80 3f is 0x3f800000 and gives 1.0.
        case NrbfPrimitiveType::Single:
            out = NrbfValue::Single(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
            break;
        case NrbfPrimitiveType::Double: out = NrbfValue::Double(std::bit_cast<double>(bits)); break;
        case NrbfPrimitiveType::TimeSpan:
            out = NrbfValue::TimeSpan(static_cast<std::int64_t>(bits));
            break;
        case NrbfPrimitiveType::DateTime:
            out = NrbfValue::DateTime(static_cast<std::int64_t>(bits));
            break;
        default: return Fail("unknown primitive type");
    }
    return true;
}

bool Parser::ReadLibrary() {
    std::size_t at = m_offset;
    std::int32_t id = 0;
    std::string name;
    if (!ReadInt32(id, "a library record") || !ReadText(name, "a library name")) {
        return false;
    }
    // emplace leaves an existing entry alone, so a repeated id is reported and the first name is
    // not replaced.
    if (!m_libraries.emplace(id, std::move(name)).second) {
        return Fail("library id " + std::to_string(id) + " defined twice", at);
    }
    return true;
}

bool Parser::ReadLibraryName(std::string& out) {
    std::size_t at = m_offset;
    std::int32_t id = 0;
    if (!ReadInt32(id, "a library id")) {
        return false;
    }
    // The library record must come before the first class that names it, since the name is copied
    // here and not resolved later.
    auto found = m_libraries.find(id);
    if (found == m_libraries.end()) {
        return Fail("unknown library id " + std::to_string(id), at);
    }
    out = found->second;
    return true;
}

bool Parser::ReadBinaryType(NrbfBinaryType& out) {
    std::size_t at = m_offset;
    std::uint8_t wire = 0;
    if (!ReadByte(wire, "a member type")) {
        return false;
    }
    // PrimitiveArray is the highest wire number and the numbers run from 0 without a gap, so one
    // comparison covers the range.
    if (wire > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
        return Fail("unknown member type " + std::to_string(wire), at);
    }
    out = static_cast<NrbfBinaryType>(wire);
    return true;
}

// The additional information that follows the binary types of a record, for one of them.
bool Parser::ReadTypeInfo(NrbfMemberType& type) {
    // A primitive or an array of primitives carries a type byte, a system class its name, and a
    // class its name and then a library id. The other types add nothing.
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: return ReadPrimitiveType(type.primitiveType);
        case NrbfBinaryType::SystemClass: return ReadText(type.className, "a class name");
        case NrbfBinaryType::Class:
            return ReadText(type.className, "a class name") && ReadLibraryName(type.libraryName);
        default: return true;
    }
}

bool Parser::Charge(std::size_t count) {
    // The subtraction cannot wrap, as m_values never passes the limit, whereas a sum could
    // overflow. With a limit of 100 and 98 used, 2 more pass and 3 fail.
    if (count > m_limits.maxValues - m_values) {
        return Fail("more than " + std::to_string(m_limits.maxValues) + " values");
    }
    m_values += count;
    return true;
}

bool Parser::Register(std::int32_t id, NrbfRef object, std::size_t recordOffset) {
    // Classes and arrays are registered before their slots are read, so a nested record that
    // repeats its owner's id is refused.
    if (!m_objects.emplace(id, object).second) {
        return Fail("object id " + std::to_string(id) + " defined twice", recordOffset);
    }
    return true;
}

bool Parser::ReadObjectRecord(std::uint8_t tag, std::size_t depth, bool inlineValue, NrbfRef& out) {
    // Records in slots come back here with depth + 1, so the limit bounds the recursion. Top-level
    // records have depth 0, so a maxDepth of 2 allows two levels below them.
    if (depth > m_limits.maxDepth) {
        return Fail("records nested deeper than " + std::to_string(m_limits.maxDepth));
    }
    auto type = static_cast<NrbfRecordType>(tag);
    switch (type) {
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembers:
        case NrbfRecordType::ClassWithMembers:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes: return ReadClass(type, depth, inlineValue, out);
        case NrbfRecordType::BinaryObjectString: return ReadStringObject(out);
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString: return ReadArray(type, depth, inlineValue, out);
        // Nulls, references and typed primitives also end here when they stand outside a slot.
        default: return Fail("unexpected record type " + std::to_string(tag), m_offset - 1);
    }
}

bool Parser::ReadClass(NrbfRecordType type, std::size_t depth, bool inlineValue, NrbfRef& out) {
    std::size_t at = m_offset - 1;
    std::int32_t id = 0;
    if (!ReadInt32(id, "a class record")) {
        return false;
    }
    std::shared_ptr<const NrbfClassInfo> info;
    // The short form reuses the layout of an earlier class record, named by that record's object
    // id. The earlier object may still be open: it can hold another of its own class, since the
    // layout is stored before the slots are read.
    if (type == NrbfRecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!ReadInt32(metadataId, "a class record")) {
            return false;
        }
        auto found = m_metadata.find(metadataId);
        if (found == m_metadata.end()) {
            return Fail("class record refers to unknown metadata id " + std::to_string(metadataId), at);
        }
        info = found->second;
    } else {
        bool withTypes = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                         type == NrbfRecordType::ClassWithMembersAndTypes;
        bool system = type == NrbfRecordType::SystemClassWithMembers ||
                      type == NrbfRecordType::SystemClassWithMembersAndTypes;
        auto created = std::make_shared<NrbfClassInfo>();
        std::int32_t count = 0;
        if (!ReadText(created->name, "a class name") || !ReadCount(count, "member count")) {
            return false;
        }
        // Each member name takes at least one byte.
        if (!Need(static_cast<std::size_t>(count), "member names")) {
            return false;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            created->memberNames.emplace_back();
            if (!ReadText(created->memberNames.back(), "a member name")) {
                return false;
            }
        }
        if (withTypes) {
            if (!Need(static_cast<std::size_t>(count), "member types")) {
                return false;
            }
            created->memberTypes.resize(static_cast<std::size_t>(count));
            // The binary types come as one block and the additional information as a second, hence
            // two loops. An Int32 and a String member give the bytes 0 and 1, then a primitive
            // type byte for the first member.
            for (auto& memberType : created->memberTypes) {
                if (!ReadBinaryType(memberType.binaryType)) {
                    return false;
                }
            }
            for (auto& memberType : created->memberTypes) {
                if (!ReadTypeInfo(memberType)) {
                    return false;
                }
            }
        } else {
            // Without types every value is a record of its own, as for a member of type Object.
            created->memberTypes.assign(static_cast<std::size_t>(count), NrbfMemberType::Object());
        }
        // The library id stands last in the record, after the names and types; a system class has
        // none.
        if (!system && !ReadLibraryName(created->libraryName)) {
            return false;
        }
        info = created;
        m_metadata.emplace(id, info);
    }
    std::size_t count = info->memberNames.size();
    // One for the object and one per member. A ClassWithId record can name a layout of many
    // members in a few bytes, so the charge, not the data's length, bounds what ReadSlots
    // allocates next.
    if (!Charge(1 + count)) {
        return false;
    }
    // Added with no values yet, to obtain the NrbfRef that fixups of its slots need as their
    // owner.
    out = m_graph.AddClass(info, {}, inlineValue);
    if (inlineValue) {
        m_inlineObjects.insert(out.index);
    }
    if (!Register(id, out, at)) {
        return false;
    }
    std::vector<NrbfValue> values;
    if (!ReadSlots(out, info->memberTypes, count, depth, values)) {
        return false;
    }
    // The values move in once the nested records are read; ResolveFixups later writes into this
    // finished vector.
    m_graph.Find(out)->values = std::move(values);
    return true;
}

bool Parser::ReadStringObject(NrbfRef& out) {
    std::size_t at = m_offset - 1;
    std::int32_t id = 0;
    std::string text;
    if (!ReadInt32(id, "a string record") || !ReadText(text, "a string") || !Charge(1)) {
        return false;
    }
    // Unlike a class or an array, a string is not entered in m_inlineObjects, so one first met
    // inside a slot can be referred to from elsewhere.
    out = m_graph.AddString(std::move(text));
    return Register(id, out, at);
}

bool Parser::ReadArray(NrbfRecordType type, std::size_t depth, bool inlineValue, NrbfRef& out) {
    std::size_t at = m_offset - 1;
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    std::int32_t id = 0;
    if (!ReadInt32(id, "an array record")) {
        return false;
    }
    std::size_t total = 0;
    if (type == NrbfRecordType::BinaryArray) {
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        std::size_t shapeAt = m_offset;
        if (!ReadByte(shape, "an array record")) {
            return false;
        }
        if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset)) {
            return Fail("unknown array shape " + std::to_string(shape), shapeAt);
        }
        array.shape = static_cast<NrbfArrayShape>(shape);
        bool rectangular = array.shape == NrbfArrayShape::Rectangular ||
                           array.shape == NrbfArrayShape::RectangularOffset;
        bool offsets = array.shape == NrbfArrayShape::SingleOffset ||
                       array.shape == NrbfArrayShape::JaggedOffset ||
                       array.shape == NrbfArrayShape::RectangularOffset;
        std::size_t rankAt = m_offset;
        if (!ReadInt32(rank, "an array rank")) {
            return false;
        }
        // The runtime's arrays have at most 32 dimensions.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
            return Fail("array rank " + std::to_string(rank), rankAt);
        }
        total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length = 0;
            if (!ReadCount(length, "array length")) {
                return false;
            }
            array.lengths.push_back(length);
            // The division tests the product without forming it: with a limit of 100, lengths 20
            // and 6 fail because 20 > 100 / 6 = 16. A length of 0 is let through, as it cannot be
            // divided by and makes the total 0.
            if (length != 0 && total > m_limits.maxValues / static_cast<std::size_t>(length)) {
                return Fail("array of more than " + std::to_string(m_limits.maxValues) + " elements");
            }
            total *= static_cast<std::size_t>(length);
        }
        // The lower bounds follow the whole list of lengths and are present for the offset shapes
        // alone. Zeros are stored otherwise, so there is one entry per dimension either way.
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t lowerBound = 0;
            if (offsets && !ReadInt32(lowerBound, "an array lower bound")) {
                return false;
            }
            array.lowerBounds.push_back(lowerBound);
        }
        if (!ReadBinaryType(array.elementType.binaryType) || !ReadTypeInfo(array.elementType)) {
            return false;
        }
    } else {
        std::int32_t length = 0;
        if (!ReadCount(length, "array length")) {
            return false;
        }
        total = static_cast<std::size_t>(length);
        array.lengths = {length};
        array.lowerBounds = {0};
        if (type == NrbfRecordType::ArraySinglePrimitive) {
            array.elementType.binaryType = NrbfBinaryType::Primitive;
            if (!ReadPrimitiveType(array.elementType.primitiveType)) {
                return false;
            }
        } else if (type == NrbfRecordType::ArraySingleString) {
            array.elementType = NrbfMemberType::String();
        } else {
            array.elementType = NrbfMemberType::Object();
        }
    }
    bool primitive = array.elementType.binaryType == NrbfBinaryType::Primitive;
    // An Int32 array of 5 elements with 19 bytes left fails, as 19 / 4 = 4. The test is left to
    // primitives because other elements can take less than a byte each, in a run of nulls.
    if (primitive && total > Remaining() / MinPrimitiveSize(array.elementType.primitiveType)) {
        return Fail("array of " + std::to_string(total) + " elements is longer than the data");
    }
    // Charged before ReadSlots allocates. This matters for arrays of references, where a null run
    // of five bytes can stand for a great many elements.
    if (!Charge(1) || !Charge(total)) {
        return false;
    }
    // Copied first, because array is moved from on the next line and ReadSlots still needs the
    // type.
    NrbfMemberType elementType = array.elementType;
    out = m_graph.Add(std::move(array));
    if (inlineValue) {
        m_inlineObjects.insert(out.index);
    }
    if (!Register(id, out, at)) {
        return false;
    }
    std::vector<NrbfValue> values;
    if (!ReadSlots(out, {elementType}, total, depth, values)) {
        return false;
    }
    m_graph.Find(out)->values = std::move(values);
    return true;
}

// Reads count slots (members or elements); types holds one type per slot, or one for all.
bool Parser::ReadSlots(NrbfRef owner, const std::vector<NrbfMemberType>& types, std::size_t count,
                       std::size_t depth, std::vector<NrbfValue>& values) {
    // The new slots are nulls, so a run of nulls needs no more than a step of i.
    values.resize(count);
    for (std::size_t i = 0; i < count;) {
        // A class with one member also takes types[0], which is its own type. An empty list of
        // types comes with a count of 0, so the loop does not start.
        const NrbfMemberType& type = types.size() == 1 ? types[0] : types[i];
        // A primitive slot holds the bare value without a record tag; its type comes from the
        // declaration.
        if (type.binaryType == NrbfBinaryType::Primitive) {
            if (!ReadPrimitive(type.primitiveType, values[i])) {
                return false;
            }
            ++i;
            continue;
        }
        std::size_t at = m_offset;
        std::size_t nullRun = 1;
        if (!ReadValueRecord(type, depth, owner, static_cast<std::uint32_t>(i), values[i], nullRun)) {
            return false;
        }
        // With 5 slots and i at 3, a run of 2 fits and a run of 3 fails.
        if (nullRun > count - i) {
            return Fail("a run of " + std::to_string(nullRun) + " nulls overruns its object", at);
        }
        i += nullRun;
    }
    return true;
}

// Reads the record in one slot not declared primitive. nullRun is changed by the two null-run
// records; otherwise the caller's 1 stands.
bool Parser::ReadValueRecord(const NrbfMemberType& declared, std::size_t depth, NrbfRef owner,
                             std::uint32_t slot, NrbfValue& out, std::size_t& nullRun) {
    for (;;) {
        // Set anew in each round, so after a library record it marks the value itself.
        std::size_t at = m_offset;
        std::uint8_t tag = 0;
        if (!ReadByte(tag, "a value")) {
            return false;
        }
        switch (static_cast<NrbfRecordType>(tag)) {
            // A library record may stand in front of the value; it fills no slot, so the loop goes
            // on to the next tag.
            case NrbfRecordType::BinaryLibrary:
                if (!ReadLibrary()) {
                    return false;
                }
                continue;
            case NrbfRecordType::ObjectNull: out = NrbfValue(); return true;
            case NrbfRecordType::ObjectNullMultiple256: {
                std::uint8_t count = 0;
                if (!ReadByte(count, "a null run")) {
                    return false;
                }
                // A run of 0 would keep ReadSlots on the same slot, as its index would not
                // advance.
                if (count == 0) {
                    return Fail("empty run of nulls", at);
                }
                nullRun = count;
                out = NrbfValue();
                return true;
            }
            case NrbfRecordType::ObjectNullMultiple: {
                std::int32_t count = 0;
                if (!ReadCount(count, "null run")) {
                    return false;
                }
                if (count == 0) {
                    return Fail("empty run of nulls", at);
                }
                nullRun = static_cast<std::size_t>(count);
                out = NrbfValue();
                return true;
            }
            case NrbfRecordType::MemberReference: {
                std::int32_t id = 0;
                if (!ReadInt32(id, "a member reference")) {
                    return false;
                }
                // The target may not have been read yet, so the slot stays null until
                // ResolveFixups fills it.
                m_fixups.push_back(Fixup{owner, slot, id, declared, at});
                out = NrbfValue();
                return true;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
                NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
                if (!ReadPrimitiveType(type) || !ReadPrimitive(type, out)) {
                    return false;
                }
                // A typed primitive may stand only in a slot declared Object. Slots declared
                // primitive do not get here, as ReadSlots reads them directly.
                if (declared.binaryType != NrbfBinaryType::Object) {
                    return Fail("a primitive where an object is declared", at);
                }
                return true;
            }
            default: {
                // Any other tag must start an object stored in the slot itself, one level deeper
                // and marked inline.
                NrbfRef object;
                if (!ReadObjectRecord(tag, depth + 1, true, object)) {
                    return false;
                }
                // Tested after the read, because the object's kind and element type are known only
                // then.
                if (!Fits(declared, *m_graph.Find(object))) {
                    return Fail("record of the wrong kind for its declared type", at);
                }
                out = NrbfValue::Reference(object);
                return true;
            }
        }
    }
}

bool Parser::ResolveFixups() {
    // Runs after the message end, so forward references and cycles resolve like any other.
    for (const Fixup& fixup : m_fixups) {
        auto found = m_objects.find(fixup.id);
        if (found == m_objects.end()) {
            return Fail("reference to missing object id " + std::to_string(fixup.id), fixup.offset);
        }
        // A class object or array stored inline belongs to its slot alone, so a reference to it is
        // an error and not a second owner.
        if (m_inlineObjects.count(found->second.index) != 0) {
            return Fail("reference to object id " + std::to_string(fixup.id) + " stored inline",
                        fixup.offset);
        }
        if (!Fits(fixup.declared, *m_graph.Find(found->second))) {
            return Fail("reference to object id " + std::to_string(fixup.id) +
                            " of the wrong kind for its declared type",
                        fixup.offset);
        }
        // The owner's values have their final length by now, and slot is below it because it came
        // from the loop in ReadSlots.
        m_graph.Find(fixup.owner)->values[fixup.slot] = NrbfValue::Reference(found->second);
    }
    return true;
}

NrbfResult<NrbfGraph> Parser::Run() {
    std::uint8_t tag = 0;
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadByte(tag, "the stream header")) {
        return *m_error;
    }
    if (tag != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
        return NrbfError{"no stream header", 0};
    }
    // Four Int32s follow the tag, at offsets 1, 5, 9 and 13. The fixed offsets in the errors below
    // point at the major version (9) and the root id (1).
    if (!ReadInt32(rootId, "the stream header") || !ReadInt32(headerId, "the stream header") ||
        !ReadInt32(major, "the stream header") || !ReadInt32(minor, "the stream header")) {
        return *m_error;
    }
    if (major != kNrbfMajorVersion || minor != kNrbfMinorVersion) {
        return NrbfError{"unsupported format version " + std::to_string(major) + "." +
                             std::to_string(minor),
                         9};
    }
    for (;;) {
        // Running out of bytes here is an error, since the stream must close with a message end.
        // Bytes after that record are not read.
        if (!ReadByte(tag, "the records (no message end)")) {
            return *m_error;
        }
        if (tag == static_cast<std::uint8_t>(NrbfRecordType::MessageEnd)) {
            break;
        }
        bool read = false;
        if (tag == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
            read = ReadLibrary();
        } else {
            // The reference is dropped, as other records reach a top-level object through its id
            // in m_objects.
            NrbfRef object;
            read = ReadObjectRecord(tag, 0, false, object);
        }
        if (!read) {
            return *m_error;
        }
    }
    if (!ResolveFixups()) {
        return *m_error;
    }
    // The root id comes in the header, before any object, so it can be looked up only now.
    auto root = m_objects.find(rootId);
    if (root == m_objects.end()) {
        return NrbfError{"root object id " + std::to_string(rootId) + " is not in the data", 1};
    }
    m_graph.SetRoot(root->second);
    // m_graph is a member, so it has to be moved explicitly to avoid copying the whole graph.
    return std::move(m_graph);
}

}  // namespace

// Names and texts are copied into strings during the read, so the caller may release the bytes
// once this returns.
NrbfResult<NrbfGraph> NrbfReader::Read(std::span<const std::uint8_t> bytes,
                                       const NrbfReadLimits& limits) {
    return Parser(bytes, limits).Run();
}
