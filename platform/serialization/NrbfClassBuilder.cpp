/*
 * Collects a class's member names, declared types and values in parallel lists, then hands them to
 * the graph as one object. The typed Add methods all end in AddMember(), and each returns the
 * builder so that calls can be chained. Build() comes last because it moves the collected data
 * out.
 */
#include "platform/serialization/NrbfClassBuilder.h"

#include <memory>
#include <utility>

NrbfClassBuilder::NrbfClassBuilder(NrbfGraph& graph, std::string className, std::string libraryName)
    : m_graph(graph) {
    m_info.name = std::move(className);
    m_info.libraryName = std::move(libraryName);
}

NrbfClassBuilder& NrbfClassBuilder::AddBoolean(std::string name, bool value) {
    return AddMember(std::move(name), NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
                     NrbfValue::Boolean(value));
}

NrbfClassBuilder& NrbfClassBuilder::AddInt32(std::string name, std::int32_t value) {
    return AddMember(std::move(name), NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                     NrbfValue::Int32(value));
}

NrbfClassBuilder& NrbfClassBuilder::AddPrimitive(std::string name, const NrbfValue& value) {
    return AddMember(std::move(name), NrbfMemberType::Primitive(value.PrimitiveType()), value);
}

NrbfClassBuilder& NrbfClassBuilder::AddString(std::string name, const std::optional<std::string>& text) {
    // The string joins the graph right here, before Build(), and the member holds just a reference
    // to it.
    NrbfValue value = text ? NrbfValue::Reference(m_graph.AddString(*text)) : NrbfValue();
    return AddMember(std::move(name), NrbfMemberType::String(), value);
}

// The three lists grow together, so one index describes one member.
NrbfClassBuilder& NrbfClassBuilder::AddMember(std::string name, NrbfMemberType type, NrbfValue value) {
    m_info.memberNames.push_back(std::move(name));
    m_info.memberTypes.push_back(std::move(type));
    m_values.push_back(std::move(value));
    return *this;
}

NrbfClassBuilder& NrbfClassBuilder::AsValueType() {
    m_isValueType = true;
    return *this;
}

NrbfRef NrbfClassBuilder::Build() {
    return m_graph.AddClass(std::make_shared<const NrbfClassInfo>(std::move(m_info)),
                            std::move(m_values), m_isValueType);
}
