/*
 * Checks how the tab-separated language table is parsed and that the shipped table is complete.
 * The parsing tests give a TextReader a small table through the Table helper and look up keys in
 * the resulting languages. The tests of the shipped data load the real table and require a text
 * for each key of language 0, and for each listed message the game says, in all of its languages.
 * Loading takes two calls in a fixed order, first splitting the text into lines and then building
 * the languages from them.
 */
#include "game/ServiceCalls.h"
#include "localisation/Language.h"
#include "menu/MenuManagermy.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/GooglePlayGamesHandler.h"
#include "localisation/TextReader.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Loads `table` into a fresh reader the way the game does when the reader is created.
struct Table {
    // Declared first because the engine has to exist before the constructor body creates a game
    // object.
    EngineHarness harness;
    Localization::TextReader* reader = nullptr;

    explicit Table(const std::string& table)
    {
        GameObject* go = GameObject::Create("TextReader");
        reader = go->AddComponent<Localization::TextReader>();
        // The text is assigned after the component was added, so the two loading steps are called
        // by hand afterwards.
        reader->multiLanguageTextAsset = table;
        reader->ReadTextAndSplitFromResources();
        reader->CountLanguagesAndSetTexts();
    }
};

TEST(LanguageTable, HeaderNamesTheLanguagesInOrderUpperCasedAndTrimmed)
{
    // The header has three cells but gives two languages, since the first cell heads the key
    // column. "  hindi " becomes "HINDI", while the key "Play" keeps its case.
    Table t("KEY\tEnglish\t  hindi \nPlay\tPlay\tखेलें\n");
    ASSERT_EQ(t.reader->allLanguages.size(), 2u);
    // This count is static and shared by all readers, so it is checked right after the load it
    // belongs to.
    EXPECT_EQ(Localization::TextReader::numberOfLanguages, 2);
    EXPECT_EQ(t.reader->allLanguages[0].name, "ENGLISH");
    EXPECT_EQ(t.reader->allLanguages[1].name, "HINDI");
    EXPECT_EQ(t.reader->allLanguages[1].ValueOfKey("Play"), "खेलें");
}

TEST(LanguageTable, RowsFollowTheReadingRules)
{
    struct Case {
        const char* rule;
        std::string table;
        std::string key;
        std::string english;  // ValueOfKey in language 0
        std::string second;   // ValueOfKey in language 1
    };
    // A row needs a key and one cell per language, here three cells. In the short-row table "B\tb"
    // has two, so reading ends there: A was already stored and stays, and C is never reached. The
    // final newline leaves an empty row, which ends reading in the same way but has nothing after
    // it to lose.
    const Case cases[] = {
        {"the first row of a key wins", "K\tEn\tHi\nGo\tGo\tचलो\nGo\tGone\tगया\n", "Go", "Go", "चलो"},
        {"a carriage return stays in the last cell", "K\tEn\tHi\r\nGo\tGo\tचलो\r\n", "Go", "Go", "चलो\r"},
        {"keys and texts are taken as written", "K\tEn\tHi\n Go \t Go \t चलो \n", " Go ", " Go ", " चलो "},
        {"reading stops at a short row", "K\tEn\tHi\nA\ta\tअ\nB\tb\nC\tc\tस\n", "C", "", ""},
        {"rows before a short row stay", "K\tEn\tHi\nA\ta\tअ\nB\tb\nC\tc\tस\n", "A", "a", "अ"},
        {"an empty last row loses nothing", "K\tEn\tHi\nA\ta\tअ\n", "A", "a", "अ"},
        {"extra cells are ignored", "K\tEn\tHi\nA\ta\tअ\tx\n", "A", "a", "अ"},
        {"a missing key reads empty", "K\tEn\tHi\nA\ta\tअ\n", "Z", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Table t(c.table);
        // Stops the test before indexes 0 and 1 are used on a table that was read wrongly.
        ASSERT_EQ(t.reader->allLanguages.size(), 2u);
        EXPECT_EQ(t.reader->allLanguages[0].ValueOfKey(c.key), c.english);
        EXPECT_EQ(t.reader->allLanguages[1].ValueOfKey(c.key), c.second);
    }
}

TEST(LanguageTable, AnIndexOutsideTheTableReadsLanguageZero)
{
    Table t("K\tEn\tHi\nA\ta\tअ\n");
    // Valid indexes are 0 and 1 here, so both a too large and a negative one give the first
    // language instead of null.
    EXPECT_EQ(t.reader->LanguageAt(7)->name, "EN");
    EXPECT_EQ(t.reader->LanguageAt(-1)->name, "EN");
    EngineHarness harness;
    GameObject* go = GameObject::Create("TextReader");
    // The file name must be set before the reader is activated, because activation is what loads
    // the table.
    go->SetActive(false);
    auto* missing = go->AddComponent<Localization::TextReader>();
    missing->resourceFileName = "NoSuchTable";
    go->SetActive(true);
    EXPECT_TRUE(missing->allLanguages.empty());
    // With no languages there is no language 0 to fall back on, so the result is null and callers
    // have to check for it.
    EXPECT_EQ(missing->LanguageAt(0), nullptr);
}

TEST(LanguageTable, ShippedTableHasAtLeastSixLanguagesWithEveryKeyTranslated)
{
    EngineHarness harness;
    GameObject* go = GameObject::Create("TextReader");
    auto* reader = go->AddComponent<Localization::TextReader>();
    // No table text is assigned here, so the reader takes the shipped one.
    reader->ReadTextAndSplitFromResources();
    reader->CountLanguagesAndSetTexts();
    ASSERT_GE(reader->allLanguages.size(), 6u);
    EXPECT_EQ(reader->allLanguages[0].name, "ENGLISH");
    EXPECT_EQ(reader->allLanguages[1].name, "HINDI");
    // Every row was read: no short row cuts the table before its last entry.
    std::string lastKey;
    // Finds the key of the last row that is not empty. Since a short row ends the reading, finding
    // this key in language 0 shows that none came before it.
    for (const std::string& row : reader->splitTextsIntoLines)
        if (!row.empty())
            lastKey = row.substr(0, row.find('\t'));
    EXPECT_TRUE(reader->allLanguages[0].HasKey(lastKey)) << "a short row cut the table before " << lastKey;
    std::vector<std::string> untranslated;
    for (const Localization::Language& language : reader->allLanguages)
        for (const auto& [key, value] : reader->allLanguages[0].keyValuePair)
            if (language.ValueOfKey(key).empty())
                untranslated.push_back(language.name + ": " + key);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(untranslated.empty()) << untranslated.size() << " empty texts, first: " << untranslated.front();
}

} // namespace

namespace {

// Returns an empty string if the file cannot be opened; the caller's check for at least six
// languages then fails first.
std::string ShippedTable()
{
    std::ifstream in(TILTRIDER_SOURCE_DIR "/assets/MultiLanguageData.txt");
    std::ostringstream read;
    read << in.rdbuf();
    return read.str();
}

} // namespace

// The messages the game builds at run time never pass through a page survey: each must be a key
// with a text of its own in every language of the shipped table.
TEST(LanguageTable, EveryMessageTheGameSaysIsInEveryLanguage)
{
    Table t(ShippedTable());
    ASSERT_GE(t.reader->allLanguages.size(), 6u);
    // The constants themselves are listed, not copies of their texts, so rewording a message fails
    // this test until the table has a row with the new wording as its key.
    const std::string_view messages[] = {
        ServiceCalls::kNotEnoughCoins,
        ServiceCalls::kNotAvailableYet,
        ServiceCalls::kNoVideoAvailable,
        ServiceCalls::kWatchToTheEnd,
        GooglePlayGamesHandler::kServerUnreachable,
        FacebookRequestFriendsHandler::kServerUnreachable,
        FacebookRequestFriendsHandler::kLoading,
        BridgeManager_Quorvel::kBrowserNotOpened,
        QuorvelLibHandler_Quorvel::kNotInstalled,
        QuorvelLibHandler_Quorvel::kSomeApp,
        MenuManagermy::kBikeBought,
        MenuManagermy::kLastBike,
        MenuManagermy::kFirstBike,
        MenuManagermy::kFinishLevel,
        MenuManagermy::kToUnlock,
        QuorvelLibHandler_Quorvel::kQuitQuestion,
    };
    for (const std::string_view message : messages) {
        const std::string key(message);
        for (const Localization::Language& language : t.reader->allLanguages)
            EXPECT_FALSE(language.ValueOfKey(key).empty()) << language.name << ": \"" << key << "\"";
    }
}
