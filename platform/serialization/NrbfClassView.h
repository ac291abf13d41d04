#pragma once
// Reads the members of one class object of a graph by name, with type checks, for mapping a
// record's fields. Every getter gives an error naming the class and the member when the member
// is missing or holds another type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/NrbfResult.h"

class NrbfClassView {
public:
    // An error unless the object is a class object of the graph.
    static NrbfResult<NrbfClassView> Of(const NrbfGraph& graph, NrbfRef object);

    const std::string& ClassName() const { return m_object->classInfo->name; }
    const std::string& LibraryName() const { return m_object->classInfo->libraryName; }
    bool Has(std::string_view member) const;

    NrbfResult<NrbfValue> Get(std::string_view member) const;
    NrbfResult<bool> GetBoolean(std::string_view member) const;
    NrbfResult<std::int32_t> GetInt32(std::string_view member) const;
    // Nothing for null.
    NrbfResult<std::optional<std::string>> GetString(std::string_view member) const;
    // Nothing for null; otherwise the object referred to.
    NrbfResult<std::optional<NrbfRef>> GetObject(std::string_view member) const;
    // Lists, nothing for null: see NrbfList::ReadInt32s, ReadStrings and ReadObjects.
    NrbfResult<std::optional<std::vector<std::int32_t>>> GetInt32List(std::string_view member) const;
    NrbfResult<std::optional<std::vector<std::optional<std::string>>>> GetStringList(
        std::string_view member) const;
    NrbfResult<std::optional<std::vector<std::optional<NrbfRef>>>> GetObjectList(
        std::string_view member) const;

private:
    NrbfClassView(const NrbfGraph& graph, const NrbfObject& object) : m_graph(&graph), m_object(&object) {}
    NrbfError MemberError(std::string_view member, std::string_view problem) const;

    const NrbfGraph* m_graph;
    const NrbfObject* m_object;
};
