/*
 * Tests the record itself, without a handler or save file: its JSON form in both directions and
 * the arithmetic of its coin balance. The JSON tests pair ToJson and FromJson and check the output
 * against a reference reading, while the coin test walks a table of balances and changes.
 */
#include "data/GameData.h"

#include "tests/data/GameDataFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(GameData, JsonFormWritesAbsentTextsAndListsAsEmptyInDeclarationOrder)
{
    GameData record;
    record.mCharacterWingData.emplace_back();  // a new entry: mWingData absent
    const std::string text = GameData::ToJson(record);
    JsonParseResult parsed = JsonValue::Parse(text);
    ASSERT_TRUE(parsed) << text;

    // The expected names come from the record's own field list, so the comparison below checks
    // order as well as presence. The fixed count of 61 catches a field that disappears from both
    // sides at once.
    std::vector<std::string> expectedKeys;
    JsonUtility::VisitFields<GameData>([&](const auto& field) { expectedKeys.emplace_back(field.name); });
    std::vector<std::string> keys;
    for (const JsonValue::Member& member : parsed.value->AsObject()) {
        keys.push_back(member.first);
        EXPECT_FALSE(member.second.IsNull()) << member.first;
    }
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(keys.size(), 61u);
    for (const char* textField : {"mNameProfile", "mDateSeasonEnds"})
        EXPECT_EQ(*parsed.value->Find(textField), JsonValue("")) << textField;
    for (const char* listField : {"miniMoregames", "bikes", "winstarsInLvl", "mMissionsData"})
        EXPECT_EQ(*parsed.value->Find(listField), JsonValue(JsonValue::Array{})) << listField;
    EXPECT_NE(text.find("\"mCharacterWingData\":[{\"mWingData\":[]}]"), std::string::npos) << text;
}

TEST(GameData, JsonFormOfACarriedRecordIsTheStandardFormattersReading)
{
    const GameData carried = GameDataFixtures::CarriedRecord();
    EXPECT_EQ(GameData::ToJson(carried), GameDataFixtures::FormatterJson("gamedata_carried"));
    // The round trip needs texts and lists that are present: an absent list is written as [] and
    // would come back present but empty, and so unequal.
    EXPECT_EQ(GameData::FromJson(GameData::ToJson(carried)), carried);
}

TEST(GameData, RecordFromJsonHasEveryTextAndListPresent)
{
    // A missing key and an explicit null must lead to the same result, a present but empty value.
    // The wing entries below follow the same rule one level down.
    for (const char* text : {
             R"({})",
             R"({"mNameProfile":null,"mDateSeasonEnds":null,"miniMoregames":null,"bikes":null,"winstarsInLvl":null,"mMissionsData":[]})",
         }) {
        std::optional<GameData> record = GameData::FromJson(text);
        ASSERT_TRUE(record) << text;
        EXPECT_EQ(record->mNameProfile, "") << text;
        EXPECT_EQ(record->mDateSeasonEnds, "") << text;
        EXPECT_EQ(record->miniMoregames, std::vector<std::string>{}) << text;
        EXPECT_EQ(record->bikes, std::vector<std::int32_t>{}) << text;
        EXPECT_EQ(record->winstarsInLvl, std::vector<std::int32_t>{}) << text;
    }
    std::optional<GameData> withWing = GameData::FromJson(R"({"mCharacterWingData":[{},{"mWingData":null}]})");
    ASSERT_TRUE(withWing);
    EXPECT_EQ(withWing->mCharacterWingData,
              (std::vector<CharacterWingData>(2, CharacterWingData{std::vector<std::int32_t>{}})));
}

TEST(GameData, TextThatIsNotARecordGivesNothing)
{
    // Besides broken text, these cover a wrong top-level type, wrong value types and a number out
    // of range: 3000000000 is above the 32-bit limit of 2147483647. One bad field or list entry
    // rejects the whole record.
    for (const char* text : {"", "not json", "[]", R"({"myGameCoins":"many"})", R"({"myGameCoins":3000000000})",
                             R"({"bikes":[1,true]})", R"({"isRated":1})"})
        EXPECT_FALSE(GameData::FromJson(text)) << text;
}

struct CoinsCase {
    std::int32_t balance;
    // Wider than the balance, so a change beyond the 32-bit range can be passed in without being
    // cut.
    std::int64_t change;
    std::int32_t expected;
};

TEST(GameData, CoinsStopAtTheLargestBalanceAndSpendingNeverGoesBelowZero)
{
    // With INT_MAX - 10 and a change of 500 the plain sum is 2147484137, which does not fit in 32
    // bits and must stop at 2147483647. Spending stops at 0, or at the old balance if that is
    // already negative: 300 - 500 gives 0, but -50 - 20 stays -50.
    const CoinsCase cases[] = {
        {100, 50, 150},
        {INT_MAX - 10, 10, INT_MAX},          // exactly up to the limit
        {INT_MAX - 10, 500, INT_MAX},         // a reward past the limit stops there
        {INT_MAX, INT_MAX, INT_MAX},          // the double reward of a full purse
        {INT_MAX, -1000, INT_MAX - 1000},     // spending from the limit
        {500, -500, 0},                       // a purchase of the whole balance
        {300, -500, 0},                       // never below zero
        {-50, 20, -30},                       // a damaged file's debt is paid off by rewards
        {-50, -20, -50},                      // and not deepened by spending
        {0, INT_MIN, 0},
    };
    for (const CoinsCase& c : cases) {
        GameData record;
        record.myGameCoins = c.balance;
        EXPECT_EQ(record.AddCoins(c.change), c.expected) << c.balance << " + " << c.change;
        EXPECT_EQ(record.myGameCoins, c.expected);
    }
}

} // namespace
