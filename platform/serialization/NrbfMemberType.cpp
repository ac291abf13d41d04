/*
 * Builds the member types, one factory per binary type. Each sets the fields its type uses and
 * leaves the rest at their defaults; the comparison covers every field, so a value left in an
 * unused one would make two equal types differ.
 */
#include "platform/serialization/NrbfMemberType.h"

#include <utility>

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::Primitive;
    result.primitiveType = type;
    return result;
}

NrbfMemberType NrbfMemberType::String() {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::String;
    return result;
}

// Relies on the default of binaryType, which is Object; changing that default would change this
// factory.
NrbfMemberType NrbfMemberType::Object() { return NrbfMemberType{}; }

NrbfMemberType NrbfMemberType::SystemClass(std::string name) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::SystemClass;
    result.className = std::move(name);
    return result;
}

NrbfMemberType NrbfMemberType::Class(std::string name, std::string library) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::Class;
    result.className = std::move(name);
    result.libraryName = std::move(library);
    return result;
}

NrbfMemberType NrbfMemberType::ObjectArray() {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::ObjectArray;
    return result;
}

NrbfMemberType NrbfMemberType::StringArray() {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::StringArray;
    return result;
}

// Differs from Primitive in the binary type alone: here the type is that of the elements.
NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type) {
    NrbfMemberType result;
    result.binaryType = NrbfBinaryType::PrimitiveArray;
    result.primitiveType = type;
    return result;
}
