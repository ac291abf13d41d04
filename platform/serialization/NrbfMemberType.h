#pragma once
// The declared type of a class member or of an array's elements, as the format records it: a
// binary type and, for some of them, a primitive type or a class name (with its library).

#include <cstdint>
#include <string>

#include "platform/serialization/NrbfValue.h"

// The binary types of the format, numbered as on the wire.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,  // a class of the runtime's core library, named without a library
    Class = 4,        // a class of a named library
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;    // SystemClass and Class: the full type name
    std::string libraryName;  // Class: the library's name

    static NrbfMemberType Primitive(NrbfPrimitiveType type);
    static NrbfMemberType String();
    static NrbfMemberType Object();
    static NrbfMemberType SystemClass(std::string name);
    static NrbfMemberType Class(std::string name, std::string library);
    static NrbfMemberType ObjectArray();
    static NrbfMemberType StringArray();
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);

    // The factories leave unused fields at their defaults, so plain comparison is exact.
    bool operator==(const NrbfMemberType&) const = default;
};
