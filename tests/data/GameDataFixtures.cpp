/*
 * Supplies the game-data tests with reference material from two sources: files read from disk next
 * to this source, and records built in code to hold the same values. Tests compare what the game
 * loads, saves or prints with one or the other, so a value changed here must also change in the
 * matching fixture file.
 */
#include "tests/data/GameDataFixtures.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

namespace GameDataFixtures {

namespace {

// Taken from the source path at compile time, so the working directory normally does not matter,
// but the source tree must still be there at run time.
const std::filesystem::path kFolder = std::filesystem::path(__FILE__).parent_path();

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg give the file size. For a file that cannot be opened it gives
    // -1, which becomes 0, so the result is an empty text and no error.
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
    file.seekg(0);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

} // namespace

std::vector<std::uint8_t> Load(const std::string& fixture)
{
    const std::string text = ReadText(kFolder / "fixtures" / (fixture + ".dat"));
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string FormatterJson(const std::string& fixture)
{
    std::string name = fixture;
    // Both variants of a fixture share one JSON file: "gamedata_carried_struct" and
    // "gamedata_carried" both read gamedata_carried.json.
    if (name.ends_with("_struct"))
        name.resize(name.size() - std::string_view("_struct").size());
    std::string text = ReadText(kFolder / "formatter_json" / (name + ".json"));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

GameData FirstRunRecord()
{
    GameData data;
    data.FillAbsent();
    data.bikes = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    data.NoteListEntrySet("bikes");  // bike 0 made owned after the padding
    data.totLvlsPlayed = 1;
    data.winstarsInLvl = std::vector<std::int32_t>(15, 0);
    return data;
}

GameData CarriedRecord()
{
    const std::string name = "Zoë — 日本";
    GameData data;
    data.isRated = true;
    data.mFreeSpinClaimed = true;
    data.mSpinClaimedCount = 3;
    data.mTotalMissionsCompleted = INT_MAX;
    data.mNameProfile = name;
    data.mMissionsData = {1, 2, 3};
    data.mMissionsRewards = {10, 20, 30, 40};
    data.mMissionsTargets = {7, 8};
    data.PreviousMissionData = {1, 2, 3};
    data.MissionsAlloted = true;
    data.mDailyBonusWeek = 2;
    data.mPlayCount = -7;
    data.FirstPlay = true;
    data.mCharacterWingData = {CharacterWingData{std::vector<std::int32_t>{1, 2}},
                               CharacterWingData{std::vector<std::int32_t>{3}}};
    data.mWingCurrent = {5};
    data.mSeasonTokensCollected = 250;
    data.mDateSeasonEnds = "2025-12-31";
    data.mSantaGiftsType = INT_MIN;
    data.miniMoregames = std::vector<std::string>{name, "pack-2"};
    data.miniMoregamesVersion = 9;
    data.myGameCoins = 1234;
    // Ten bikes with bike 0 owned, a selected bike inside the list, a level count other than 0 and
    // fifteen stars: loading has nothing to normalise, so tests can expect this record back
    // unchanged.
    data.bikes = std::vector<std::int32_t>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    data.selectedbike = 4;
    data.totLvlsPlayed = 5;
    data.winstarsInLvl = std::vector<std::int32_t>{3, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return data;
}

} // namespace GameDataFixtures
