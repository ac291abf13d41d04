#pragma once
// The runtime's generic list (System.Collections.Generic.List`1) as the formatter stores it: a
// system class with the members _items (an array whose length is the capacity), _size (the
// number of entries) and _version (the number of changes made to it).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/NrbfResult.h"

struct NrbfList {
    // The runtime's core library, as generic type arguments name it.
    static constexpr std::string_view kCoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    // "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]" for a list of the
    // element type (a primitive, String, Object or a class).
    static std::string TypeName(const NrbfMemberType& elementType);
    // The declared type of _items: Int32 → PrimitiveArray Int32, String → StringArray,
    // class "X" → class "X[]" of the same library.
    static NrbfMemberType ItemsType(const NrbfMemberType& elementType);
    // The capacity that count calls of Add or Insert leave in a list made empty: 0, 4, 8, 16, ...
    static std::int32_t GrownCapacity(std::int32_t count);

    // A list object whose _items holds items (its length is the capacity; entries past size are
    // written as they are). With no items, _items is the graph's shared empty array.
    static NrbfRef Add(NrbfGraph& graph, const NrbfMemberType& elementType,
                       std::vector<NrbfValue> items, std::int32_t size, std::int32_t version);
    // A list of Int32 with the entries, padded with zeros up to capacity (at least the count).
    static NrbfRef AddInt32List(NrbfGraph& graph, std::span<const std::int32_t> entries,
                                std::int32_t capacity, std::int32_t version);
    // A list of strings: each entry a new string object, or null for nothing.
    static NrbfRef AddStringList(NrbfGraph& graph, std::span<const std::optional<std::string>> entries,
                                 std::int32_t capacity, std::int32_t version);

    // A list object of a graph, checked: _items an array, 0 <= _size <= its length.
    struct View {
        const NrbfObject* items = nullptr;
        std::int32_t size = 0;
        std::int32_t version = 0;  // 0 when the member is missing, as the runtime tolerates
        // The first size entries.
        std::span<const NrbfValue> Entries() const;
    };
    static NrbfResult<View> Read(const NrbfGraph& graph, NrbfRef list);
    // The entries of a list of Int32; an error for any other list.
    static NrbfResult<std::vector<std::int32_t>> ReadInt32s(const NrbfGraph& graph, NrbfRef list);
    // The entries of a list of strings (nothing for a null entry).
    static NrbfResult<std::vector<std::optional<std::string>>> ReadStrings(const NrbfGraph& graph,
                                                                           NrbfRef list);
    // The entries of a list of class objects (nothing for a null entry).
    static NrbfResult<std::vector<std::optional<NrbfRef>>> ReadObjects(const NrbfGraph& graph,
                                                                       NrbfRef list);
};
