#pragma once
// The player's progress: one record owned by GameDataHandler for the whole run and stored in the
// save file. It is a template shared with the makers' other games, so most fields are carried
// unchanged; this game uses isRated, miniMoregames, miniMoregamesVersion, myGameCoins, bikes,
// selectedbike, totLvlsPlayed and winstarsInLvl. The field list below gives the declaration
// order, which is the order of the members in the save file and of the keys in the JSON form.
//
// Absent (std::nullopt) is a null reference of the stored form: no text or list at all. Use
// GameData::ToJson / FromJson for the JSON form, not JsonUtility directly: they write absent
// texts as "" and absent lists as [], and a record built from text has every text and list
// present.

#include "data/CharacterWingData.h"
#include "platform/serialization/JsonUtility.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameData {
    bool isRated = false;  // the player rated the game
    bool mFreeSpinClaimed = false;
    bool isLuckyWheelSpin = false;
    std::int32_t mSpinClaimedCount = 0;
    std::int32_t mTotalMissionsCompleted = 0;
    std::optional<std::string> mNameProfile;
    std::vector<std::int32_t> mMissionsData;
    std::vector<std::int32_t> mMissionsRewards;
    std::vector<std::int32_t> mMissionsCollectingData;
    std::vector<std::int32_t> mMissionsTargets;
    std::vector<std::int32_t> mMissionAchievedStatus;
    std::vector<std::int32_t> mMissionsCollectedTimes;
    std::vector<std::int32_t> mMissionSkipButtonData;
    std::vector<std::int32_t> mMissionSkipButtonShowData;
    std::vector<std::int32_t> mMissionsType;
    std::vector<std::int32_t> PreviousMissionData;
    bool MissionsAlloted = false;
    bool mWordChallengeCompleted = false;
    std::vector<std::int32_t> mFreeStuffCollectedVideos;
    std::int32_t mDailyBonusWeek = 0;
    std::int32_t mDailyBonusCollectedDays = 0;
    std::int32_t mPlayCount = 0;
    std::int32_t mAppleCollected = 0;
    std::int32_t mCakeCollected = 0;
    std::int32_t mCarrotCollected = 0;
    std::int32_t mCandyCollected = 0;
    std::int32_t mMagicStickCollected = 0;
    std::int32_t mConeCollected = 0;
    bool FirstPlay = false;
    std::vector<std::int32_t> mChallengesStatus;
    std::vector<std::int32_t> mChallengesCollectingData;
    std::vector<std::int32_t> mChallengesTargetData;
    std::vector<std::int32_t> mChallengesCollectedTimes;
    std::vector<std::int32_t> mChallengesRewards;
    std::vector<CharacterWingData> mCharacterWingData;
    std::vector<std::int32_t> mWingCurrent;
    std::int32_t mUIIntroStep = 0;
    bool mUIIntroCompleted = false;
    bool mSpinWheelUnlocked = false;
    std::int32_t mSpinUsedCount = 0;
    std::int32_t mSeasonTokensCollected = 0;
    std::int32_t mSeasonTokensLevelAchieved = 0;
    std::int32_t mSeasonTokensRewardClaimed = 0;
    std::int32_t mSeasonsCompleted = 0;
    bool mSetSeasonClaimedData = false;
    std::optional<std::string> mDateSeasonEnds;
    std::int32_t mPowerCollected = 0;
    std::int32_t mSantaGiftsCollected = 0;
    std::int32_t mSantaGiftsType = 0;
    bool mSantaGiftsCompleted = false;
    bool mMiniGamesUnlocked = false;
    std::int32_t mMiniGamesCompleted = 0;
    std::int32_t mPlayCountMiniGames = 0;
    std::int32_t mGameOpenedCount = 0;
    std::optional<std::vector<std::string>> miniMoregames;  // items of the more-games slider
    std::int32_t miniMoregamesVersion = 0;  // version of the remote list miniMoregames came from
    std::int32_t myGameCoins = 0;           // coin balance; change it with AddCoins
    std::optional<std::vector<std::int32_t>> bikes;  // per garage bike 0..9: 1 owned, 0 not
    std::int32_t selectedbike = 0;                   // garage bike in use, 0..9
    std::int32_t totLvlsPlayed = 0;  // unlocked career levels: 0..totLvlsPlayed-1 may be played
    std::optional<std::vector<std::int32_t>> winstarsInLvl;  // stars per career level 0..14

    // The JSON form: keys in declaration order, absent texts as "" and absent lists as [].
    static std::string ToJson(const GameData& record);
    // A record from its JSON form, with every text and list present (empty where the text has
    // none or null); nothing when the text is not a JSON object or a member has the wrong type.
    static std::optional<GameData> FromJson(std::string_view text);
    // Makes every absent text and list (wing entries included) present and empty.
    void FillAbsent();

    // The one way the game changes myGameCoins: adds coins (negative to spend) and returns the new
    // balance. The balance stops at the largest 32-bit integer instead of wrapping round, and
    // spending never takes it below zero (nor lowers a balance that a damaged file left below zero).
    std::int32_t AddCoins(std::int64_t coins);

    // Bookkeeping of ours, not a field of the record. The runtime's list counts every change in
    // a counter (_version) that the save file keeps and readers ignore. Entries added are
    // counted from the entry count; code that sets an entry in place can note it here so that
    // the file matches the standard formatter's byte for byte.
    void NoteListEntrySet(std::string_view field) { ++m_listEntrySets[std::string(field)]; }
    std::int32_t ListEntrySets(std::string_view field) const;

    // Field by field; the bookkeeping above is not compared.
    friend bool operator==(const GameData& a, const GameData& b);

private:
    std::map<std::string, std::int32_t, std::less<>> m_listEntrySets;
};

template <>
struct JsonFields<GameData> {
    static constexpr auto list = std::make_tuple(
        JsonField{"isRated", &GameData::isRated},
        JsonField{"mFreeSpinClaimed", &GameData::mFreeSpinClaimed},
        JsonField{"isLuckyWheelSpin", &GameData::isLuckyWheelSpin},
        JsonField{"mSpinClaimedCount", &GameData::mSpinClaimedCount},
        JsonField{"mTotalMissionsCompleted", &GameData::mTotalMissionsCompleted},
        JsonField{"mNameProfile", &GameData::mNameProfile},
        JsonField{"mMissionsData", &GameData::mMissionsData},
        JsonField{"mMissionsRewards", &GameData::mMissionsRewards},
        JsonField{"mMissionsCollectingData", &GameData::mMissionsCollectingData},
        JsonField{"mMissionsTargets", &GameData::mMissionsTargets},
        JsonField{"mMissionAchievedStatus", &GameData::mMissionAchievedStatus},
        JsonField{"mMissionsCollectedTimes", &GameData::mMissionsCollectedTimes},
        JsonField{"mMissionSkipButtonData", &GameData::mMissionSkipButtonData},
        JsonField{"mMissionSkipButtonShowData", &GameData::mMissionSkipButtonShowData},
        JsonField{"mMissionsType", &GameData::mMissionsType},
        JsonField{"PreviousMissionData", &GameData::PreviousMissionData},
        JsonField{"MissionsAlloted", &GameData::MissionsAlloted},
        JsonField{"mWordChallengeCompleted", &GameData::mWordChallengeCompleted},
        JsonField{"mFreeStuffCollectedVideos", &GameData::mFreeStuffCollectedVideos},
        JsonField{"mDailyBonusWeek", &GameData::mDailyBonusWeek},
        JsonField{"mDailyBonusCollectedDays", &GameData::mDailyBonusCollectedDays},
        JsonField{"mPlayCount", &GameData::mPlayCount},
        JsonField{"mAppleCollected", &GameData::mAppleCollected},
        JsonField{"mCakeCollected", &GameData::mCakeCollected},
        JsonField{"mCarrotCollected", &GameData::mCarrotCollected},
        JsonField{"mCandyCollected", &GameData::mCandyCollected},
        JsonField{"mMagicStickCollected", &GameData::mMagicStickCollected},
        JsonField{"mConeCollected", &GameData::mConeCollected},
        JsonField{"FirstPlay", &GameData::FirstPlay},
        JsonField{"mChallengesStatus", &GameData::mChallengesStatus},
        JsonField{"mChallengesCollectingData", &GameData::mChallengesCollectingData},
        JsonField{"mChallengesTargetData", &GameData::mChallengesTargetData},
        JsonField{"mChallengesCollectedTimes", &GameData::mChallengesCollectedTimes},
        JsonField{"mChallengesRewards", &GameData::mChallengesRewards},
        JsonField{"mCharacterWingData", &GameData::mCharacterWingData},
        JsonField{"mWingCurrent", &GameData::mWingCurrent},
        JsonField{"mUIIntroStep", &GameData::mUIIntroStep},
        JsonField{"mUIIntroCompleted", &GameData::mUIIntroCompleted},
        JsonField{"mSpinWheelUnlocked", &GameData::mSpinWheelUnlocked},
        JsonField{"mSpinUsedCount", &GameData::mSpinUsedCount},
        JsonField{"mSeasonTokensCollected", &GameData::mSeasonTokensCollected},
        JsonField{"mSeasonTokensLevelAchieved", &GameData::mSeasonTokensLevelAchieved},
        JsonField{"mSeasonTokensRewardClaimed", &GameData::mSeasonTokensRewardClaimed},
        JsonField{"mSeasonsCompleted", &GameData::mSeasonsCompleted},
        JsonField{"mSetSeasonClaimedData", &GameData::mSetSeasonClaimedData},
        JsonField{"mDateSeasonEnds", &GameData::mDateSeasonEnds},
        JsonField{"mPowerCollected", &GameData::mPowerCollected},
        JsonField{"mSantaGiftsCollected", &GameData::mSantaGiftsCollected},
        JsonField{"mSantaGiftsType", &GameData::mSantaGiftsType},
        JsonField{"mSantaGiftsCompleted", &GameData::mSantaGiftsCompleted},
        JsonField{"mMiniGamesUnlocked", &GameData::mMiniGamesUnlocked},
        JsonField{"mMiniGamesCompleted", &GameData::mMiniGamesCompleted},
        JsonField{"mPlayCountMiniGames", &GameData::mPlayCountMiniGames},
        JsonField{"mGameOpenedCount", &GameData::mGameOpenedCount},
        JsonField{"miniMoregames", &GameData::miniMoregames},
        JsonField{"miniMoregamesVersion", &GameData::miniMoregamesVersion},
        JsonField{"myGameCoins", &GameData::myGameCoins},
        JsonField{"bikes", &GameData::bikes},
        JsonField{"selectedbike", &GameData::selectedbike},
        JsonField{"totLvlsPlayed", &GameData::totLvlsPlayed},
        JsonField{"winstarsInLvl", &GameData::winstarsInLvl});
};
