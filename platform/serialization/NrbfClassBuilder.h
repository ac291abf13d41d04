#pragma once
// Builds one class object of a graph member by member, in declaration order, for writing a
// record: each Add names the member, fixes its declared type and gives its value.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/serialization/NrbfGraph.h"

class NrbfClassBuilder {
public:
    // libraryName empty: a system class of the runtime's core library.
    NrbfClassBuilder(NrbfGraph& graph, std::string className, std::string libraryName);

    NrbfClassBuilder& AddBoolean(std::string name, bool value);
    NrbfClassBuilder& AddInt32(std::string name, std::int32_t value);
    // Any primitive, declared with the value's own primitive type.
    NrbfClassBuilder& AddPrimitive(std::string name, const NrbfValue& value);
    // A new string object, or null for nothing.
    NrbfClassBuilder& AddString(std::string name, const std::optional<std::string>& text);
    // A member of any declared type; the value may be a reference to an object of the graph
    // (for example a string shared with another member, or a list), a primitive or null.
    NrbfClassBuilder& AddMember(std::string name, NrbfMemberType type, NrbfValue value);
    // Marks the class as a value type (a struct): written inline where a member or an element
    // of its class type holds it.
    NrbfClassBuilder& AsValueType();

    // Adds the object to the graph. Call once.
    NrbfRef Build();

private:
    NrbfGraph& m_graph;
    NrbfClassInfo m_info;
    std::vector<NrbfValue> m_values;
    bool m_isValueType = false;
};
