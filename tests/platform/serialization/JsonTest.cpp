/*
 * Checks two layers of JSON handling: a document model that parses text into a value tree and
 * writes it back, and a mapping between C++ records and JSON objects. The mapping tests run on two
 * sample records whose JsonFields specialisations pair member names with member pointers; ToJson,
 * FromJson, FromJsonOverwrite and the visitors work from those lists. DefaultLevelJson and
 * FilledLevel give the two reference states, untouched and fully changed, that the record tests
 * write, read back and compare. Results are compared as exact text, exact error offsets or exact
 * record equality, so a change in number formatting, member order or message wording shows up
 * here.
 */
#include "platform/serialization/JsonUtility.h"
#include "platform/serialization/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Travels through JSON as its underlying integer, so Career is 0 and FreeRide is 2. Reordering the
// enumerators would change the expected texts, and a name such as "Career" is refused on reading.
enum class RaceMode { Career, QuickRace, FreeRide };

// Serves both as a direct member and as a list element of LevelInfo, which makes error paths such
// as sub.mWingData[0] and subs[1].label possible.
struct SubRecord {
    std::vector<int> mWingData;
    std::optional<std::string> label;

    bool operator==(const SubRecord&) const = default;
};

// The non-zero defaults of laps, width, bestMs and ratio let a test tell a member that was left
// alone from one that was overwritten with zero.
struct LevelInfo {
    int laps = 1;
    float width = 8.0f;
    std::string name;
    std::vector<int> stars;
    bool locked = false;
    // An empty optional is written as null and null reads back as empty. An empty list inside the
    // optional is a different state, written as [].
    std::optional<std::vector<std::string>> items;
    SubRecord sub;
    std::vector<SubRecord> subs;
    RaceMode mode = RaceMode::Career;
    std::int64_t bestMs = -1;  // milliseconds
    double ratio = 0.5;

    // Compares float and double members exactly, with no tolerance, so the round-trip tests pass
    // only if the written numbers read back to the same values.
    bool operator==(const LevelInfo&) const = default;
};

}  // namespace

// A specialisation has to sit in the namespace of its template, which is why the unnamed namespace
// is closed before this point and reopened after the two field lists.
template <>
struct JsonFields<SubRecord> {
    static constexpr auto list =
        std::make_tuple(JsonField{"mWingData", &SubRecord::mWingData}, JsonField{"label", &SubRecord::label});
};

template <>
struct JsonFields<LevelInfo> {
    // The tuple order is the order in which ToJson writes members and VisitFields reports them. A
    // new member of LevelInfo that is not listed here would not take part in the mapping, while
    // operator== would still compare it.
    static constexpr auto list = std::make_tuple(
        JsonField{"laps", &LevelInfo::laps}, JsonField{"width", &LevelInfo::width},
        JsonField{"name", &LevelInfo::name}, JsonField{"stars", &LevelInfo::stars},
        JsonField{"locked", &LevelInfo::locked}, JsonField{"items", &LevelInfo::items},
        JsonField{"sub", &LevelInfo::sub}, JsonField{"subs", &LevelInfo::subs},
        JsonField{"mode", &LevelInfo::mode}, JsonField{"bestMs", &LevelInfo::bestMs},
        JsonField{"ratio", &LevelInfo::ratio});
};

namespace {

// Adjacent raw literals join into one string. A width of 8.0f appears as 8 because whole floats
// are written without a fraction.
constexpr const char* DefaultLevelJson =
    R"({"laps":1,"width":8,"name":"","stars":[],"locked":false,"items":null,)"
    R"("sub":{"mWingData":[],"label":null},"subs":[],"mode":0,"bestMs":-1,"ratio":0.5})";

// Gives each member a value that differs from its default, so a member dropped in writing or
// reading makes the record comparison fail.
LevelInfo FilledLevel() {
    LevelInfo level;
    level.laps = 3;
    level.width = 0.1f;
    level.name = "Dune \"Loop\"";
    level.stars = {3, 0, 2};
    level.locked = true;
    level.items = std::vector<std::string>{"helmet", ""};
    level.sub = SubRecord{{1, 2}, "wing"};
    // One element holds nothing and the other holds both members, so the empty list and the null
    // label are also tested inside a list.
    level.subs = {SubRecord{{}, std::nullopt}, SubRecord{{7}, "x"}};
    level.mode = RaceMode::FreeRide;
    // This is 2^53 + 1, the first positive integer a double cannot hold. If the value passed
    // through a double it would come back as 9007199254740992.
    level.bestMs = 9007199254740993;
    level.ratio = 1.0 / 3.0;
    return level;
}

// ---- document model ----

TEST(JsonValue, KeepsMemberOrderAndWritesCompactly) {
    // Mixes spaces, a newline and a tab between tokens, all of which vanish on writing. The sign
    // of -0 survives, and 2.5e3 comes back as 2500 because the number is formatted anew instead of
    // being copied from the text.
    const auto parsed = JsonValue::Parse(" {\"z\" : 1,\n\"a\":[true, false,null,\"s\",-0,2.5e3],\"m\":{}}\t");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value->ToString(), R"({"z":1,"a":[true,false,null,"s",-0,2500],"m":{}})");
    // Members are held as a sequence of name and value pairs, so "z" stays ahead of "a" instead of
    // being sorted.
    EXPECT_EQ(parsed.value->AsObject()[0].first, "z");
    EXPECT_EQ(parsed.value->AsObject()[1].first, "a");
}

TEST(JsonValue, KeepsInt64Exact) {
    const auto parsed =
        JsonValue::Parse("[9223372036854775807,-9223372036854775808,9007199254740993,9223372036854775808]");
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& a = parsed.value->AsArray();
    EXPECT_EQ(a[0].AsInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(a[1].AsInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(a[2].AsInt64(), 9007199254740993);
    EXPECT_FALSE(a[3].IsInteger());  // beyond int64: kept as a double
    // 2^63 is a power of two and therefore exact as a double, which is why it can still be written
    // with its original digits below.
    EXPECT_DOUBLE_EQ(a[3].AsDouble(), 9223372036854775808.0);
    EXPECT_EQ(parsed.value->ToString(),
              "[9223372036854775807,-9223372036854775808,9007199254740993,9223372036854775808]");
}

TEST(JsonValue, FindTakesLastDuplicateAndSetReplacesInPlace) {
    auto parsed = JsonValue::Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(parsed) << parsed.error;
    // Both "a" members remain possible matches and the later one wins, giving 3. Names are
    // compared case-sensitively, so "A" finds nothing and yields a null pointer.
    EXPECT_EQ(parsed.value->Find("a")->AsInt64(), 3);
    EXPECT_EQ(parsed.value->Find("A"), nullptr);
    // A default-constructed value turns into an object on its first Set. Setting "x" a second time
    // replaces the value but keeps its place before "y", even though the type changes from number
    // to array.
    JsonValue object;
    object.Set("x", 1);
    object.Set("y", "two");
    object.Set("x", JsonValue::Array{JsonValue(true)});
    EXPECT_EQ(object.ToString(), R"({"x":[true],"y":"two"})");
}

TEST(JsonValue, ReadersOfTheWrongTypeAnswerNeutralValues) {
    // Readers do not convert and do not fail: a string asked for a number gives 0, and one asked
    // for an array gives an empty one. A caller that must tell a real 0 from a wrong type has to
    // check the type first.
    const JsonValue text("abc");
    EXPECT_FALSE(text.AsBool());
    EXPECT_EQ(text.AsInt64(), 0);
    EXPECT_EQ(text.AsDouble(), 0.0);
    EXPECT_TRUE(text.AsArray().empty());
    EXPECT_EQ(text.Find("a"), nullptr);
    JsonValue number(5);
    // Append and Set on a number are ignored and do not turn it into a container, unlike Set on a
    // default-constructed value.
    number.Append(1);
    number.Set("a", 1);
    EXPECT_EQ(number.ToString(), "5");
}

struct MalformedCase {
    // A std::string and not a pointer, because one case contains a zero byte that would end a C
    // string early.
    std::string text;
    std::size_t offset;
    const char* what;
};

TEST(JsonValue, RejectsMalformedTextWithOffset) {
    // Offsets count bytes from zero. Syntax errors point at the offending byte, as in "01" at 1,
    // whereas a fault of a whole token points at its start: "1e400" is out of range at 0 and an
    // unterminated string is reported at its opening quote.
    const std::vector<MalformedCase> cases = {
        {"", 0, "unexpected end"},
        {"   ", 3, "unexpected end"},
        {"{", 1, "member name"},
        {"[1,]", 3, "expected a value"},
        {"{\"a\":1,}", 7, "member name"},
        {"{\"a\" 1}", 5, "':'"},
        {"{a:1}", 1, "member name"},
        {"[1 2]", 3, "',' or ']'"},
        {"{\"a\":1 \"b\":2}", 7, "',' or '}'"},
        {"1 2", 2, "after the value"},
        {"[1]x", 3, "after the value"},
        {"01", 1, "leading zero"},
        {"-01", 2, "leading zero"},
        {"1.", 2, "digit after '.'"},
        {".5", 0, "expected a value"},
        {"-", 1, "digit"},
        {"1e", 2, "exponent"},
        {"1e+", 3, "exponent"},
        {"+1", 0, "expected a value"},
        {"1e400", 0, "out of range"},
        {"NaN", 0, "expected a value"},
        {"Infinity", 0, "expected a value"},
        {"tru", 0, "literal"},
        {"nul", 0, "literal"},
        {"True", 0, "expected a value"},
        {"'a'", 0, "expected a value"},
        {"// note\n1", 0, "expected a value"},
        {"\"abc", 0, "unterminated string"},
        {"\"a\\", 0, "unterminated string"},
        {"\"a\nb\"", 2, "control character"},
        {"\"\\x\"", 1, "invalid escape"},
        {"\"\\u12G4\"", 5, "hex digit"},
        {"\"\\u12\"", 3, "truncated"},
        {"\"\\uD800\"", 1, "unpaired high surrogate"},
        {"\"\\uD800\\u0041\"", 1, "unpaired high surrogate"},
        {"\"\\uDC00\"", 1, "unpaired low surrogate"},
        {"\"\xC3\"", 1, "invalid UTF-8"},
        {"\"\xC0\xAF\"", 1, "invalid UTF-8"},          // overlong '/'
        {"\"\xED\xA0\x80\"", 1, "invalid UTF-8"},      // encoded surrogate
        {"\"\xF4\x90\x80\x80\"", 1, "invalid UTF-8"},  // above U+10FFFF
        {"\xFF", 0, "byte 0xFF"},
        {std::string("[1,\0]", 5), 3, "byte 0x00"},
        {std::string(257, '[') + std::string(257, ']'), 256, "nesting deeper than 256"},
        {std::string(100000, '['), 256, "nesting deeper than 256"},
        {std::string(300, '{'), 1, "member name"},
    };
    for (const MalformedCase& c : cases) {
        const auto parsed = JsonValue::Parse(c.text);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.errorOffset, c.offset) << c.text << ": " << parsed.error;
        // Only a fragment of the message is matched, but the offset must appear both in
        // errorOffset and in the text as "at byte N".
        EXPECT_NE(parsed.error.find(c.what), std::string::npos) << c.text << ": " << parsed.error;
        EXPECT_NE(parsed.error.find("at byte " + std::to_string(c.offset)), std::string::npos) << parsed.error;
    }
}

TEST(JsonValue, AcceptsNestingUpToTheLimit) {
    // The limit is inclusive: 256 brackets pass, while the 257th, at offset 256, is the one
    // reported in the malformed cases.
    const std::string deepest = std::string(256, '[') + std::string(256, ']');
    EXPECT_TRUE(JsonValue::Parse(deepest));
    std::string objects;
    // Objects count towards the same limit as arrays. The innermost number adds no level, so 256
    // objects around a 1 still parse.
    for (int i = 0; i < 256; ++i) objects += "{\"a\":";
    objects += "1" + std::string(256, '}');
    EXPECT_TRUE(JsonValue::Parse(objects));
    // The second argument replaces the default limit: with 2, three nested arrays fail and two
    // pass.
    EXPECT_FALSE(JsonValue::Parse("[[[1]]]", 2));
    EXPECT_TRUE(JsonValue::Parse("[[1]]", 2));
}

TEST(JsonValue, AcceptsLeadingByteOrderMark) {
    const auto parsed = JsonValue::Parse("\xEF\xBB\xBF{\"a\":1}");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value->Find("a")->AsInt64(), 1);
}

TEST(JsonValue, EscapesAndNonAsciiTextRoundTrip) {
    // The zero byte is appended as a counted string, since building a std::string from a plain
    // literal would stop at it.
    const std::string text = std::string("q\" b\\ / \n\r\t\b\f \x01\x1f\x7f ") + std::string(1, '\0') +
                             " \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x9A\x80";
    const std::string written = JsonValue(text).ToString();
    EXPECT_EQ(written, "\"q\\\" b\\\\ / \\n\\r\\t\\b\\f \\u0001\\u001F\x7f \\u0000"
                       " \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x9A\x80\"");
    const auto parsed = JsonValue::Parse(written);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value->AsString(), text);
}

TEST(JsonValue, DecodesUnicodeEscapesToUtf8) {
    // A surrogate pair joins into one code point: 0xD83D gives 0x3D << 10 and 0xDE80 gives 0x280,
    // which with 0x10000 added make U+1F680, four bytes in UTF-8.
    const auto parsed = JsonValue::Parse(R"("\u0041\u00e9\u20AC\ud83d\ude80\/")");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value->AsString(), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80/");
}

TEST(JsonValue, WritesInvalidUtf8AsReplacementCharacter) {
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and the b would become part of it.
    const std::string written = JsonValue(std::string("a\xFF" "b\xC3")).ToString();
    // The stray 0xFF and the lead byte 0xC3 without its continuation each become U+FFFD, so the
    // output is valid UTF-8 that the parser accepts.
    EXPECT_EQ(written, "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"");
    EXPECT_TRUE(JsonValue::Parse(written));
}

TEST(JsonValue, FloatsWriteShortestTextThatReadsBack) {
    // A float is formatted at its own precision. Widened to a double first, 0.1f would be written
    // as 0.10000000149011612.
    EXPECT_EQ(JsonValue(0.1f).ToString(), "0.1");
    EXPECT_EQ(JsonValue(8.0f).ToString(), "8");
    EXPECT_EQ(JsonValue(0.1).ToString(), "0.1");
    const std::vector<float> floats = {0.1f, 1.0f / 3.0f, -2.5f, 16777217.0f, 1e-7f, 3.4028235e38f,
                                       std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                       -0.0f};
    for (float f : floats) {
        const auto parsed = JsonValue::Parse(JsonValue(f).ToString());
        ASSERT_TRUE(parsed) << parsed.error;
        // The parser yields doubles, so the text must still give the original float after
        // narrowing.
        const float back = static_cast<float>(parsed.value->AsDouble());
        // Comparing bytes also checks the sign of -0.0f, which == would treat as equal to 0.0f.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << JsonValue(f).ToString();
    }
    const std::vector<double> doubles = {0.1, 1.0 / 3.0, 1e300, std::numeric_limits<double>::denorm_min(),
                                         std::numeric_limits<double>::max()};
    for (double d : doubles) {
        const auto parsed = JsonValue::Parse(JsonValue(d).ToString());
        ASSERT_TRUE(parsed) << parsed.error;
        EXPECT_EQ(parsed.value->AsDouble(), d) << JsonValue(d).ToString();
    }
}

TEST(JsonValue, NonFiniteNumbersWriteAsNull) {
    // JSON has no notation for NaN or infinities, so the value is lost on writing: all three come
    // out as null whatever their sign or width.
    JsonValue::Array numbers = {JsonValue(std::nan("")), JsonValue(std::numeric_limits<float>::infinity()),
                                JsonValue(-std::numeric_limits<double>::infinity())};
    EXPECT_EQ(JsonValue(numbers).ToString(), "[null,null,null]");
}

// ---- records ----

TEST(JsonUtility, WritesFieldsInDeclarationOrder) {
    EXPECT_EQ(JsonUtility::ToJson(LevelInfo{}), DefaultLevelJson);
    // Empty optionals are written as null and not left out, the enum appears as 2, and ratio gets
    // the sixteen digits needed to read back the same double.
    EXPECT_EQ(JsonUtility::ToJson(FilledLevel()),
              R"({"laps":3,"width":0.1,"name":"Dune \"Loop\"","stars":[3,0,2],"locked":true,)"
              R"("items":["helmet",""],"sub":{"mWingData":[1,2],"label":"wing"},)"
              R"("subs":[{"mWingData":[],"label":null},{"mWingData":[7],"label":"x"}],)"
              R"("mode":2,"bestMs":9007199254740993,"ratio":0.3333333333333333})");
}

TEST(JsonUtility, RecordRoundTrips) {
    const LevelInfo level = FilledLevel();
    const auto read = JsonUtility::FromJson<LevelInfo>(JsonUtility::ToJson(level));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, level);
    const auto defaults = JsonUtility::FromJson<LevelInfo>(DefaultLevelJson);
    ASSERT_TRUE(defaults) << defaults.error;
    EXPECT_EQ(*defaults.value, LevelInfo{});
}

TEST(JsonUtility, AbsentUnknownAndMiscasedMembersLeaveDefaults) {
    // "LAPS" carries a string that would be a type error for laps, yet it is accepted because a
    // miscased name counts as unknown and its value is not checked. "sub" names only label, so
    // mWingData keeps its default.
    const auto read = JsonUtility::FromJson<LevelInfo>(
        R"({"Laps":9,"LAPS":"x","unknown":{"deep":[1,{}]},"name":"Hill","items":null,"sub":{"label":"w"}})");
    ASSERT_TRUE(read) << read.error;
    LevelInfo expected;
    expected.name = "Hill";
    expected.sub.label = "w";
    EXPECT_EQ(*read.value, expected);
    EXPECT_TRUE(JsonUtility::FromJson<LevelInfo>("{}"));
}

TEST(JsonUtility, LastDuplicateMemberWins) {
    const auto read = JsonUtility::FromJson<LevelInfo>(R"({"laps":2,"laps":5})");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->laps, 5);
}

TEST(JsonUtility, NumbersConvertWhereNoValueIsLost) {
    // An integer field accepts any spelling of a whole number in range: 2.0 gives 2, 1e1 gives 10
    // and -0.0 gives 0. Floating-point fields accept integers in turn.
    const auto read = JsonUtility::FromJson<LevelInfo>(R"({"laps":2.0,"width":3,"stars":[1e1,-0.0],"ratio":7})");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->laps, 2);
    EXPECT_EQ(read.value->width, 3.0f);
    EXPECT_EQ(read.value->stars, (std::vector<int>{10, 0}));
    EXPECT_EQ(read.value->ratio, 7.0);
}

struct WrongTypeCase {
    const char* text;
    // The expected beginning of the message; some cases stop before the range limits.
    const char* error;
};

TEST(JsonUtility, WrongMemberTypesAreErrorsNamingTheMember) {
    // The path in each message grows with nesting, from 'laps' to 'stars[1]' to 'subs[1].label'. A
    // root of the wrong type has no member to name, and a syntax error is reported as malformed
    // JSON with its offset. A fraction such as 1.5 counts as a wrong type, whereas 2147483648, one
    // above the int limit, counts as out of range.
    const std::vector<WrongTypeCase> cases = {
        {R"({"laps":"3"})", "member 'laps': expected an integer, got a string"},
        {R"({"laps":1.5})", "member 'laps': expected an integer, got a number"},
        {R"({"laps":2147483648})", "member 'laps': number out of range -2147483648..2147483647"},
        {R"({"laps":-2147483649})", "member 'laps': number out of range"},
        {R"({"laps":1e19})", "member 'laps': number out of range"},
        {R"({"laps":null})", "member 'laps': expected an integer, got null"},
        {R"({"bestMs":9223372036854775808})", "member 'bestMs': number out of range"},
        {R"({"width":"8"})", "member 'width': expected a number, got a string"},
        {R"({"width":1e39})", "member 'width': number out of range for a float"},
        {R"({"ratio":true})", "member 'ratio': expected a number, got a boolean"},
        {R"({"name":5})", "member 'name': expected a string, got an integer"},
        {R"({"name":null})", "member 'name': expected a string, got null"},
        {R"({"locked":1})", "member 'locked': expected a boolean, got an integer"},
        {R"({"stars":{}})", "member 'stars': expected an array, got an object"},
        {R"({"stars":[1,"2"]})", "member 'stars[1]': expected an integer, got a string"},
        {R"({"items":"a"})", "member 'items': expected an array, got a string"},
        {R"({"items":["a",null]})", "member 'items[1]': expected a string, got null"},
        {R"({"sub":[]})", "member 'sub': expected an object, got an array"},
        {R"({"sub":{"mWingData":[true]}})", "member 'sub.mWingData[0]': expected an integer, got a boolean"},
        {R"({"subs":[{},{"label":3}]})", "member 'subs[1].label': expected a string, got an integer"},
        {R"({"mode":"Career"})", "member 'mode': expected an integer, got a string"},
        {R"([1])", "expected an object, got an array"},
        {R"(null)", "expected an object, got null"},
        {R"({"laps":1)", "malformed JSON: unexpected end of text, expected ',' or '}' in object at byte 9"},
    };
    for (const WrongTypeCase& c : cases) {
        const auto read = JsonUtility::FromJson<LevelInfo>(c.text);
        EXPECT_FALSE(read) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with check.
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.text << ": " << read.error;
    }
}

TEST(JsonUtility, OverwriteKeepsAbsentMembersAndIsAllOrNothing) {
    LevelInfo level = FilledLevel();
    // Nested records merge while null clears an optional: label is emptied, but sub.mWingData
    // keeps {1, 2} because it is not mentioned.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"laps":7,"items":null,"sub":{"label":null}})", level));
    LevelInfo expected = FilledLevel();
    expected.laps = 7;
    expected.items.reset();
    expected.sub.label.reset();
    EXPECT_EQ(level, expected);

    // laps and name are valid and stand before the faulty locked, so a reader that stored members
    // as it went would leave 9 and "new" behind. The record must remain exactly as it was.
    const auto status = JsonUtility::FromJsonOverwrite(R"({"laps":9,"name":"new","locked":"no"})", level);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error, "member 'locked': expected a boolean, got a string");
    EXPECT_EQ(level, expected);
}

TEST(JsonUtility, ListsReplaceRatherThanMerge) {
    LevelInfo level = FilledLevel();
    // The three stars shrink to one and the two subs to one. New list elements start from
    // defaults, so the mWingData of the new entry is empty.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"stars":[1],"subs":[{"label":"only"}]})", level));
    EXPECT_EQ(level.stars, std::vector<int>{1});
    ASSERT_EQ(level.subs.size(), 1u);
    EXPECT_EQ(level.subs[0], (SubRecord{{}, "only"}));
}

TEST(JsonUtility, VisitsFieldsInOrderWithMemberPointers) {
    std::vector<std::string> names;
    // Needs only the type, not a record: the callback receives the field descriptors themselves.
    JsonUtility::VisitFields<LevelInfo>([&](const auto& field) { names.emplace_back(field.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"laps", "width", "name", "stars", "locked", "items", "sub", "subs",
                                               "mode", "bestMs", "ratio"}));

    LevelInfo level;
    JsonUtility::VisitMembers(level, [](std::string_view, auto& member) {
        // The generic lambda is instantiated for each member type, so the assignment must be
        // discarded at compile time where it would not fit, such as for a vector. The exact type
        // test picks laps alone, since bestMs is a 64-bit integer.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(member)>, int>) member = 42;
    });
    EXPECT_EQ(level.laps, 42);
}

}  // namespace
