/*
 * Gives typed, checked access to the members of one class object in a graph. Of() verifies the
 * object once, and the getters then rely on that check. Each getter goes through Get(), directly
 * or by way of GetObject(), and turns a missing member or a wrong type into an error naming class
 * and member.
 */
#include "platform/serialization/NrbfClassView.h"

#include "platform/serialization/NrbfList.h"

NrbfResult<NrbfClassView> NrbfClassView::Of(const NrbfGraph& graph, NrbfRef object) {
    const NrbfObject* found = graph.Find(object);
    // The size comparison lets Get() use a name's index on the values without a bounds check.
    if (!found || found->kind != NrbfObject::Kind::Class || !found->classInfo ||
        found->classInfo->memberNames.size() != found->values.size()) {
        return NrbfError{"not a class object", 0};
    }
    return NrbfClassView(graph, *found);
}

// Builds messages of the form "Class.member: problem". The offset is 0 because the view works on
// graph objects, not on positions in a text.
NrbfError NrbfClassView::MemberError(std::string_view member, std::string_view problem) const {
    return NrbfError{ClassName() + "." + std::string(member) + ": " + std::string(problem), 0};
}

bool NrbfClassView::Has(std::string_view member) const {
    return m_object->classInfo->MemberIndex(member).has_value();
}

NrbfResult<NrbfValue> NrbfClassView::Get(std::string_view member) const {
    auto index = m_object->classInfo->MemberIndex(member);
    if (!index) {
        return MemberError(member, "missing");
    }
    return m_object->values[*index];
}

NrbfResult<bool> NrbfClassView::GetBoolean(std::string_view member) const {
    auto value = Get(member);
    if (!value) {
        return value.Error();
    }
    auto result = value->AsBoolean();
    if (!result) {
        return MemberError(member, "not a Boolean");
    }
    return *result;
}

NrbfResult<std::int32_t> NrbfClassView::GetInt32(std::string_view member) const {
    auto value = Get(member);
    if (!value) {
        return value.Error();
    }
    auto result = value->AsInt32();
    if (!result) {
        return MemberError(member, "not an Int32");
    }
    return *result;
}

// Has three outcomes: an error, an empty optional for a null member, or the text.
NrbfResult<std::optional<std::string>> NrbfClassView::GetString(std::string_view member) const {
    auto object = GetObject(member);
    if (!object) {
        return object.Error();
    }
    if (!*object) {
        return std::optional<std::string>();
    }
    // The first star unwraps the result and the second the optional. Find() needs no null check
    // because GetObject() has already looked up the same reference.
    const NrbfObject* found = m_graph->Find(**object);
    if (found->kind != NrbfObject::Kind::String) {
        return MemberError(member, "not a string");
    }
    return std::optional<std::string>(found->text);
}

NrbfResult<std::optional<NrbfRef>> NrbfClassView::GetObject(std::string_view member) const {
    auto value = Get(member);
    if (!value) {
        return value.Error();
    }
    // Null is a valid answer here, so it is separated before the reference test, which would
    // report it as an error.
    if (value->IsNull()) {
        return std::optional<NrbfRef>();
    }
    auto ref = value->AsReference();
    // A reference whose target is not in the graph is refused too, so callers can look up what
    // they receive.
    if (!ref || !m_graph->Find(*ref)) {
        return MemberError(member, "not an object");
    }
    return std::optional<NrbfRef>(*ref);
}

namespace {

// Reads a list member with one of NrbfList's readers; nothing for null.
template <typename T, typename Reader>
NrbfResult<std::optional<T>> ReadListMember(const NrbfGraph& graph, const NrbfClassView& view,
                                            std::string_view member, Reader read) {
    // Missing members and non-references are rejected here, so the reader runs only on a reference
    // found in the graph.
    auto object = view.GetObject(member);
    if (!object) {
        return object.Error();
    }
    if (!*object) {
        return std::optional<T>();
    }
    NrbfResult<T> entries = read(graph, **object);
    if (!entries) {
        // The reader does not know which member it was given, so its message is put behind the
        // class and member name.
        return NrbfError{view.ClassName() + "." + std::string(member) + ": " + entries.Error().message, 0};
    }
    return std::optional<T>(std::move(*entries));
}

}  // namespace

NrbfResult<std::optional<std::vector<std::int32_t>>> NrbfClassView::GetInt32List(
    std::string_view member) const {
    // The three list getters differ only in element type and in the NrbfList reader they pass.
    return ReadListMember<std::vector<std::int32_t>>(*m_graph, *this, member, &NrbfList::ReadInt32s);
}

NrbfResult<std::optional<std::vector<std::optional<std::string>>>> NrbfClassView::GetStringList(
    std::string_view member) const {
    return ReadListMember<std::vector<std::optional<std::string>>>(*m_graph, *this, member,
                                                                   &NrbfList::ReadStrings);
}

NrbfResult<std::optional<std::vector<std::optional<NrbfRef>>>> NrbfClassView::GetObjectList(
    std::string_view member) const {
    return ReadListMember<std::vector<std::optional<NrbfRef>>>(*m_graph, *this, member,
                                                               &NrbfList::ReadObjects);
}
