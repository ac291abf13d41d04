/*
 * Builds list objects in a graph and reads them back. The typed AddInt32List and AddStringList
 * turn entries into values, pad them to the capacity and pass them to Add, which stores the array
 * and the list object that refers to it. In the other direction Read checks the object's members
 * and returns a View, from whose Entries the typed readers take the first _size values. Slots past
 * _size are spare capacity and are not returned.
 */
#include "platform/serialization/NrbfList.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/serialization/NrbfClassBuilder.h"
#include "platform/serialization/NrbfClassView.h"

namespace {

// The list's capacity grows from 0 to 4 at the first Add, then doubles.
constexpr std::int32_t kFirstCapacity = 4;

// The name of one generic argument, with its library. Object and the array types share the
// default, so an array type is named as System.Object.
std::string AssemblyQualifiedName(const NrbfMemberType& type) {
    std::string core(NrbfList::kCoreLibrary);
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
            return "System." + std::string(NrbfPrimitiveTypeName(type.primitiveType)) + ", " + core;
        case NrbfBinaryType::String: return "System.String, " + core;
        case NrbfBinaryType::SystemClass: return type.className + ", " + core;
        case NrbfBinaryType::Class: return type.className + ", " + type.libraryName;
        default: return "System.Object, " + core;
    }
}

}  // namespace

// The outer brackets enclose the argument list and the inner ones a single argument, which needs
// them because its assembly-qualified name contains commas.
std::string NrbfList::TypeName(const NrbfMemberType& elementType) {
    return "System.Collections.Generic.List`1[[" + AssemblyQualifiedName(elementType) + "]]";
}

NrbfMemberType NrbfList::ItemsType(const NrbfMemberType& elementType) {
    switch (elementType.binaryType) {
        case NrbfBinaryType::Primitive: return NrbfMemberType::PrimitiveArray(elementType.primitiveType);
        case NrbfBinaryType::String: return NrbfMemberType::StringArray();
        case NrbfBinaryType::SystemClass: return NrbfMemberType::SystemClass(elementType.className + "[]");
        case NrbfBinaryType::Class:
            return NrbfMemberType::Class(elementType.className + "[]", elementType.libraryName);
        default: return NrbfMemberType::ObjectArray();
    }
}

std::int32_t NrbfList::GrownCapacity(std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    std::int32_t capacity = kFirstCapacity;
    // The bound on capacity stops the doubling before it overflows: 5 gives 4, then 8, while for
    // 1500000000 the loop ends at 1073741824 and the maximum below returns the count itself.
    while (capacity < count && capacity <= std::numeric_limits<std::int32_t>::max() / 2) {
        capacity *= 2;
    }
    return std::max(capacity, count);
}

// The caller must keep size between 0 and the length of items; it is stored as given, and Read
// refuses a list that breaks this.
NrbfRef NrbfList::Add(NrbfGraph& graph, const NrbfMemberType& elementType,
                      std::vector<NrbfValue> items, std::int32_t size, std::int32_t version) {
    // Emptiness goes by items, not by size: a list of size 0 with capacity 4 gets an array of its
    // own. The shared array must not be changed through one list, as the others would change too.
    NrbfRef array = items.empty() ? graph.EmptyArray(elementType)
                                  : graph.AddArray(elementType, std::move(items));
    return NrbfClassBuilder(graph, TypeName(elementType), "")
        .AddMember("_items", ItemsType(elementType), NrbfValue::Reference(array))
        .AddInt32("_size", size)
        .AddInt32("_version", version)
        .Build();
}

NrbfRef NrbfList::AddInt32List(NrbfGraph& graph, std::span<const std::int32_t> entries,
                               std::int32_t capacity, std::int32_t version) {
    std::vector<NrbfValue> items;
    for (std::int32_t entry : entries) {
        items.push_back(NrbfValue::Int32(entry));
    }
    // A negative capacity counts as 0, and one below the entry count is raised to it, so resize
    // never drops an entry. Three entries with capacity 4 give four items, the last 0, and a _size
    // of 3.
    items.resize(std::max(entries.size(), static_cast<std::size_t>(std::max(capacity, 0))),
                 NrbfValue::Int32(0));
    return Add(graph, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), std::move(items),
               static_cast<std::int32_t>(entries.size()), version);
}

NrbfRef NrbfList::AddStringList(NrbfGraph& graph, std::span<const std::optional<std::string>> entries,
                                std::int32_t capacity, std::int32_t version) {
    std::vector<NrbfValue> items;
    for (const auto& entry : entries) {
        items.push_back(entry ? NrbfValue::Reference(graph.AddString(*entry)) : NrbfValue());
    }
    // The padding consists of default values, which are nulls.
    items.resize(std::max(entries.size(), static_cast<std::size_t>(std::max(capacity, 0))));
    return Add(graph, NrbfMemberType::String(), std::move(items),
               static_cast<std::int32_t>(entries.size()), version);
}

// A view into the graph's own array, so it must not outlive the graph. The size must not exceed
// the array, which Read has checked.
std::span<const NrbfValue> NrbfList::View::Entries() const {
    return std::span<const NrbfValue>(items->values).first(static_cast<std::size_t>(size));
}

NrbfResult<NrbfList::View> NrbfList::Read(const NrbfGraph& graph, NrbfRef list) {
    auto view = NrbfClassView::Of(graph, list);
    if (!view) {
        return view.Error();
    }
    auto items = view->GetObject("_items");
    auto size = view->GetInt32("_size");
    if (!items) {
        return items.Error();
    }
    if (!size) {
        return size.Error();
    }
    // A null _items becomes a null pointer here and fails the next check together with other kinds
    // of object.
    const NrbfObject* array = *items ? graph.Find(**items) : nullptr;
    if (!array || array->kind != NrbfObject::Kind::Array || array->lengths.size() != 1) {
        return NrbfError{view->ClassName() + "._items: not a single-dimensional array", 0};
    }
    // The sign is tested first, because a negative size cast to std::size_t would be huge. A _size
    // equal to the capacity is allowed.
    if (*size < 0 || static_cast<std::size_t>(*size) > array->values.size()) {
        return NrbfError{view->ClassName() + "._size: " + std::to_string(*size) +
                             " entries in an array of " + std::to_string(array->values.size()),
                         0};
    }
    View result;
    result.items = array;
    result.size = *size;
    // A missing _version leaves 0, but one of another type is an error.
    if (view->Has("_version")) {
        auto version = view->GetInt32("_version");
        if (!version) {
            return version.Error();
        }
        result.version = *version;
    }
    return result;
}

NrbfResult<std::vector<std::int32_t>> NrbfList::ReadInt32s(const NrbfGraph& graph, NrbfRef list) {
    auto view = Read(graph, list);
    if (!view) {
        return view.Error();
    }
    // Tested on the array as a whole, so even an empty list must be declared as Int32.
    if (view->items->elementType != NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)) {
        return NrbfError{"not a list of Int32", 0};
    }
    std::vector<std::int32_t> entries;
    for (const NrbfValue& entry : view->Entries()) {
        entries.push_back(entry.AsInt32().value_or(0));
    }
    return entries;
}

NrbfResult<std::vector<std::optional<std::string>>> NrbfList::ReadStrings(const NrbfGraph& graph,
                                                                          NrbfRef list) {
    auto view = Read(graph, list);
    if (!view) {
        return view.Error();
    }
    std::vector<std::optional<std::string>> entries;
    // The entries are checked one by one, not the array's element type, so an object array that
    // holds strings is accepted, and so is any list with no entries.
    for (const NrbfValue& entry : view->Entries()) {
        if (entry.IsNull()) {
            entries.emplace_back();
            continue;
        }
        auto ref = entry.AsReference();
        const NrbfObject* object = ref ? graph.Find(*ref) : nullptr;
        if (!object || object->kind != NrbfObject::Kind::String) {
            return NrbfError{"not a list of strings", 0};
        }
        entries.emplace_back(object->text);
    }
    return entries;
}

NrbfResult<std::vector<std::optional<NrbfRef>>> NrbfList::ReadObjects(const NrbfGraph& graph,
                                                                      NrbfRef list) {
    auto view = Read(graph, list);
    if (!view) {
        return view.Error();
    }
    std::vector<std::optional<NrbfRef>> entries;
    for (const NrbfValue& entry : view->Entries()) {
        // Only primitives are refused. A reference to a string or an array passes, so the caller
        // must check the kind of the object.
        if (entry.IsPrimitive()) {
            return NrbfError{"not a list of objects", 0};
        }
        entries.push_back(entry.AsReference());
    }
    return entries;
}
