#pragma once
// A deserialised object graph: owns its objects and names the root. Objects are addressed by
// NrbfRef; a reference stays valid for the graph's lifetime, and so does an NrbfObject&.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfObject.h"

class NrbfGraph {
public:
    NrbfRef Add(NrbfObject object);
    NrbfRef AddString(std::string text);
    NrbfRef AddClass(std::shared_ptr<const NrbfClassInfo> classInfo, std::vector<NrbfValue> values,
                     bool isValueType = false);
    // A single-dimensional, zero-based array.
    NrbfRef AddArray(NrbfMemberType elementType, std::vector<NrbfValue> elements);
    // The one empty array of this element type, shared by everything that uses it, as the
    // runtime shares one static empty array among all lists made empty.
    NrbfRef EmptyArray(const NrbfMemberType& elementType);

    // Nothing for a reference that is not of this graph.
    const NrbfObject* Find(NrbfRef object) const;
    NrbfObject* Find(NrbfRef object);
    std::size_t Count() const { return m_objects.size(); }

    NrbfRef Root() const { return m_root; }
    void SetRoot(NrbfRef root) { m_root = root; }

private:
    std::deque<NrbfObject> m_objects;
    std::vector<std::pair<NrbfMemberType, NrbfRef>> m_emptyArrays;
    NrbfRef m_root;
};
