#pragma once
// An object of a deserialised graph: a string, an object of a class with named members, or an
// array. Objects refer to each other through NrbfValue references into their NrbfGraph.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfMemberType.h"
#include "platform/serialization/NrbfValue.h"

// The layout of a class: shared by every object of the class, as the file shares it.
struct NrbfClassInfo {
    std::string name;         // the full type name, e.g. "GameData"
    std::string libraryName;  // empty for a system class of the runtime's core library
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;  // one per member name

    std::optional<std::size_t> MemberIndex(std::string_view memberName) const;
    bool operator==(const NrbfClassInfo&) const = default;
};

// The shapes of an array, numbered as on the wire.
enum class NrbfArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

struct NrbfObject {
    enum class Kind : std::uint8_t { String, Class, Array };

    Kind kind = Kind::String;

    // String: UTF-8 text, as stored in the file.
    std::string text;

    // Class: the layout and one value per member, in member order.
    std::shared_ptr<const NrbfClassInfo> classInfo;
    // A value type (struct): written inline where a member or an element of its class type holds
    // it, never shared by reference. Objects read inline from a file are value types.
    bool isValueType = false;

    // Array: the element type, the shape, one length (and lower bound) per dimension.
    NrbfMemberType elementType;
    NrbfArrayShape shape = NrbfArrayShape::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;  // zeros unless the shape has offsets

    // Class: member values; array: elements in row-major order.
    std::vector<NrbfValue> values;

    // A single-dimensional array with a lower bound of zero.
    bool IsSimpleArray() const;
};
