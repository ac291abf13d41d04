/*
 * Stores the objects of a graph in a deque and hands out their positions as NrbfRef. The typed Add
 * methods fill an NrbfObject and go through the plain Add, which appends; as nothing is ever
 * removed, an index keeps naming the same object, and Find turns it back into a pointer.
 */
#include "platform/serialization/NrbfGraph.h"

NrbfRef NrbfGraph::Add(NrbfObject object) {
    m_objects.push_back(std::move(object));
    return NrbfRef{static_cast<std::uint32_t>(m_objects.size() - 1)};
}

NrbfRef NrbfGraph::AddString(std::string text) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::String;
    object.text = std::move(text);
    return Add(std::move(object));
}

NrbfRef NrbfGraph::AddClass(std::shared_ptr<const NrbfClassInfo> classInfo,
                            std::vector<NrbfValue> values, bool isValueType) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.classInfo = std::move(classInfo);
    object.values = std::move(values);
    object.isValueType = isValueType;
    return Add(std::move(object));
}

NrbfRef NrbfGraph::AddArray(NrbfMemberType elementType, std::vector<NrbfValue> elements) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.elementType = std::move(elementType);
    object.shape = NrbfArrayShape::Single;
    // Takes the element count before elements is moved from below.
    object.lengths = {static_cast<std::int32_t>(elements.size())};
    object.lowerBounds = {0};
    object.values = std::move(elements);
    return Add(std::move(object));
}

NrbfRef NrbfGraph::EmptyArray(const NrbfMemberType& elementType) {
    // A linear search by type equality. An array is created at the first request for a type and
    // remembered, so later requests get the same NrbfRef.
    for (const auto& [type, array] : m_emptyArrays) {
        if (type == elementType) {
            return array;
        }
    }
    NrbfRef array = AddArray(elementType, {});
    m_emptyArrays.emplace_back(elementType, array);
    return array;
}

const NrbfObject* NrbfGraph::Find(NrbfRef object) const {
    return object.index < m_objects.size() ? &m_objects[object.index] : nullptr;
}

NrbfObject* NrbfGraph::Find(NrbfRef object) {
    return object.index < m_objects.size() ? &m_objects[object.index] : nullptr;
}
