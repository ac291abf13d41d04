#include "data/GameDataFile.h"

#include "tests/data/GameDataFixtures.h"

#include "platform/serialization/NrbfClassBuilder.h"
#include "platform/serialization/NrbfClassView.h"
#include "platform/serialization/NrbfList.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using GameDataFixtures::CarriedRecord;
using GameDataFixtures::FirstRunRecord;

// ---- the fixtures of the standard formatter ---------------------------------------------------

struct FixtureCase {
    std::string fixture;
    std::function<GameData()> expected;
};

std::string FixtureName(const testing::TestParamInfo<FixtureCase>& info) { return info.param.fixture; }

const std::vector<FixtureCase> kAllFixtures = {
    {"gamedata_default", [] { return GameData{}; }},
    {"gamedata_default_struct", [] { return GameData{}; }},
    {"gamedata_first_run", FirstRunRecord},
    {"gamedata_first_run_struct", FirstRunRecord},
    {"gamedata_carried", CarriedRecord},
    {"gamedata_carried_struct", CarriedRecord},
};

class FormatterFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(FormatterFixture, ReadsToTheRecordTheStandardFormatterReads)
{
    const std::vector<std::uint8_t> bytes = GameDataFixtures::Load(GetParam().fixture);
    ASSERT_FALSE(bytes.empty());
    NrbfResult<GameData> record = GameDataFile::Decode(bytes);
    ASSERT_TRUE(record) << record.Error().message;
    EXPECT_EQ(*record, GetParam().expected());
    // Absent texts and lists stay absent (null), exactly as the formatter reads them.
    EXPECT_EQ(JsonUtility::ToJson(*record), GameDataFixtures::FormatterJson(GetParam().fixture));
}

INSTANTIATE_TEST_SUITE_P(GameDataFile, FormatterFixture, testing::ValuesIn(kAllFixtures), FixtureName);

// Records whose lists were filled entry by entry are written byte for byte as the formatter
// writes them, including capacities, change counters and the one "" shared by both texts.
class SameBytesAsFormatter : public testing::TestWithParam<FixtureCase> {};

TEST_P(SameBytesAsFormatter, OurFileOfTheSameRecord)
{
    EXPECT_EQ(GameDataFile::Encode(GetParam().expected()), GameDataFixtures::Load(GetParam().fixture));
}

INSTANTIATE_TEST_SUITE_P(GameDataFile, SameBytesAsFormatter,
                         testing::Values(kAllFixtures[0], kAllFixtures[1], kAllFixtures[2], kAllFixtures[3]),
                         FixtureName);

// The carried fixture was made with list operations that a record of values cannot replay, so
// those lists differ in what the format leaves free: capacity, change counter (_version), and
// the sharing of one list object by two fields. Everything else is the same.
TEST(GameDataFile, CarriedRecordDiffersFromTheFormatterOnlyInListHistory)
{
    struct ListHistory {
        const char* field;
        std::size_t formatterCapacity;
        std::int32_t formatterVersion;
        std::size_t ourCapacity;
        std::int32_t ourVersion;
    };
    const std::vector<ListHistory> differences = {
        {"mMissionsData", 4, 1, 4, 3},        // AddRange of three: one change
        {"mMissionsRewards", 8, 6, 4, 4},     // five Adds and a RemoveAt, the 50 kept past _size
        {"mMissionsTargets", 2, 0, 4, 2},     // made from an array: exact capacity, no change
        {"PreviousMissionData", 4, 1, 4, 3},  // the formatter's is mMissionsData's list object
    };

    NrbfResult<NrbfGraph> formatter = NrbfReader::Read(GameDataFixtures::Load("gamedata_carried_struct"));
    NrbfResult<NrbfGraph> ours = NrbfReader::Read(GameDataFile::Encode(CarriedRecord()));
    ASSERT_TRUE(formatter && ours);
    const NrbfObject& formatterRoot = *formatter->Find(formatter->Root());
    const NrbfObject& ourRoot = *ours->Find(ours->Root());
    ASSERT_EQ(*ourRoot.classInfo, *formatterRoot.classInfo);  // names, member names and types, library

    const NrbfClassInfo& info = *ourRoot.classInfo;
    for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
        const std::string& name = info.memberNames[i];
        if (info.memberTypes[i].binaryType != NrbfBinaryType::SystemClass) {
            if (ourRoot.values[i].IsPrimitive()) {
                EXPECT_EQ(ourRoot.values[i], formatterRoot.values[i]) << name;
            }
            continue;
        }
        const auto formatterList = NrbfList::Read(*formatter, *formatterRoot.values[i].AsReference());
        const auto ourList = NrbfList::Read(*ours, *ourRoot.values[i].AsReference());
        ASSERT_TRUE(formatterList && ourList) << name;
        ListHistory expected{name.c_str(), formatterList->items->values.size(), formatterList->version,
                             formatterList->items->values.size(), formatterList->version};
        for (const ListHistory& difference : differences) {
            if (name == difference.field)
                expected = difference;
        }
        EXPECT_EQ(formatterList->items->values.size(), expected.formatterCapacity) << name;
        EXPECT_EQ(formatterList->version, expected.formatterVersion) << name;
        EXPECT_EQ(ourList->items->values.size(), expected.ourCapacity) << name;
        EXPECT_EQ(ourList->version, expected.ourVersion) << name;
        EXPECT_EQ(ourList->size, formatterList->size) << name;
    }
    auto formatterView = *NrbfClassView::Of(*formatter, formatter->Root());
    auto ourView = *NrbfClassView::Of(*ours, ours->Root());
    EXPECT_EQ(**formatterView.GetObject("mMissionsData"), **formatterView.GetObject("PreviousMissionData"));
    EXPECT_NE(**ourView.GetObject("mMissionsData"), **ourView.GetObject("PreviousMissionData"));
    // The one name text serves mNameProfile and the first more-games item in both files.
    auto ourGames = *NrbfList::Read(*ours, **ourView.GetObject("miniMoregames"));
    EXPECT_EQ(ourGames.Entries()[0].AsReference(), *ourView.GetObject("mNameProfile"));

    EXPECT_EQ(*GameDataFile::Decode(GameDataFile::Encode(CarriedRecord())), CarriedRecord());
}

// The carried fixture with its more-games items in an array of objects instead of a string
// array (the same elements: a reference to the name text, a new text, two nulls), a layout the
// standard reader takes as well.
TEST(GameDataFile, TextListInAnObjectArrayReadsAsTheSameRecord)
{
    NrbfResult<GameData> record = GameDataFile::Decode(GameDataFixtures::Load("gamedata_carried_object_array"));
    ASSERT_TRUE(record) << record.Error().message;
    EXPECT_EQ(*record, CarriedRecord());
}

// ---- damaged and unusual files ----------------------------------------------------------------

const std::string kLibrary(GameDataFile::kLibraryName);

std::vector<std::uint8_t> WriteGraph(const std::function<NrbfRef(NrbfGraph&)>& build)
{
    NrbfGraph graph;
    const NrbfRef root = build(graph);
    return *NrbfWriter::Write(graph, root);
}

NrbfMemberType ListOf(const NrbfMemberType& element)
{
    return NrbfMemberType::SystemClass(NrbfList::TypeName(element));
}

TEST(GameDataFile, DamagedOrForeignFilesAreErrors)
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
    std::mt19937 random(5);
    std::vector<std::uint8_t> noise(4096);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    cases.emplace_back("random bytes", noise);
    cases.emplace_back("empty", std::vector<std::uint8_t>{});
    cases.emplace_back("another class", WriteGraph([](NrbfGraph& graph) {
                           return NrbfClassBuilder(graph, "BaseData", kLibrary).AddInt32("myGameCoins", 5).Build();
                       }));
    cases.emplace_back("a text where an integer belongs", WriteGraph([](NrbfGraph& graph) {
                           return NrbfClassBuilder(graph, "GameData", kLibrary).AddString("myGameCoins", "5").Build();
                       }));
    cases.emplace_back("a list of texts where integers belong", WriteGraph([](NrbfGraph& graph) {
                           const std::vector<std::optional<std::string>> entries = {"1"};
                           const NrbfRef list = NrbfList::AddStringList(graph, entries, 4, 1);
                           return NrbfClassBuilder(graph, "GameData", kLibrary)
                               .AddMember("bikes", ListOf(NrbfMemberType::String()), NrbfValue::Reference(list))
                               .Build();
                       }));
    // A few hundred bytes that claim a million unused list entries: refused before the reader
    // holds a value for each of them.
    cases.emplace_back("a million null entries", WriteGraph([](NrbfGraph& graph) {
                           const NrbfRef list = NrbfList::Add(graph, NrbfMemberType::String(),
                                                              std::vector<NrbfValue>(1'000'000), 0, 0);
                           return NrbfClassBuilder(graph, "GameData", kLibrary)
                               .AddMember("miniMoregames", ListOf(NrbfMemberType::String()), NrbfValue::Reference(list))
                               .Build();
                       }));
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(GameDataFile::Decode(bytes)) << what;

    // Every truncation of a real file.
    const std::vector<std::uint8_t> whole = GameDataFixtures::Load("gamedata_carried_struct");
    for (std::size_t length = 0; length < whole.size(); ++length)
        ASSERT_FALSE(GameDataFile::Decode(std::span(whole).first(length))) << "truncated to " << length << " bytes";
}

TEST(GameDataFile, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    const std::vector<std::uint8_t> bytes = WriteGraph([](NrbfGraph& graph) {
        return NrbfClassBuilder(graph, "GameData", "Game")
            .AddInt32("myGameCoins", 7)
            .AddInt32("mFieldOfALaterGame", 3)
            .AddMember("mMissionsData", ListOf(NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)), NrbfValue())
            .Build();
    });
    NrbfResult<GameData> record = GameDataFile::Decode(bytes);
    ASSERT_TRUE(record) << record.Error().message;
    GameData expected;
    expected.myGameCoins = 7;
    EXPECT_EQ(*record, expected);
}

} // namespace
