/*
 * Turns one object graph into NRBF bytes in a single pass. Run numbers the root, writes the header
 * and then drains a queue, handing each object to WriteTopLevel, whose class and array branches
 * send their values on to WriteValue. WriteValue writes a value in place, or writes a reference
 * and queues a newly met object, so ids are given at discovery and records follow later. The
 * counter, the id and library maps and the list of written classes are shared by these steps, so
 * the order of calls decides the numbers in the output. A failure is kept in m_error and unwinds
 * to Run as false.
 */
#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/serialization/NrbfRecordType.h"

namespace {

// Value types nested inside value types; deeper means a struct contains itself.
constexpr std::size_t kMaxInlineDepth = 64;

// Holds the state of one run. Run moves the buffer out and resets neither counter nor maps, so
// every graph needs a new Emitter; the graph is held by reference and must outlive it.
class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph) : m_graph(graph) {}

    NrbfResult<std::vector<std::uint8_t>> Run(NrbfRef root);

private:
    // The formatter's class metadata already written, for ClassWithId.
    struct WrittenClass {
        const NrbfClassInfo* info = nullptr;
        // Id of the object whose record carried the metadata; negative if that object was an
        // inline value type.
        std::int32_t objectId = 0;
    };

    bool Fail(std::string message);
    const NrbfObject* Resolve(const NrbfValue& value);

    void Byte(std::uint8_t value) { m_out.push_back(value); }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Bits(std::uint64_t value, std::size_t count);
    void Int32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }
    void Text(std::string_view text);
    bool Primitive(NrbfPrimitiveType type, const NrbfValue& value);

    bool NextId(std::int32_t& out);
    bool LookUp(NrbfRef object, bool& isNew, std::int32_t& id);
    bool LibraryId(const std::string& name, std::int32_t& id);
    bool Libraries(const NrbfClassInfo* info, const NrbfMemberType* elementType);
    void TypeInfo(const NrbfMemberType& type);

    bool WriteTopLevel(NrbfRef object, std::int32_t id);
    bool WriteClass(NrbfRef ref, const NrbfObject& object, std::int32_t id, std::size_t depth);
    bool WriteArray(const NrbfObject& object, std::int32_t id, std::size_t depth);
    bool WriteValue(const NrbfMemberType& declared, const NrbfValue& value, std::size_t depth);

    const NrbfGraph& m_graph;
    std::vector<std::uint8_t> m_out;
    // Last number handed out, kept in 64 bits and narrowed in NextId after the range check.
    std::int64_t m_counter = 0;
    std::optional<std::uint32_t> m_previous;  // the object of the latest look-up
    std::int32_t m_previousId = 0;
    // Filled by LookUp alone, so value types written inline have no entry here.
    std::unordered_map<std::uint32_t, std::int32_t> m_ids;
    // An entry means the library's record goes out before any later record, so TypeInfo and
    // WriteClass can refer to the id.
    std::unordered_map<std::string, std::int32_t> m_libraries;
    std::vector<WrittenClass> m_classes;
    // Objects that have an id but no record yet. Only a first look-up adds one, so an object is
    // queued once even if many members refer to it.
    std::deque<NrbfRef> m_queue;
    // Class objects whose values are being written right now, top-level ones included; meeting one
    // of them again inline means a cycle.
    std::unordered_set<std::uint32_t> m_inlineInProgress;
    std::optional<NrbfError> m_error;
};

// Keeps the first message, the one nearest the cause, and returns false so that callers can write
// "return Fail(...)".
bool Emitter::Fail(std::string message) {
    if (!m_error) {
        m_error = NrbfError{std::move(message), 0};
    }
    return false;
}

const NrbfObject* Emitter::Resolve(const NrbfValue& value) {
    auto ref = value.AsReference();
    const NrbfObject* object = ref ? m_graph.Find(*ref) : nullptr;
    if (!object) {
        Fail("reference to an object that is not in the graph");
    }
    return object;
}

// Emits the low bytes first whatever the host's byte order: 300 in four bytes becomes 2C 01 00 00.
// Negative numbers arrive as two's complement, so -1 becomes FF FF FF FF.
void Emitter::Bits(std::uint64_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The byte length goes first, seven bits at a time from the low end, with the high bit set while
// more follow. A length of 300 gives AC 02; an empty text still writes one zero byte, which is why
// the loop tests at the end.
void Emitter::Text(std::string_view text) {
    std::uint64_t length = text.size();
    do {
        auto low = static_cast<std::uint8_t>(length & 0x7f);
        length >>= 7;
        Byte(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length != 0);
    m_out.insert(m_out.end(), text.begin(), text.end());
}

// Writes the bare value without a record type or type tag; the reader must know the type from the
// metadata before it. The check comes first because a value of another width would shift
// everything after it.
bool Emitter::Primitive(NrbfPrimitiveType type, const NrbfValue& value) {
    if (!value.IsPrimitive() || value.PrimitiveType() != type) {
        return Fail(std::string("value is not a ") + std::string(NrbfPrimitiveTypeName(type)));
    }
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte: Bits(value.RawBits(), 1); break;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: Bits(value.RawBits(), 2); break;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: Bits(value.RawBits(), 4); break;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: Bits(value.RawBits(), 8); break;
        // Decimals travel as length-prefixed text, not as fixed-width bits.
        case NrbfPrimitiveType::Decimal: Text(value.AsDecimal().value_or("0")); break;
        case NrbfPrimitiveType::Char: {
            // One UTF-16 code unit as UTF-8; a lone surrogate becomes U+FFFD, as the runtime's
            // encoder writes it.
            auto unit = static_cast<std::uint32_t>(value.RawBits());
            if (unit >= 0xd800 && unit <= 0xdfff) {
                unit = 0xfffd;
            }
            // The length depends on the value: U+0041 takes one byte, U+00E9 two (C3 A9) and
            // U+20AC three (E2 82 AC). A 16-bit unit fits in three bytes, so there is no four-byte
            // form.
            if (unit < 0x80) {
                Byte(static_cast<std::uint8_t>(unit));
            } else if (unit < 0x800) {
                Byte(static_cast<std::uint8_t>(0xc0 | (unit >> 6)));
                Byte(static_cast<std::uint8_t>(0x80 | (unit & 0x3f)));
            } else {
                Byte(static_cast<std::uint8_t>(0xe0 | (unit >> 12)));
                Byte(static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3f)));
                Byte(static_cast<std::uint8_t>(0x80 | (unit & 0x3f)));
            }
            break;
        }
    }
    return true;
}

bool Emitter::NextId(std::int32_t& out) {
    // Testing before the increment makes 2147483647 the last id given out and keeps the negation
    // for inline value types in range.
    if (m_counter >= std::numeric_limits<std::int32_t>::max()) {
        return Fail("more objects than the format's ids can number");
    }
    out = static_cast<std::int32_t>(++m_counter);
    return true;
}

// The formatter's id look-up: the counter moves on for every look-up except a repeat of the
// object looked up last; a known object keeps its id, so the new number goes unused.
bool Emitter::LookUp(NrbfRef object, bool& isNew, std::int32_t& id) {
    // Looking up A, B, A draws 1, 2 and 3, yet A keeps 1 and the next new object gets 4. Looking
    // up A twice in a row draws one number, because the repeat returns here.
    if (m_previous == object.index) {
        isNew = false;
        id = m_previousId;
        return true;
    }
    std::int32_t next = 0;
    if (!NextId(next)) {
        return false;
    }
    // When the object is already known, emplace leaves the old entry alone, so entry->second is
    // the first id and next is dropped.
    auto [entry, inserted] = m_ids.emplace(object.index, next);
    isNew = inserted;
    id = entry->second;
    m_previous = object.index;
    m_previousId = id;
    return true;
}

// A library takes a number from the same counter when it is first needed; its record is
// written at once, before the record that needs it.
bool Emitter::LibraryId(const std::string& name, std::int32_t& id) {
    auto found = m_libraries.find(name);
    if (found != m_libraries.end()) {
        id = found->second;
        return true;
    }
    if (!NextId(id)) {
        return false;
    }
    // Drawing a library number ends the run of repeats: if the same object is looked up next, it
    // uses up a number again.
    m_previous.reset();
    m_libraries.emplace(name, id);
    Record(NrbfRecordType::BinaryLibrary);
    Int32(id);
    Text(name);
    return true;
}

// The library records a class or array record needs: its own library, then those of its types.
bool Emitter::Libraries(const NrbfClassInfo* info, const NrbfMemberType* elementType) {
    // The ids are not needed here; the call matters for the records it writes. It has to finish
    // before the caller writes its own record type, or a library record would land in the middle
    // of that record.
    std::int32_t id = 0;
    if (info && !info->libraryName.empty() && !LibraryId(info->libraryName, id)) {
        return false;
    }
    if (info) {
        for (const NrbfMemberType& type : info->memberTypes) {
            if (type.binaryType == NrbfBinaryType::Class && !LibraryId(type.libraryName, id)) {
                return false;
            }
        }
    }
    if (elementType && elementType->binaryType == NrbfBinaryType::Class &&
        !LibraryId(elementType->libraryName, id)) {
        return false;
    }
    return true;
}

// Writes the extra data that follows a binary type tag; types outside these cases have none. For a
// Class type the library must already be registered through Libraries, since at() throws on an
// unknown name.
void Emitter::TypeInfo(const NrbfMemberType& type) {
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitiveType)); break;
        case NrbfBinaryType::SystemClass: Text(type.className); break;
        case NrbfBinaryType::Class:
            Text(type.className);
            Int32(m_libraries.at(type.libraryName));
            break;
        default: break;
    }
}

// Writes the full record of a queued object under the id it got at discovery. Depth starts at 0
// here because inline nesting is counted afresh for each queued object.
bool Emitter::WriteTopLevel(NrbfRef ref, std::int32_t id) {
    const NrbfObject* object = m_graph.Find(ref);
    if (!object) {
        return Fail("reference to an object that is not in the graph");
    }
    switch (object->kind) {
        case NrbfObject::Kind::String:
            Record(NrbfRecordType::BinaryObjectString);
            Int32(id);
            Text(object->text);
            return true;
        case NrbfObject::Kind::Class: return WriteClass(ref, *object, id, 0);
        case NrbfObject::Kind::Array: return WriteArray(*object, id, 0);
    }
    return Fail("unknown object kind");
}

bool Emitter::WriteClass(NrbfRef ref, const NrbfObject& object, std::int32_t id, std::size_t depth) {
    const NrbfClassInfo* info = object.classInfo.get();
    // The loops below index names, types and values in parallel, so the three counts must agree
    // before anything is written.
    if (!info || info->memberNames.size() != info->memberTypes.size() ||
        info->memberNames.size() != object.values.size()) {
        return Fail("class object whose members, types and values do not match");
    }
    if (!Libraries(info, nullptr)) {
        return false;
    }
    const WrittenClass* written = nullptr;
    for (const WrittenClass& candidate : m_classes) {
        // The pointer test is a quick way out; the comparison by value lets objects with separate
        // but equal class infos share one set of metadata. The pointer into m_classes is used up
        // before the values are written, as nested classes may grow the vector and move its
        // elements.
        if (candidate.info == info || *candidate.info == *info) {
            written = &candidate;
            break;
        }
    }
    if (written) {
        Record(NrbfRecordType::ClassWithId);
        Int32(id);
        Int32(written->objectId);
    } else {
        m_classes.push_back(WrittenClass{info, id});
        bool system = info->libraryName.empty();
        Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                      : NrbfRecordType::ClassWithMembersAndTypes);
        Int32(id);
        Text(info->name);
        Int32(static_cast<std::int32_t>(info->memberNames.size()));
        for (const std::string& name : info->memberNames) {
            Text(name);
        }
        // The tags of all members come first and the extra data of all members after them, hence
        // two loops. For an Int32 and a String member that is two tags, then one primitive type
        // byte, as the string adds nothing.
        for (const NrbfMemberType& type : info->memberTypes) {
            Byte(static_cast<std::uint8_t>(type.binaryType));
        }
        for (const NrbfMemberType& type : info->memberTypes) {
            TypeInfo(type);
        }
        // A system class record ends without a library id; the other kind ends with it.
        if (!system) {
            Int32(m_libraries.at(info->libraryName));
        }
    }
    // The mark stays for exactly as long as the values are written, so the same value type may
    // appear again in a sibling member but not inside itself. A failure leaves it set, which does
    // no harm because the run ends.
    m_inlineInProgress.insert(ref.index);
    for (std::size_t i = 0; i < object.values.size(); ++i) {
        if (!WriteValue(info->memberTypes[i], object.values[i], depth)) {
            return false;
        }
    }
    m_inlineInProgress.erase(ref.index);
    return true;
}

bool Emitter::WriteArray(const NrbfObject& object, std::int32_t id, std::size_t depth) {
    // Lengths {2, 3} need 6 values. An array without lengths is refused too, since the short forms
    // below read lengths[0].
    std::size_t total = 1;
    for (std::int32_t length : object.lengths) {
        total *= static_cast<std::size_t>(length < 0 ? 0 : length);
    }
    if (object.lengths.empty() || total != object.values.size()) {
        return Fail("array whose lengths do not match its elements");
    }
    const NrbfMemberType& element = object.elementType;
    bool simple = object.IsSimpleArray();
    // The three short records imply the element type or need one byte for it, and they name no
    // library. Everything else takes the general record, which spells out shape, rank, lengths and
    // element type.
    if (simple && element.binaryType == NrbfBinaryType::Primitive) {
        Record(NrbfRecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(object.lengths[0]);
        Byte(static_cast<std::uint8_t>(element.primitiveType));
    } else if (simple && element.binaryType == NrbfBinaryType::String) {
        Record(NrbfRecordType::ArraySingleString);
        Int32(id);
        Int32(object.lengths[0]);
    } else if (simple && element.binaryType == NrbfBinaryType::Object) {
        Record(NrbfRecordType::ArraySingleObject);
        Int32(id);
        Int32(object.lengths[0]);
    } else {
        if (!Libraries(nullptr, &element)) {
            return false;
        }
        bool offsets = object.shape == NrbfArrayShape::SingleOffset ||
                       object.shape == NrbfArrayShape::JaggedOffset ||
                       object.shape == NrbfArrayShape::RectangularOffset;
        Record(NrbfRecordType::BinaryArray);
        Int32(id);
        Byte(static_cast<std::uint8_t>(object.shape));
        Int32(static_cast<std::int32_t>(object.lengths.size()));
        for (std::int32_t length : object.lengths) {
            Int32(length);
        }
        // The offset shapes need one lower bound per dimension; dimensions without a stored bound
        // get 0.
        if (offsets) {
            for (std::size_t i = 0; i < object.lengths.size(); ++i) {
                Int32(i < object.lowerBounds.size() ? object.lowerBounds[i] : 0);
            }
        }
        Byte(static_cast<std::uint8_t>(element.binaryType));
        TypeInfo(element);
    }
    // Elements follow as raw values with no record type between them, so runs of nulls do not
    // apply.
    if (element.binaryType == NrbfBinaryType::Primitive) {
        for (const NrbfValue& value : object.values) {
            if (!Primitive(element.primitiveType, value)) {
                return false;
            }
        }
        return true;
    }
    // The step depends on the element: one for a value, the whole run for nulls.
    for (std::size_t i = 0; i < object.values.size();) {
        if (!object.values[i].IsNull()) {
            if (!WriteValue(element, object.values[i], depth)) {
                return false;
            }
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < object.values.size() && object.values[i + run].IsNull()) {
            ++run;
        }
        // The shortest form is chosen by length: one null takes 1 byte, 2 to 255 take 2 bytes with
        // a one-byte count, and 256 or more take 5 bytes with a four-byte count. Null class
        // members do not come through here and get one ObjectNull each.
        if (run == 1) {
            Record(NrbfRecordType::ObjectNull);
        } else if (run < 256) {
            Record(NrbfRecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(run));
        } else {
            Record(NrbfRecordType::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(run));
        }
        i += run;
    }
    return true;
}

bool Emitter::WriteValue(const NrbfMemberType& declared, const NrbfValue& value, std::size_t depth) {
    // The declared type decides the form, so the order of tests matters: primitives are written
    // bare, then nulls are handled, and what remains past the boxed case must be a reference that
    // Resolve can follow.
    if (declared.binaryType == NrbfBinaryType::Primitive) {
        return Primitive(declared.primitiveType, value);
    }
    if (value.IsNull()) {
        Record(NrbfRecordType::ObjectNull);
        return true;
    }
    if (value.IsPrimitive()) {
        if (declared.binaryType != NrbfBinaryType::Object) {
            return Fail("primitive value in a member that holds objects");
        }
        // A boxed primitive carries its own type byte, because a member declared as object tells
        // the reader nothing about it.
        Record(NrbfRecordType::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(value.PrimitiveType()));
        return Primitive(value.PrimitiveType(), value);
    }
    const NrbfObject* object = Resolve(value);
    if (!object) {
        return false;
    }
    NrbfRef ref = *value.AsReference();
    if (declared.binaryType == NrbfBinaryType::String && object->kind != NrbfObject::Kind::String) {
        return Fail("non-string object in a string member");
    }
    // A value type goes inline only where the declared type is a class; boxed in an object member
    // it is referenced and queued like any other object.
    bool inlineValue = object->kind == NrbfObject::Kind::Class && object->isValueType &&
                       (declared.binaryType == NrbfBinaryType::Class ||
                        declared.binaryType == NrbfBinaryType::SystemClass);
    if (inlineValue) {
        // The set catches an object that contains itself; the depth limit stops long chains of
        // distinct objects. 64 nested levels pass and the 65th fails, which also bounds the
        // recursion.
        if (depth >= kMaxInlineDepth || m_inlineInProgress.count(ref.index) != 0) {
            return Fail("value type that contains itself");
        }
        std::int32_t next = 0;
        if (!NextId(next)) {
            return false;
        }
        // The number is drawn without LookUp and negated, so nothing can refer back to this copy
        // by id. A value type reached from two members is written twice, under two ids.
        return WriteClass(ref, *object, -next, depth + 1);
    }
    bool isNew = false;
    std::int32_t id = 0;
    if (!LookUp(ref, isNew, id)) {
        return false;
    }
    // A new string is written on the spot and not queued, so its id is already defined when later
    // members refer to it.
    if (isNew && object->kind == NrbfObject::Kind::String) {
        Record(NrbfRecordType::BinaryObjectString);
        Int32(id);
        Text(object->text);
        return true;
    }
    // The reference below may point forward to a record still in the queue. Queuing instead of
    // recursing also keeps the stack flat for long linked lists.
    if (isNew) {
        m_queue.push_back(ref);
    }
    Record(NrbfRecordType::MemberReference);
    Int32(id);
    return true;
}

NrbfResult<std::vector<std::uint8_t>> Emitter::Run(NrbfRef root) {
    bool isNew = false;
    std::int32_t rootId = 0;
    if (!m_graph.Find(root)) {
        return NrbfError{"root is not in the graph", 0};
    }
    // The first look-up draws 1 from a fresh counter and cannot fail. It must come before the
    // header, which contains the root's id, and before any library takes a number.
    LookUp(root, isNew, rootId);
    Record(NrbfRecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // no remoting headers
    Int32(kNrbfMajorVersion);
    Int32(kNrbfMinorVersion);
    m_queue.push_back(root);
    while (!m_queue.empty()) {
        NrbfRef next = m_queue.front();
        m_queue.pop_front();
        if (!WriteTopLevel(next, m_ids.at(next.index))) {
            // Every path that returns false has gone through Fail, so m_error is set here. The
            // bytes written so far are dropped with the emitter.
            return *m_error;
        }
    }
    Record(NrbfRecordType::MessageEnd);
    // The explicit move is needed because a member, unlike a local variable, would be copied on
    // return.
    return std::move(m_out);
}

}  // namespace

NrbfResult<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfGraph& graph, NrbfRef root) {
    return Emitter(graph).Run(root);
}
