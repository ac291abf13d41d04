/*
 * Converts a record to the save file's bytes and back, driven both ways by the JSON field list, so
 * a listed field needs no code of its own here if its type has a branch. Writing uses one Encoder
 * per file, which gathers the record, its lists, texts and nested records in a single graph before
 * that becomes bytes. Reading rebuilds a graph and copies members out by name, descending into
 * nested records. The type branches of both directions must stay in step. Failures come back as
 * values, and a failed decode hands out no partly filled record.
 */
#include "data/GameDataFile.h"

#include "platform/serialization/FieldTraits.h"

#include "platform/core/AtomicFile.h"
#include "platform/serialization/NrbfClassBuilder.h"
#include "platform/serialization/NrbfClassView.h"
#include "platform/serialization/NrbfList.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace {

// The class name each record is stored under, and whether it is a value type (a struct).
template <typename Record>
struct StoredClass;
template <>
struct StoredClass<GameData> {
    static constexpr std::string_view name = "GameData";
    static constexpr bool isValueType = false;
};
template <>
struct StoredClass<CharacterWingData> {
    static constexpr std::string_view name = "CharacterWingData";
    // A struct cannot be null, so this flag also makes unused list slots hold default entries
    // instead of null references.
    static constexpr bool isValueType = true;
};

// The reader may hold one value (member or array element) per byte of the file plus this many.
// Every value takes at least a byte except nulls in runs (unused list capacity, two bytes for up
// to 255 entries); the slack covers any list the game keeps, and the bound keeps the reader's
// memory a small multiple of the file size whatever counts a damaged file claims.
constexpr std::size_t kValueSlack = 4096;

using FieldTraits::IsOptional;
using FieldTraits::IsVector;

// The member's type as stored: without std::optional, whose absence is a null reference.
template <typename M>
using Stored = typename std::conditional_t<IsOptional<M>::value, M, std::optional<M>>::value_type;

// Clamps before narrowing, so an oversized count becomes 2147483647 instead of turning negative.
std::int32_t Count(std::size_t size)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// ---- writing ---------------------------------------------------------------------------------

class Encoder {
public:
    NrbfGraph graph;

    // Adds one record object to the shared graph and returns its reference. A list of records
    // calls back into this method for its entries, so those objects join the graph while the outer
    // record is still being built.
    template <typename Record>
    NrbfRef AddRecord(const Record& record)
    {
        NrbfClassBuilder builder(graph, std::string(StoredClass<Record>::name), std::string(GameDataFile::kLibraryName));
        JsonUtility::VisitMembers(record, [&](std::string_view name, const auto& member) {
            std::int32_t entrySets = 0;
            // Only GameData counts in-place sets; for other records this is compiled out and their
            // lists get 0.
            if constexpr (std::is_same_v<Record, GameData>)
                entrySets = record.ListEntrySets(name);
            using Member = std::remove_cvref_t<decltype(member)>;
            // The declared type leaves out std::optional, so an absent member is still declared as
            // its proper type and only its value is null.
            builder.AddMember(std::string(name), MemberType<Stored<Member>>(), Value(member, entrySets));
        });
        if constexpr (StoredClass<Record>::isValueType)
            builder.AsValueType();
        return builder.Build();
    }

private:
    template <typename E>
    static NrbfMemberType ElementType()
    {
        if constexpr (std::is_same_v<E, std::int32_t>)
            return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
        else if constexpr (std::is_same_v<E, std::string>)
            return NrbfMemberType::String();
        else
            return NrbfMemberType::Class(std::string(StoredClass<E>::name), std::string(GameDataFile::kLibraryName));
    }

    template <typename M>
    static NrbfMemberType MemberType()
    {
        if constexpr (std::is_same_v<M, bool>)
            return NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean);
        else if constexpr (std::is_same_v<M, std::int32_t>)
            return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
        else if constexpr (std::is_same_v<M, std::string>)
            return NrbfMemberType::String();
        else if constexpr (IsVector<M>::value)
            return NrbfMemberType::SystemClass(NrbfList::TypeName(ElementType<typename M::value_type>()));
        else
            static_assert(sizeof(M) == 0, "this member type has no stored form");
    }

    NrbfValue String(const std::string& text)
    {
        // One lookup both finds and reserves the entry: the first use of a text adds a string
        // object, and later uses refer to that same object.
        auto [it, added] = m_strings.try_emplace(text);
        if (added)
            it->second = graph.AddString(text);
        return NrbfValue::Reference(it->second);
    }

    template <typename E>
    NrbfValue Element(const E& element)
    {
        if constexpr (std::is_same_v<E, std::int32_t>)
            return NrbfValue::Int32(element);
        else if constexpr (std::is_same_v<E, std::string>)
            return String(element);
        else
            return NrbfValue::Reference(AddRecord(element));
    }

    // The unused capacity of a list: zeros, nulls, or default structs.
    template <typename E>
    NrbfValue Padding()
    {
        if constexpr (std::is_same_v<E, std::int32_t>)
            return NrbfValue::Int32(0);
        else if constexpr (std::is_same_v<E, std::string>)
            return NrbfValue();
        else if constexpr (StoredClass<E>::isValueType)
            return NrbfValue::Reference(AddRecord(E{}));
        else
            return NrbfValue();
    }

    template <typename M>
    NrbfValue Value(const M& value, std::int32_t entrySets)
    {
        if constexpr (std::is_same_v<M, bool>) {
            return NrbfValue::Boolean(value);
        } else if constexpr (std::is_same_v<M, std::int32_t>) {
            return NrbfValue::Int32(value);
        } else if constexpr (std::is_same_v<M, std::string>) {
            return String(value);
        } else if constexpr (IsOptional<M>::value) {
            // An absent list becomes a null reference, while a present but empty one becomes a
            // list object with no entries, so the two remain distinct in the file.
            return value ? Value(*value, entrySets) : NrbfValue();
        } else if constexpr (IsVector<M>::value) {
            using E = typename M::value_type;
            const std::int32_t size = Count(value.size());
            std::vector<NrbfValue> items;
            items.reserve(static_cast<std::size_t>(NrbfList::GrownCapacity(size)));
            for (const E& element : value)
                items.push_back(Element(element));
            // Five entries have a capacity of 8, so three padding values follow them. The size
            // stored below stays 5, which is what separates entries from padding.
            while (items.size() < static_cast<std::size_t>(NrbfList::GrownCapacity(size)))
                items.push_back(Padding<E>());
            // With five entries and one noted in-place set, the change counter is written as 6.
            return NrbfValue::Reference(NrbfList::Add(graph, ElementType<E>(), std::move(items), size, size + entrySets));
        } else {
            static_assert(sizeof(M) == 0, "this member type has no stored form");
        }
    }

    // Texts already in the graph. The references belong to this encoder's graph, so the table must
    // not outlive it or serve another one.
    std::unordered_map<std::string, NrbfRef> m_strings;
};

// ---- reading ---------------------------------------------------------------------------------

template <typename Record>
NrbfResult<Record> DecodeRecord(const NrbfGraph& graph, NrbfRef object);

// Reads one member, choosing the getter by its C++ type. The value of the result carries nothing
// beyond success, and on an error out keeps what it held, because each branch assigns only after
// its checks.
template <typename M>
NrbfResult<bool> ReadMember(const NrbfGraph& graph, const NrbfClassView& view, std::string_view name, M& out)
{
    if constexpr (std::is_same_v<M, bool>) {
        auto value = view.GetBoolean(name);
        if (!value)
            return value.Error();
        out = *value;
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        auto value = view.GetInt32(name);
        if (!value)
            return value.Error();
        out = *value;
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        // Matches only optional texts: a plain std::string field has a branch for writing but
        // would stop the build here.
        auto value = view.GetString(name);
        if (!value)
            return value.Error();
        out = std::move(*value);
    } else if constexpr (std::is_same_v<Stored<M>, std::vector<std::int32_t>>) {
        auto value = view.GetInt32List(name);
        if (!value)
            return value.Error();
        // An optional list keeps null as absent; a plain list has no such state, so null becomes
        // empty.
        if constexpr (IsOptional<M>::value)
            out = std::move(*value);
        else
            out = value->value_or(std::vector<std::int32_t>{});
    } else if constexpr (std::is_same_v<Stored<M>, std::vector<std::string>>) {
        auto value = view.GetStringList(name);
        if (!value)
            return value.Error();
        if (!*value) {
            // M{} is absent for an optional list and empty for a plain one.
            out = M{};
            return true;
        }
        std::vector<std::string> entries;
        entries.reserve((*value)->size());
        for (auto& entry : **value)
            entries.push_back(entry.value_or(std::string{}));
        out = std::move(entries);
    } else if constexpr (IsVector<Stored<M>>::value && JsonRecord<typename Stored<M>::value_type>) {
        using E = typename Stored<M>::value_type;
        auto value = view.GetObjectList(name);
        if (!value)
            return value.Error();
        if (!*value) {
            out = M{};
            return true;
        }
        std::vector<E> entries;
        entries.reserve((*value)->size());
        for (const std::optional<NrbfRef>& entry : **value) {
            if (!entry) {
                // A null entry still takes its place as a default record, so the entries after it
                // keep their indexes.
                entries.emplace_back();
                continue;
            }
            NrbfResult<E> element = DecodeRecord<E>(graph, *entry);
            // Each level puts its class and member in front, so a fault in a wing entry reads
            // "GameData.mCharacterWingData: " followed by the inner message.
            if (!element)
                return NrbfError{view.ClassName() + "." + std::string(name) + ": " + element.Error().message, 0};
            entries.push_back(std::move(*element));
        }
        out = std::move(entries);
    } else {
        static_assert(sizeof(M) == 0, "this member type has no stored form");
    }
    return true;
}

template <typename Record>
NrbfResult<Record> DecodeRecord(const NrbfGraph& graph, NrbfRef object)
{
    NrbfResult<NrbfClassView> view = NrbfClassView::Of(graph, object);
    if (!view)
        return view.Error();
    // Only the class name is compared, not the library the object came from.
    if (view->ClassName() != StoredClass<Record>::name)
        return NrbfError{"a " + view->ClassName() + " object, not " + std::string(StoredClass<Record>::name), 0};
    Record record;
    std::optional<NrbfError> error;
    JsonUtility::VisitMembers(record, [&](std::string_view name, auto& member) {
        // The visit cannot be cut short from here, so after the first error the remaining members
        // are skipped and that error is the one reported. A member missing from the file keeps the
        // default that Record's constructor gave it.
        if (error || !view->Has(name))
            return;
        NrbfResult<bool> read = ReadMember(graph, *view, name, member);
        if (!read)
            error = read.Error();
    });
    if (error)
        return *error;
    return record;
}

} // namespace

// Returns an empty vector when the graph cannot be written; callers must check for that before
// replacing a file.
std::vector<std::uint8_t> GameDataFile::Encode(const GameData& record)
{
    Encoder encoder;
    const NrbfRef root = encoder.AddRecord(record);
    // The graph is built from the record's own types, so every value matches its declared type.
    NrbfResult<std::vector<std::uint8_t>> bytes = NrbfWriter::Write(encoder.graph, root);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

NrbfResult<GameData> GameDataFile::Decode(std::span<const std::uint8_t> bytes)
{
    NrbfReadLimits limits;
    // A 10000-byte file may thus hold up to 14096 values.
    limits.maxValues = bytes.size() + kValueSlack;
    NrbfResult<NrbfGraph> graph = NrbfReader::Read(bytes, limits);
    if (!graph)
        return graph.Error();
    return DecodeRecord<GameData>(*graph, graph->Root());
}

NrbfResult<std::vector<std::uint8_t>> GameDataFile::ReadBytes(const std::filesystem::path& path)
{
    // Opened at the end, so that the position read below is the file's size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return NrbfError{"cannot open " + path.string(), 0};
    const std::streamoff size = file.tellg();
    // The sign is tested first because a failed tellg gives -1, which would turn into a huge
    // number in the unsigned comparison. A file of exactly kMaxFileBytes is accepted.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes)
        return NrbfError{path.string() + ": not a file of at most " + std::to_string(kMaxFileBytes) + " bytes", 0};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    // A read that comes up short, as when the file shrank after it was measured, also fails here,
    // so partial bytes are not returned.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return NrbfError{"cannot read " + path.string(), 0};
    return bytes;
}

AtomicFile::Result GameDataFile::Write(const std::filesystem::path& path, const GameData& record)
{
    // Encoded in full before the path is touched, so a record that cannot be encoded leaves the
    // old file in place.
    const std::vector<std::uint8_t> bytes = Encode(record);
    if (bytes.empty())
        return AtomicFile::Result{"the record could not be encoded"};
    return AtomicFile::Write(path, std::as_bytes(std::span(bytes)));
}
