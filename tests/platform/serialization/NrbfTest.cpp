/*
 * Tests reading and writing of the .NET binary formatter's object streams through a graph model.
 * NrbfReader turns bytes into a graph of objects joined by NrbfRef handles, NrbfClassView and
 * NrbfList interpret those objects, and NrbfClassBuilder adds new ones that NrbfWriter serialises
 * from a chosen root. The fixture tests demand identical bytes, so member order, object sharing,
 * list capacities and versions all matter in the helpers that build the sample record. Other
 * streams are put together byte by byte with Bytes, to cover valid layouts missing from the
 * fixtures and damaged input that must be refused with a particular message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/serialization/NrbfClassBuilder.h"
#include "platform/serialization/NrbfClassView.h"
#include "platform/serialization/NrbfList.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace {

// Written into the streams as the library name, so the byte comparisons with the fixtures depend
// on its exact spelling.
const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<std::uint8_t> LoadFixture(const std::string& name) {
    // Found relative to this source file's path as the compiler saw it, so the tests do not depend
    // on the working directory but do need the source tree in place when they run.
    auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / "fixtures" / name;
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector and no error, which is why some tests
    // first assert that the bytes are not empty.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Little-endian bytes of a hand-made stream.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& U8(std::uint8_t value) {
        data.push_back(value);
        return *this;
    }
    Bytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first. The cast to unsigned keeps the shift well defined for negative
            // values: -1 becomes four 0xFF bytes and 1 becomes 01 00 00 00.
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    Bytes& Text(const std::string& text) {
        std::size_t length = text.size();
        // The byte length goes out in groups of seven bits, lowest first, with the high bit set
        // while more follow. A length of 300 gives 0xAC and then 0x02; lengths below 128 skip the
        // loop and take one byte.
        for (; length >= 0x80; length >>= 7) {
            U8(static_cast<std::uint8_t>(length | 0x80));
        }
        U8(static_cast<std::uint8_t>(length));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // Seventeen bytes: record type 0, the root id, a header id of -1, then major version 1 and
    // minor version 0.
    Bytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    // Record type 12. Class records refer to the library by this id, so it has to come before them
    // in the stream.
    Bytes& Library(std::int32_t id, const std::string& name = "Game") { return U8(12).I32(id).Text(name); }
    // ClassWithMembersAndTypes with members of binary type Object (no additional info).
    Bytes& ObjectClass(std::int32_t id, const std::string& name, const std::vector<std::string>& members,
                       std::int32_t libraryId) {
        // Writes the class description only. The caller must append one value per member straight
        // afterwards, in the order of the names, or the records that follow are misread.
        U8(5).I32(id).Text(name).I32(static_cast<std::int32_t>(members.size()));
        for (const auto& member : members) {
            Text(member);
        }
        // The type codes form a block of their own after all the names; they are not interleaved
        // with them.
        for (std::size_t i = 0; i < members.size(); ++i) {
            U8(2);
        }
        return I32(libraryId);
    }
    // Record type 11 closes the message.
    Bytes& End() { return U8(11); }
};

// ---- The record of the save file, built through the mapping helpers ----------------------------

enum class Field { Flag, Integer, Text, IntegerList, TextList, WingList };

// The record's members in declaration order; bikes, winstarsInLvl and miniMoregames are absent in
// a fresh record, the other lists are made empty.
const std::vector<std::pair<std::string, Field>>& GameDataFields() {
    // Built once on first use and shared from then on. The order is part of the expected bytes, so
    // moving a name breaks the comparison with the fixtures.
    static const std::vector<std::pair<std::string, Field>> fields = [] {
        std::vector<std::pair<std::string, Field>> result;
        // Appends a run of neighbouring members of one kind. A kind occurs in several calls
        // because declaration order, not kind, decides the sequence.
        auto add = [&](Field kind, std::initializer_list<const char*> names) {
            for (const char* name : names) {
                result.emplace_back(name, kind);
            }
        };
        add(Field::Flag, {"isRated", "mFreeSpinClaimed", "isLuckyWheelSpin"});
        add(Field::Integer, {"mSpinClaimedCount", "mTotalMissionsCompleted"});
        add(Field::Text, {"mNameProfile"});
        add(Field::IntegerList, {"mMissionsData", "mMissionsRewards", "mMissionsCollectingData",
                                 "mMissionsTargets", "mMissionAchievedStatus", "mMissionsCollectedTimes",
                                 "mMissionSkipButtonData", "mMissionSkipButtonShowData", "mMissionsType",
                                 "PreviousMissionData"});
        add(Field::Flag, {"MissionsAlloted", "mWordChallengeCompleted"});
        add(Field::IntegerList, {"mFreeStuffCollectedVideos"});
        add(Field::Integer, {"mDailyBonusWeek", "mDailyBonusCollectedDays", "mPlayCount", "mAppleCollected",
                             "mCakeCollected", "mCarrotCollected", "mCandyCollected", "mMagicStickCollected",
                             "mConeCollected"});
        add(Field::Flag, {"FirstPlay"});
        add(Field::IntegerList, {"mChallengesStatus", "mChallengesCollectingData", "mChallengesTargetData",
                                 "mChallengesCollectedTimes", "mChallengesRewards"});
        add(Field::WingList, {"mCharacterWingData"});
        add(Field::IntegerList, {"mWingCurrent"});
        add(Field::Integer, {"mUIIntroStep"});
        add(Field::Flag, {"mUIIntroCompleted", "mSpinWheelUnlocked"});
        add(Field::Integer, {"mSpinUsedCount", "mSeasonTokensCollected", "mSeasonTokensLevelAchieved",
                             "mSeasonTokensRewardClaimed", "mSeasonsCompleted"});
        add(Field::Flag, {"mSetSeasonClaimedData"});
        add(Field::Text, {"mDateSeasonEnds"});
        add(Field::Integer, {"mPowerCollected", "mSantaGiftsCollected", "mSantaGiftsType"});
        add(Field::Flag, {"mSantaGiftsCompleted", "mMiniGamesUnlocked"});
        add(Field::Integer, {"mMiniGamesCompleted", "mPlayCountMiniGames", "mGameOpenedCount"});
        add(Field::TextList, {"miniMoregames"});
        add(Field::Integer, {"miniMoregamesVersion", "myGameCoins"});
        add(Field::IntegerList, {"bikes"});
        add(Field::Integer, {"selectedbike", "totLvlsPlayed"});
        add(Field::IntegerList, {"winstarsInLvl"});
        return result;
    }();
    return fields;
}

// Describes an element type. The same description yields the list's type name through
// NrbfList::TypeName, so that a member's declared type and the list stored in it agree.
NrbfMemberType Int32Element() { return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32); }
NrbfMemberType WingElement() { return NrbfMemberType::Class("CharacterWingData", kLibrary); }

// Values that differ from the constructor's: flags and integers by value, the rest by object.
struct GameDataValues {
    // A name that is not among the GameDataFields is ignored without an error, because the build
    // loop looks values up by field name.
    std::map<std::string, std::int32_t> numbers;  // flags as 0/1
    std::map<std::string, NrbfValue> objects;     // texts and lists; absent: the default
};

// Walks the fields in declaration order and turns each into a typed member, taking the supplied
// value or the default. Lists are added to the graph on the way, and the record itself is
// completed by Build() once its members are known.
NrbfRef BuildGameData(NrbfGraph& graph, const GameDataValues& values) {
    NrbfClassBuilder record(graph, "GameData", kLibrary);
    for (const auto& [name, kind] : GameDataFields()) {
        // A missing entry means 0, which a flag turns into false.
        auto number = values.numbers.count(name) ? values.numbers.at(name) : 0;
        auto object = values.objects.find(name);
        switch (kind) {
            case Field::Flag: record.AddBoolean(name, number != 0); break;
            case Field::Integer: record.AddInt32(name, number); break;
            case Field::Text:
                // A text without a supplied value becomes a null member; it is not the same as an
                // empty string, which the fixture cases tell apart.
                record.AddMember(name, NrbfMemberType::String(),
                                 object != values.objects.end() ? object->second : NrbfValue());
                break;
            case Field::IntegerList: {
                bool absentByDefault = name == "bikes" || name == "winstarsInLvl";
                // A supplied list wins, then null for the two absent members, and otherwise a new
                // empty list with capacity 0 and version 0. The conditional evaluates just the
                // chosen branch, so no unused list is added to the graph.
                NrbfValue list = object != values.objects.end() ? object->second
                                 : absentByDefault ? NrbfValue()
                                                   : NrbfValue::Reference(NrbfList::AddInt32List(graph, {}, 0, 0));
                // The declared list type is given even when the value is null, since the member's
                // type is part of the class description.
                record.AddMember(name, NrbfMemberType::SystemClass(NrbfList::TypeName(Int32Element())), list);
                break;
            }
            case Field::TextList:
                record.AddMember(name, NrbfMemberType::SystemClass(NrbfList::TypeName(NrbfMemberType::String())),
                                 object != values.objects.end() ? object->second : NrbfValue());
                break;
            case Field::WingList: {
                // This list has no absent state by default: without a supplied value it is an
                // empty list of wings.
                NrbfValue list = object != values.objects.end()
                                     ? object->second
                                     : NrbfValue::Reference(NrbfList::Add(graph, WingElement(), {}, 0, 0));
                record.AddMember(name, NrbfMemberType::SystemClass(NrbfList::TypeName(WingElement())), list);
                break;
            }
        }
    }
    return record.Build();
}

// Without wingData the member is null, which is the state of a default struct and is used for the
// unused slots of a struct list.
NrbfRef Wing(NrbfGraph& graph, std::optional<NrbfRef> wingData, bool asStruct) {
    NrbfClassBuilder wing(graph, "CharacterWingData", kLibrary);
    wing.AddMember("mWingData", NrbfMemberType::SystemClass(NrbfList::TypeName(Int32Element())),
                   wingData ? NrbfValue::Reference(*wingData) : NrbfValue());
    // Marks the object as a value type. Such an object is stored inline where it is held, while a
    // class object is referred to by id, so the two variants produce different bytes.
    if (asStruct) {
        wing.AsValueType();
    }
    return wing.Build();
}

// The carried record of the fixture program, with the list capacities and versions its edits leave.
NrbfRef BuildCarried(NrbfGraph& graph, bool wingAsStruct) {
    GameDataValues values;
    // Includes both int limits and a negative count, so signed values are checked at their
    // extremes. Flags are given as 1, and members not named here stay 0.
    values.numbers = {{"isRated", 1},         {"mFreeSpinClaimed", 1},      {"mSpinClaimedCount", 3},
                      {"mTotalMissionsCompleted", INT_MAX},                 {"MissionsAlloted", 1},
                      {"mDailyBonusWeek", 2}, {"mPlayCount", -7},           {"FirstPlay", 1},
                      {"mSeasonTokensCollected", 250},                      {"mSantaGiftsType", INT_MIN},
                      {"miniMoregamesVersion", 9},                          {"myGameCoins", 1234},
                      {"selectedbike", 4},    {"totLvlsPlayed", 5}};
    auto ref = [](NrbfRef object) { return NrbfValue::Reference(object); };
    // This one handle is used for mNameProfile and for the first entry of miniMoregames. Adding
    // the text twice would create two objects and change the bytes, as would adding missions
    // twice.
    NrbfRef name = graph.AddString("Zoë — 日本");
    // The last two arguments are the capacity and the version: three used values in an array of
    // four, after one counted change.
    NrbfRef missions = NrbfList::AddInt32List(graph, std::vector<std::int32_t>{1, 2, 3}, 4, 1);
    std::vector<NrbfValue> rewards;
    // Eight slots for a list whose size is later given as 4. The 50 lies past the used part but
    // still belongs to the backing array and therefore to the expected bytes.
    for (int value : {10, 20, 30, 40, 50, 0, 0, 0}) {
        rewards.push_back(NrbfValue::Int32(value));
    }
    std::vector<NrbfValue> wings = {
        ref(Wing(graph, NrbfList::AddInt32List(graph, std::vector<std::int32_t>{1, 2}, 4, 2), wingAsStruct)),
        ref(Wing(graph, NrbfList::AddInt32List(graph, std::vector<std::int32_t>{3}, 4, 1), wingAsStruct))};
    // A struct list's unused capacity holds default structs; a class list's holds nulls.
    for (int i = 0; i < 2; ++i) {
        // Brings the backing array to four slots while the list's size stays 2.
        wings.push_back(wingAsStruct ? ref(Wing(graph, std::nullopt, true)) : NrbfValue());
    }
    // The two list helpers take their numbers differently. NrbfList::Add receives the whole
    // backing array followed by the used size and the version, while AddInt32List receives the
    // used values followed by the capacity and the version. So rewards with 4, 6 means four used
    // of eight, and bikes with 16, 10 means ten used of sixteen.
    values.objects = {
        {"mNameProfile", ref(name)},
        {"mMissionsData", ref(missions)},
        {"PreviousMissionData", ref(missions)},
        {"mMissionsRewards", ref(NrbfList::Add(graph, Int32Element(), rewards, 4, 6))},
        {"mMissionsTargets", ref(NrbfList::AddInt32List(graph, std::vector<std::int32_t>{7, 8}, 2, 0))},
        {"mCharacterWingData", ref(NrbfList::Add(graph, WingElement(), wings, 2, 2))},
        {"mWingCurrent", ref(NrbfList::AddInt32List(graph, std::vector<std::int32_t>{5}, 4, 1))},
        {"mDateSeasonEnds", ref(graph.AddString("2025-12-31"))},
        {"miniMoregames", ref(NrbfList::Add(graph, NrbfMemberType::String(),
                                            {ref(name), ref(graph.AddString("pack-2")), NrbfValue(), NrbfValue()},
                                            2, 2))},
        {"bikes", ref(NrbfList::AddInt32List(graph, std::vector<std::int32_t>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0}, 16, 10))},
        {"winstarsInLvl",
         ref(NrbfList::AddInt32List(graph, std::vector<std::int32_t>{3, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                    16, 15))},
    };
    return BuildGameData(graph, values);
}

// ---- Fixtures written by the standard formatter -------------------------------------------------

struct FixtureCase {
    const char* file;
    std::int32_t myGameCoins;
    std::int32_t totLvlsPlayed;
    // No value means that the member is null, which differs from a list without entries.
    std::optional<std::vector<std::int32_t>> bikes;
    // An empty string and no value are separate expectations: the first-run record holds "" and
    // the default one holds null.
    std::optional<std::string> mNameProfile;
    std::size_t wingEntries;
};

class NrbfFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(NrbfFixture, ParsesAndRewritesTheSameBytes) {
    const FixtureCase& fixture = GetParam();
    // Runs for each fixture: read the file, check selected members through the view, then write
    // the graph again and compare the bytes.
    std::vector<std::uint8_t> bytes = LoadFixture(fixture.file);
    ASSERT_FALSE(bytes.empty()) << fixture.file;
    auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph) << graph.Error().message << " at " << graph.Error().offset;

    auto record = NrbfClassView::Of(*graph, graph->Root());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ClassName(), "GameData");
    EXPECT_EQ(record->LibraryName(), kLibrary);
    EXPECT_EQ(*record->GetInt32("myGameCoins"), fixture.myGameCoins);
    EXPECT_EQ(*record->GetInt32("totLvlsPlayed"), fixture.totLvlsPlayed);
    // The getters have two layers. The outer one tells whether the member exists with a fitting
    // type, the inner one whether it is non-null, so a single dereference leaves an optional to
    // compare with the expected one.
    EXPECT_EQ(*record->GetInt32List("bikes"), fixture.bikes);
    EXPECT_EQ(*record->GetString("mNameProfile"), fixture.mNameProfile);
    auto wings = record->GetObjectList("mCharacterWingData");
    // Both layers are checked before the list is used: first the read itself, then that the member
    // is not null.
    ASSERT_TRUE(wings && *wings);
    EXPECT_EQ((*wings)->size(), fixture.wingEntries);

    // The formatter's bytes exactly: record order, ids with their gaps, metadata reuse, capacity
    // and _version of every list (kept in the model), runs of nulls.
    auto written = NrbfWriter::Write(*graph, graph->Root());
    ASSERT_TRUE(written) << written.Error().message;
    EXPECT_EQ(*written, bytes);
}

const std::vector<std::int32_t> kFirstRunBikes = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Has the same ten values as the bikes list in BuildCarried, since both describe the carried
// record.
const std::vector<std::int32_t> kCarriedBikes = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0};

// Each state exists in two files, with the wing type as a class and as a struct. The expected
// values are the same within a pair because this difference changes how wings are stored, not what
// they contain.
INSTANTIATE_TEST_SUITE_P(
    Formatter, NrbfFixture,
    testing::Values(FixtureCase{"gamedata_default.dat", 0, 0, std::nullopt, std::nullopt, 0},
                    FixtureCase{"gamedata_first_run.dat", 0, 1, kFirstRunBikes, "", 0},
                    FixtureCase{"gamedata_carried.dat", 1234, 5, kCarriedBikes, "Zoë — 日本", 2},
                    FixtureCase{"gamedata_default_struct.dat", 0, 0, std::nullopt, std::nullopt, 0},
                    FixtureCase{"gamedata_first_run_struct.dat", 0, 1, kFirstRunBikes, "", 0},
                    FixtureCase{"gamedata_carried_struct.dat", 1234, 5, kCarriedBikes, "Zoë — 日本", 2}));

TEST(NrbfWriter, DefaultRecordBuiltMemberByMemberMatchesTheFormatter) {
    NrbfGraph graph;
    // With no values supplied, each member takes its default, so this checks the defaults in
    // BuildGameData against the fixture.
    NrbfRef root = BuildGameData(graph, {});
    auto written = NrbfWriter::Write(graph, root);
    ASSERT_TRUE(written);
    // All 17 empty integer lists share the one static empty array, as the runtime's lists do.
    EXPECT_EQ(*written, LoadFixture("gamedata_default.dat"));
}

TEST(NrbfWriter, CarriedRecordBuiltMemberByMemberMatchesTheFormatter) {
    // Runs both wing variants, each in a new graph. The capacities, stale slots and shared handles
    // set up in BuildCarried must be right for the bytes to match.
    for (bool wingAsStruct : {false, true}) {
        NrbfGraph graph;
        NrbfRef root = BuildCarried(graph, wingAsStruct);
        auto written = NrbfWriter::Write(graph, root);
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, LoadFixture(wingAsStruct ? "gamedata_carried_struct.dat" : "gamedata_carried.dat"))
            << "wing struct " << wingAsStruct;
    }
}

TEST(NrbfReader, CarriedRecordKeepsSharedObjectsShared) {
    auto graph = NrbfReader::Read(LoadFixture("gamedata_carried_struct.dat"));
    ASSERT_TRUE(graph);
    auto record = *NrbfClassView::Of(*graph, graph->Root());
    // Compares handles and not contents: two separate lists with equal numbers would fail here.
    EXPECT_EQ(**record.GetObject("mMissionsData"), **record.GetObject("PreviousMissionData"));
    auto games = *NrbfList::Read(*graph, **record.GetObject("miniMoregames"));
    // The raw list gives access to its entries as values, so the first entry can be shown to be
    // the very string object that mNameProfile refers to.
    EXPECT_EQ(games.Entries()[0].AsReference(), *record.GetObject("mNameProfile"));
    // Two entries come back although the backing array has four slots, because the getter stops at
    // the list's size.
    EXPECT_EQ(*record.GetStringList("miniMoregames"),
              (std::vector<std::optional<std::string>>{"Zoë — 日本", "pack-2"}));
    // Stale entries past _size are kept in the model but not part of the list.
    EXPECT_EQ(*record.GetInt32List("mMissionsRewards"), (std::vector<std::int32_t>{10, 20, 30, 40}));
    auto wings = **record.GetObjectList("mCharacterWingData");
    auto second = *NrbfClassView::Of(*graph, *wings[1]);
    // The struct marking must survive reading, since the writer needs it to store the object
    // inline again.
    EXPECT_TRUE(graph->Find(*wings[1])->isValueType);
    EXPECT_EQ(*second.GetInt32List("mWingData"), (std::vector<std::int32_t>{3}));
}

// ---- Hand-made streams ----------------------------------------------------------------------------

TEST(NrbfReader, ResolvesForwardSharedAndSelfReferences) {
    // Root 7 with members: a forward reference to 20, the same again, itself, and a class object
    // defined later whose member points back at the root. Libraries out of order, ids with gaps.
    Bytes bytes;
    // The root is neither id 1 nor the first record, and library 40 comes before library 3, so
    // nothing may rely on ids being consecutive or sorted.
    bytes.Header(7).Library(40, "Other").Library(3);
    bytes.ObjectClass(7, "Node", {"first", "second", "self", "child"}, 3);
    // Record type 9 is a reference by id. Neither 20 nor 11 is defined yet at this point, so the
    // reader has to resolve them after later records are read.
    bytes.U8(9).I32(20).U8(9).I32(20).U8(9).I32(7).U8(9).I32(11);
    bytes.U8(6).I32(20).Text("shared");
    bytes.ObjectClass(11, "Leaf", {"parent"}, 40).U8(9).I32(7);
    bytes.End();
    auto graph = NrbfReader::Read(bytes.data);
    ASSERT_TRUE(graph) << graph.Error().message;
    auto root = *NrbfClassView::Of(*graph, graph->Root());
    // Equal handles show that two references to id 20 lead to one object and not to two copies.
    EXPECT_EQ(**root.GetObject("first"), **root.GetObject("second"));
    EXPECT_EQ(**root.GetString("first"), "shared");
    EXPECT_EQ(**root.GetObject("self"), graph->Root());
    auto child = *NrbfClassView::Of(*graph, **root.GetObject("child"));
    EXPECT_EQ(child.LibraryName(), "Other");
    EXPECT_EQ(**child.GetObject("parent"), graph->Root());

    // The cycle writes and reads back with the same shape.
    auto written = NrbfWriter::Write(*graph, graph->Root());
    ASSERT_TRUE(written);
    auto again = NrbfReader::Read(*written);
    ASSERT_TRUE(again);
    // Handles belong to their graph, so the second graph is checked against its own root and not
    // against handles from the first.
    auto rootAgain = *NrbfClassView::Of(*again, again->Root());
    EXPECT_EQ(**rootAgain.GetObject("self"), again->Root());
    EXPECT_EQ(**rootAgain.GetObject("first"), **rootAgain.GetObject("second"));
}

TEST(NrbfReader, AcceptsTheOtherFormsTheFormatterReads) {
    // ClassWithMembers without types (typed primitives), a BinaryArray of Int32 with an offset,
    // an object array with a long run of nulls, negative ids for an inline struct reused by
    // ClassWithId, and trailing bytes after the message end.
    Bytes bytes;
    bytes.Header().Library(2);
    // Record type 3 gives member names without types, so the reader has to learn each value's type
    // from the value itself.
    bytes.U8(3).I32(1).Text("Loose").I32(4).Text("count").Text("numbers").Text("things").Text("pair").I32(2);
    // The first 8 is the record type of a typed primitive and the second is the type code of
    // Int32; the value -5 follows. The next two members are references to the arrays 30 and 31.
    bytes.U8(8).U8(8).I32(-5).U8(9).I32(30).U8(9).I32(31);
    bytes.U8(5).I32(-9).Text("Pair").I32(1).Text("x").U8(0).U8(8).I32(2).I32(17);  // inline struct
    // After the id come the array kind 3, the rank 1, the length 2 and the lower bound 5. Then 0
    // and 8 declare primitive Int32 elements, which follow without record types of their own.
    bytes.U8(7).I32(30).U8(3).I32(1).I32(2).I32(5).U8(0).U8(8).I32(100).I32(200);   // lower bound 5
    // A run with a 32-bit count covers 299 slots, and the last is filled by record type 1, which
    // has its own id -12 and takes its class description from -9. Together they make exactly 300.
    bytes.U8(16).I32(31).I32(300).U8(14).I32(299).U8(1).I32(-12).I32(-9).I32(18);  // nulls, then a Pair
    // The extra byte after the end record must not disturb reading.
    bytes.End().U8(0xee);
    auto graph = NrbfReader::Read(bytes.data);
    ASSERT_TRUE(graph) << graph.Error().message << " at " << graph.Error().offset;
    auto root = *NrbfClassView::Of(*graph, graph->Root());
    EXPECT_EQ(*root.GetInt32("count"), -5);
    const NrbfObject* numbers = graph->Find(**root.GetObject("numbers"));
    EXPECT_EQ(numbers->lowerBounds, std::vector<std::int32_t>{5});
    // Stored values are indexed from zero whatever the lower bound, so 200, the second element, is
    // at index 1.
    EXPECT_EQ(numbers->values[1].AsInt32(), 200);
    const NrbfObject* things = graph->Find(**root.GetObject("things"));
    // Asserted and not merely expected, because the following lines index up to 299.
    ASSERT_EQ(things->values.size(), 300u);
    EXPECT_TRUE(things->values[298].IsNull());
    auto pair = *NrbfClassView::Of(*graph, *things->values[299].AsReference());
    EXPECT_EQ(*pair.GetInt32("x"), 18);
    EXPECT_EQ(*NrbfClassView::Of(*graph, **root.GetObject("pair"))->GetInt32("x"), 17);
}

// A list of texts whose _items is declared a string array but written as an array of objects
// (ArraySingleObject or a BinaryArray of Object), holding strings and nulls, with its records in
// every order the standard reader takes: the array inline in the list or deferred before or after
// it, the strings inline in the array or as records of their own before or after it.
struct StringListLayout {
    const char* name;
    std::function<void(Bytes&)> records;  // after the header and the library; root id 1
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is printed by its name
// instead of as raw object bytes.
void PrintTo(const StringListLayout& layout, std::ostream* out) { *out << layout.name; }

// "Root": one member "games", a List<string>, as a forward reference to id 3.
void StringListRoot(Bytes& b) {
    const std::string listType = NrbfList::TypeName(NrbfMemberType::String());
    // Type code 3 announces a system class and is followed by its name alone, with no library id.
    // The 2 after it is the library of Root itself, and the reference to id 3 is the value of
    // games.
    b.U8(5).I32(1).Text("Root").I32(1).Text("games").U8(3).Text(listType).I32(2).U8(9).I32(3);
}
// The list (id 3) up to its _items value, which the caller writes, then _size 3 and _version 5.
Bytes& ListHead(Bytes& b) {
    const std::string listType = NrbfList::TypeName(NrbfMemberType::String());
    // Record type 4 describes a system class and so carries no library id. The type codes come
    // first for all three members: 6 for a string array, then 0 twice for primitives. The two 8s
    // then say that both primitives are Int32. Returning the stream lets a caller append the
    // _items value and pass the result to ListTail.
    return b.U8(4).I32(3).Text(listType).I32(3).Text("_items").Text("_size").Text("_version").U8(6).U8(0).U8(0).U8(8).U8(8);
}
// Must follow directly after the _items value, since these two numbers have no record type to
// identify them.
Bytes& ListTail(Bytes& b) { return b.I32(3).I32(5); }
// The array (id 4) of capacity 4 up to its elements, as ArraySingleObject.
Bytes& ObjectArrayHead(Bytes& b) { return b.U8(16).I32(4).I32(4); }

class StringListAsObjectArray : public testing::TestWithParam<StringListLayout> {};

// Expects the same texts from each layout, which shows that the result does not depend on where
// the array and its strings stand.
TEST_P(StringListAsObjectArray, ReadsItsTextsAndNulls) {
    Bytes bytes;
    bytes.Header().Library(2);
    GetParam().records(bytes);
    bytes.End();
    auto graph = NrbfReader::Read(bytes.data);
    ASSERT_TRUE(graph) << graph.Error().message << " at " << graph.Error().offset;
    auto root = NrbfClassView::Of(*graph, graph->Root());
    ASSERT_TRUE(root);
    auto games = root->GetStringList("games");
    ASSERT_TRUE(games) << games.Error().message;
    // Three entries from an array of four: the null in the middle counts, while the last slot lies
    // beyond the size of 3.
    const std::vector<std::optional<std::string>> expected = {"a", std::nullopt, "b"};
    EXPECT_EQ(*games, expected);
}

INSTANTIATE_TEST_SUITE_P(
    NrbfReader, StringListAsObjectArray,
    testing::Values(
        StringListLayout{"ArrayAfterTheList",
                         [](Bytes& b) {
                             StringListRoot(b);
                             ListTail(ListHead(b).U8(9).I32(4));
                             // Record type 10 is a single null, so the four slots hold "a", null,
                             // "b", null.
                             ObjectArrayHead(b).U8(6).I32(5).Text("a").U8(10).U8(6).I32(6).Text("b").U8(10);
                         }},
        StringListLayout{"ArrayInsideTheList",
                         [](Bytes& b) {
                             StringListRoot(b);
                             // The array record itself takes the place of the reference in _items,
                             // so the list's size and version come only after the array's four
                             // elements.
                             ListTail(ObjectArrayHead(ListHead(b)).U8(6).I32(5).Text("a").U8(10).U8(6).I32(6).Text("b").U8(10));
                         }},
        StringListLayout{"ArrayAndListBeforeTheRoot",
                         [](Bytes& b) {
                             // The array and the list precede the root that leads to them. The
                             // null is written as a run with a one-byte count of 1 instead of the
                             // single-null record.
                             ObjectArrayHead(b).U8(6).I32(5).Text("a").U8(13).U8(1).U8(6).I32(6).Text("b").U8(10);
                             ListTail(ListHead(b).U8(9).I32(4));
                             StringListRoot(b);
                         }},
        StringListLayout{"StringsAfterTheArray",
                         [](Bytes& b) {
                             StringListRoot(b);
                             ListTail(ListHead(b).U8(9).I32(4));
                             ObjectArrayHead(b).U8(9).I32(7).U8(10).U8(9).I32(8).U8(10);
                             // The strings are defined after the array that refers to them and in
                             // reverse order, so they must be matched by id and not by position.
                             b.U8(6).I32(8).Text("b").U8(6).I32(7).Text("a");
                         }},
        StringListLayout{"StringsFirst",
                         [](Bytes& b) {
                             // The strings are records of their own before the first class, so the
                             // later references point backwards. The null in between is a run with
                             // a 32-bit count of 1.
                             b.U8(6).I32(7).Text("a").U8(6).I32(8).Text("b");
                             StringListRoot(b);
                             ListTail(ListHead(b).U8(9).I32(4));
                             ObjectArrayHead(b).U8(9).I32(7).U8(14).I32(1).U8(9).I32(8).U8(10);
                         }},
        StringListLayout{"BinaryArrayOfObjects",
                         [](Bytes& b) {
                             StringListRoot(b);
                             ListTail(ListHead(b).U8(9).I32(4));
                             // The general array record: kind 0, rank 1, length 4 and element type
                             // 2 for Object. Its elements take the same form as in the shorter
                             // array record.
                             b.U8(7).I32(4).U8(0).I32(1).I32(4).U8(2);
                             b.U8(6).I32(5).Text("a").U8(10).U8(6).I32(6).Text("b").U8(13).U8(1);
                         }}),
    [](const testing::TestParamInfo<StringListLayout>& param) { return std::string(param.param.name); });

TEST(NrbfReader, AnObjectArrayForTextsMustHoldTexts) {
    Bytes bytes;
    bytes.Header().Library(2);
    StringListRoot(bytes);
    ListTail(ListHead(bytes).U8(9).I32(4));
    // The stream itself is valid, because an object array may hold a boxed number. Reading
    // therefore succeeds, and the mismatch appears only when the list is asked for its texts. The
    // run of two nulls fills the array up to four slots.
    ObjectArrayHead(bytes).U8(6).I32(5).Text("a").U8(8).U8(8).I32(7).U8(13).U8(2);  // an Int32 among them
    bytes.End();
    auto graph = NrbfReader::Read(bytes.data);
    ASSERT_TRUE(graph) << graph.Error().message;
    EXPECT_FALSE(NrbfClassView::Of(*graph, graph->Root())->GetStringList("games"));
}

TEST(NrbfReader, EveryTruncationIsAnError) {
    std::vector<std::uint8_t> bytes = LoadFixture("gamedata_carried_struct.dat");
    ASSERT_FALSE(bytes.empty());
    // Tries each length from zero up to one byte short of the file. Cuts fall inside headers,
    // length prefixes and values as well as between records, and the last one removes just the end
    // record.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        auto graph = NrbfReader::Read(std::span<const std::uint8_t>(bytes).first(size));
        ASSERT_FALSE(graph) << "truncated to " << size << " bytes";
        EXPECT_FALSE(graph.Error().message.empty());
    }
}

struct DamagedCase {
    // Used as the test's name suffix, so it has to be unique within the list and consist of
    // characters GoogleTest allows in names.
    const char* name;
    std::vector<std::uint8_t> bytes;
    // A fragment the error must contain, so that a stream refused for some unrelated reason does
    // not pass.
    const char* messagePart;
};

// Wraps the records of a case in a valid header, library 2 and an end record, leaving the body as
// the source of the error. rootId lets a case name a root that the body does not define.
std::vector<std::uint8_t> Stream(const std::function<void(Bytes&)>& body, std::int32_t rootId = 1) {
    Bytes bytes;
    bytes.Header(rootId).Library(2);
    body(bytes);
    return bytes.End().data;
}

class NrbfDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(NrbfDamaged, IsRejectedWithAMessage) {
    const DamagedCase& damaged = GetParam();
    auto graph = NrbfReader::Read(damaged.bytes);
    ASSERT_FALSE(graph);
    EXPECT_NE(graph.Error().message.find(damaged.messagePart), std::string::npos) << graph.Error().message;
}

std::vector<DamagedCase> DamagedCases() {
    std::vector<DamagedCase> cases;
    auto add = [&](const char* name, std::vector<std::uint8_t> bytes, const char* part) {
        cases.push_back(DamagedCase{name, std::move(bytes), part});
    };
    add("Empty", {}, "end of data");
    add("NotAStream", {'G', 'I', 'F', '8', '9', 'a'}, "no stream header");
    // The major version is 2 where the valid header has 1.
    add("WrongVersion", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().data, "version");
    add("NoMessageEnd", std::vector<std::uint8_t>(Bytes().Header().data), "no message end");
    add("UnknownRecordType", Stream([](Bytes& b) { b.U8(0x15).I32(1); }), "unexpected record type 21");
    add("RecordTypeOutOfRange", Stream([](Bytes& b) { b.U8(0xff); }), "unexpected record type 255");
    // The prefix is well formed: four groups of seven set bits and a final 7 give 2^31 - 1. The
    // failure has to come from comparing that length with the bytes that remain.
    add("HugeStringLength", Stream([](Bytes& b) { b.U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07); }),
        "end of data");
    // The fifth byte still has its high bit set and so asks for a sixth. Here the prefix is at
    // fault and not the length it would give.
    add("SixByteLengthPrefix", Stream([](Bytes& b) { b.U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff); }),
        "length prefix");
    add("HugePrimitiveArray", Stream([](Bytes& b) { b.U8(15).I32(1).I32(INT_MAX).U8(8); }), "longer than the data");
    // A null run describes INT_MAX elements in five bytes, so the array's length cannot be judged
    // by the amount of data left. The expected message speaks of values instead.
    add("HugeObjectArray", Stream([](Bytes& b) { b.U8(16).I32(1).I32(INT_MAX).U8(14).I32(INT_MAX); }),
        "values");
    add("HugeRectangularArray",
        Stream([](Bytes& b) { b.U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2); }), "elements");
    add("HugeMemberCount", Stream([](Bytes& b) { b.U8(5).I32(1).Text("A").I32(INT_MAX); }), "end of data");
    add("NegativeArrayLength", Stream([](Bytes& b) { b.U8(17).I32(1).I32(-1); }), "negative array length");
    // The run claims four nulls in an array of three.
    add("NullRunOverrunsArray", Stream([](Bytes& b) { b.U8(17).I32(1).I32(3).U8(13).U8(4); }), "overruns");
    add("ReferenceToMissingId", Stream([](Bytes& b) { b.ObjectClass(1, "A", {"x"}, 2).U8(9).I32(99); }),
        "missing object id 99");
    add("IdDefinedTwice",
        Stream([](Bytes& b) { b.ObjectClass(1, "A", {"x"}, 2).U8(9).I32(5).U8(6).I32(5).Text("a").U8(6).I32(5).Text("b"); }),
        "defined twice");
    // The helper defines library 2 and no other, so id 9 leads nowhere.
    add("UnknownLibrary", Stream([](Bytes& b) { b.ObjectClass(1, "A", {}, 9); }), "unknown library id 9");
    // The record borrows its class description from its own id, which has not been described
    // before.
    add("MetadataRefersToItself", Stream([](Bytes& b) { b.U8(1).I32(1).I32(1); }), "unknown metadata id 1");
    add("StructReferencesItself",
        Stream([](Bytes& b) { b.ObjectClass(1, "A", {"s"}, 2).ObjectClass(-3, "S", {"me"}, 2).U8(9).I32(-3); }),
        "stored inline");
    add("StringMemberHoldsAClass",
        Stream([](Bytes& b) {
            // The member is declared as a string by type code 1, yet it refers to id 4, an object
            // of class B. As B comes later in the stream, the conflict shows only once the
            // reference is resolved.
            b.U8(5).I32(1).Text("A").I32(1).Text("t").U8(1).I32(2).U8(9).I32(4).ObjectClass(4, "B", {}, 2);
        }),
        "wrong kind");
    // The stream is complete and holds a string with id 1, but the header names 5 as the root.
    add("MissingRoot", Stream([](Bytes& b) { b.U8(6).I32(1).Text("x"); }, 5), "root object id 5");
    // The member is declared as a Boolean and its value byte is 7, which is neither 0 nor 1.
    add("BadBoolean", Stream([](Bytes& b) { b.U8(5).I32(1).Text("A").I32(1).Text("f").U8(0).U8(1).I32(2).U8(7); }),
        "boolean");
    add("BadPrimitiveType", Stream([](Bytes& b) { b.U8(15).I32(1).I32(1).U8(18); }), "primitive type 18");
    Bytes deep;
    deep.Header().Library(2).ObjectClass(1, "A", {"next"}, 2);
    // Each class is the value of the previous one's next member, nesting a hundred levels deep.
    // The ids run from -2 to -101, so none repeats and depth is the remaining problem.
    for (int i = 0; i < 100; ++i) {
        deep.ObjectClass(-2 - i, "A", {"next"}, 2);
    }
    // The null completes the innermost member, so the stream would be well formed apart from its
    // depth.
    add("NestedTooDeep", deep.U8(10).End().data, "nested deeper");
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Input, NrbfDamaged, testing::ValuesIn(DamagedCases()),
                         [](const testing::TestParamInfo<DamagedCase>& param) { return param.param.name; });

// ---- Writer details fixed by the formatter --------------------------------------------------------

TEST(NrbfWriter, CollapsesRunsOfNullsInArrays) {
    struct Case {
        std::size_t nulls;
        std::vector<std::uint8_t> tail;  // after the array's one string
    };
    // The cases sit on the boundaries between the three forms: one null is the byte 10, runs of 2
    // to 255 use 13 with a one-byte count, and 256 needs 14 with a four-byte count, lowest byte
    // first.
    for (const Case& c : {Case{1, {10}}, Case{2, {13, 2}}, Case{255, {13, 255}}, Case{256, {14, 0, 1, 0, 0}}}) {
        NrbfGraph graph;
        std::vector<NrbfValue> items = {NrbfValue::Reference(graph.AddString("a"))};
        // Default-constructed values are null, so growing the vector adds the wanted run.
        items.resize(1 + c.nulls);
        NrbfRef array = graph.AddArray(NrbfMemberType::String(), items);
        auto written = NrbfWriter::Write(graph, array);
        ASSERT_TRUE(written);
        // Cuts out the bytes just before the final one, which is the end record.
        std::vector<std::uint8_t> tail(written->end() - 1 - static_cast<std::ptrdiff_t>(c.tail.size()),
                                       written->end() - 1);
        EXPECT_EQ(tail, c.tail) << c.nulls << " nulls";
        auto back = NrbfReader::Read(*written);
        ASSERT_TRUE(back);
        // The collapsed run must expand again to the full length, the string plus the nulls.
        EXPECT_EQ(back->Find(back->Root())->values.size(), 1 + c.nulls);
    }
}

TEST(NrbfWriter, LengthPrefixesUtf8ByteCount) {
    struct Case {
        std::string text;
        std::vector<std::uint8_t> prefix;
    };
    // The first text has nine characters but twelve bytes, since ü takes two and 名 takes three.
    // 200 needs a second prefix byte, and 16384, which is 2^14, needs a third.
    for (const Case& c : {Case{"Rider ü 名", {12}}, Case{std::string(200, 'x'), {0xc8, 0x01}},
                          Case{std::string(16384, 'y'), {0x80, 0x80, 0x01}}}) {
        NrbfGraph graph;
        auto written = NrbfWriter::Write(graph, graph.AddString(c.text));
        ASSERT_TRUE(written);
        // Header (17 bytes), record type and id (5 bytes), then the prefix.
        std::vector<std::uint8_t> prefix(written->begin() + 22,
                                         written->begin() + 22 + static_cast<std::ptrdiff_t>(c.prefix.size()));
        EXPECT_EQ(prefix, c.prefix);
        auto back = NrbfReader::Read(*written);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Find(back->Root())->text, c.text);
    }
}

TEST(NrbfWriter, PrimitivesRoundTripInObjectMembers) {
    NrbfGraph graph;
    // Covers signed and unsigned types near or at their limits, so a wrong width or sign on the
    // way would change a value.
    std::vector<NrbfValue> values = {
        NrbfValue::Boolean(true),      NrbfValue::Byte(200),          NrbfValue::SByte(-100),
        NrbfValue::Char(u'名'),        NrbfValue::Int16(-30000),      NrbfValue::UInt16(60000),
        NrbfValue::Int32(INT_MIN),     NrbfValue::UInt32(4000000000u), NrbfValue::Int64(-(1ll << 60)),
        NrbfValue::UInt64(~0ull),      NrbfValue::Single(1.5f),       NrbfValue::Double(-2.25),
        NrbfValue::Decimal("12.50"),   NrbfValue::DateTime(0x4000000000000001ll), NrbfValue::TimeSpan(-1)};
    NrbfClassBuilder builder(graph, "Box", kLibrary);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each value is stored twice: as an Object member, where the type has to travel with the
        // value, and as a primitive member, where the type is in the class description. The pair
        // lands at positions 2i and 2i + 1, which the comparison below relies on.
        builder.AddMember("boxed" + std::to_string(i), NrbfMemberType::Object(), values[i]);
        builder.AddPrimitive("raw" + std::to_string(i), values[i]);
    }
    NrbfRef root = builder.Build();
    auto written = NrbfWriter::Write(graph, root);
    ASSERT_TRUE(written);
    auto back = NrbfReader::Read(*written);
    ASSERT_TRUE(back) << back.Error().message;
    const NrbfObject* object = back->Find(back->Root());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(object->values[2 * i], values[i]) << i;
        EXPECT_EQ(object->values[2 * i + 1], values[i]) << i;
    }
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    {
        NrbfGraph graph;
        // The builder accepts a Boolean in a member declared as Int32; the conflict is refused
        // when the graph is written.
        NrbfRef root = NrbfClassBuilder(graph, "A", kLibrary).AddMember("n", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::Boolean(true)).Build();
        EXPECT_FALSE(NrbfWriter::Write(graph, root));
    }
    {
        // A struct whose member holds the struct itself.
        NrbfGraph graph;
        // Predicts the handle of the next object from the current count, because the struct must
        // refer to itself before it exists. Nothing else may be added to the graph before Build(),
        // or the handle would point to another object.
        NrbfRef loop{static_cast<std::uint32_t>(graph.Count())};
        NrbfClassBuilder(graph, "S", kLibrary)
            .AddMember("me", NrbfMemberType::Class("S", kLibrary), NrbfValue::Reference(loop))
            .AsValueType()
            .Build();
        // An ordinary class as the root, so the writer meets the struct as a member value and has
        // to notice the cycle while storing it inline.
        NrbfRef root = NrbfClassBuilder(graph, "A", kLibrary)
                           .AddMember("s", NrbfMemberType::Class("S", kLibrary), NrbfValue::Reference(loop))
                           .Build();
        auto written = NrbfWriter::Write(graph, root);
        ASSERT_FALSE(written);
        EXPECT_NE(written.Error().message.find("contains itself"), std::string::npos);
    }
    {
        NrbfGraph graph;
        // The graph is empty, so handle 3 refers to no object; writing must report an error.
        EXPECT_FALSE(NrbfWriter::Write(graph, NrbfRef{3}));
    }
}

// ---- Mapping helpers -------------------------------------------------------------------------------

TEST(NrbfClassView, ReportsMissingAndMistypedMembers) {
    NrbfGraph graph;
    // Stands in for _items until the list exists, since a builder needs a value before its own
    // object has a handle.
    NrbfRef self = graph.AddString("placeholder");
    NrbfRef list = NrbfList::AddInt32List(graph, std::vector<std::int32_t>{1, 2}, 4, 2);
    // The type name is that of a real integer list, while _items is declared as Object so that it
    // can hold something other than an array.
    NrbfRef selfList = NrbfClassBuilder(graph, NrbfList::TypeName(Int32Element()), "")
                           .AddMember("_items", NrbfMemberType::Object(), NrbfValue::Reference(self))
                           .AddInt32("_size", 1)
                           .Build();
    graph.Find(selfList)->values[0] = NrbfValue::Reference(selfList);  // _items is the list itself
    // Claims one entry while its backing array is the shared empty one, so the size exceeds the
    // capacity.
    NrbfRef oversized = NrbfClassBuilder(graph, NrbfList::TypeName(Int32Element()), "")
                            .AddMember("_items", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32),
                                       NrbfValue::Reference(graph.EmptyArray(Int32Element())))
                            .AddInt32("_size", 1)
                            .Build();
    auto intList = NrbfMemberType::SystemClass(NrbfList::TypeName(Int32Element()));
    NrbfRef root = NrbfClassBuilder(graph, "GameData", kLibrary)
                       .AddBoolean("isRated", true)
                       .AddInt32("myGameCoins", 5)
                       .AddString("mNameProfile", "Zoë")
                       .AddMember("list", intList, NrbfValue::Reference(list))
                       .AddMember("selfList", intList, NrbfValue::Reference(selfList))
                       .AddMember("oversized", intList, NrbfValue::Reference(oversized))
                       .Build();
    auto view = *NrbfClassView::Of(graph, root);
    EXPECT_TRUE(*view.GetBoolean("isRated"));
    EXPECT_EQ(*view.GetInt32List("list"), (std::vector<std::int32_t>{1, 2}));

    struct Case {
        // Held by value, because the results the errors are taken from are temporaries that end
        // with each initialiser.
        NrbfError error;
        const char* expected;
    };
    // Most of these messages name the class and the member, which shows where in a record a
    // mismatch lies. A Boolean is not accepted as an Int32 nor the reverse, and the last two cases
    // pass the type name check but fail on the list's inner structure.
    for (const Case& c : {Case{view.GetInt32("missing").Error(), "GameData.missing: missing"},
                          Case{view.GetInt32("isRated").Error(), "GameData.isRated: not an Int32"},
                          Case{view.GetBoolean("myGameCoins").Error(), "GameData.myGameCoins: not a Boolean"},
                          Case{view.GetString("list").Error(), "GameData.list: not a string"},
                          Case{view.GetStringList("mNameProfile").Error(), "GameData.mNameProfile: not a class object"},
                          Case{view.GetStringList("list").Error(), "GameData.list: not a list of strings"},
                          Case{view.GetInt32List("selfList").Error(), "single-dimensional array"},
                          Case{view.GetInt32List("oversized").Error(), "1 entries in an array of 0"}}) {
        EXPECT_NE(c.error.message.find(c.expected), std::string::npos) << c.error.message;
    }
}

TEST(NrbfList, CapacityGrowsAsTheRuntimeGrowsIt) {
    struct Case {
        std::int32_t count;
        std::int32_t capacity;
    };
    // An empty list has no storage, the first entry allocates four slots, and the capacity doubles
    // from there: 5 entries need 8, 10 need 16 and 17 need 32. Counts that fit exactly, such as 4,
    // do not grow further.
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{10, 16}, Case{15, 16}, Case{17, 32}}) {
        EXPECT_EQ(NrbfList::GrownCapacity(c.count), c.capacity) << c.count;
    }
}

}  // namespace
