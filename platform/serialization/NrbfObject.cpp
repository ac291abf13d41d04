/*
 * Looks up a class member's position by exact name and tests for plain zero-based arrays.
 */
#include "platform/serialization/NrbfObject.h"

std::optional<std::size_t> NrbfClassInfo::MemberIndex(std::string_view memberName) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) {
            return i;
        }
    }
    return std::nullopt;
}

bool NrbfObject::IsSimpleArray() const {
    // Missing lower bounds count as zero; an offset shape qualifies when its bound is 0.
    return kind == Kind::Array && lengths.size() == 1 &&
           (lowerBounds.empty() || lowerBounds[0] == 0) &&
           (shape == NrbfArrayShape::Single || shape == NrbfArrayShape::SingleOffset);
}
