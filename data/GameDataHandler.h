#pragma once
// Owns the player's progress record for the run: loads it from the save file while the game
// boots (normalising and writing it back at once) and writes it when the application goes to
// the background or quits. Other code changes GameDataHandler::Instance->GameData in memory and
// never saves; the handler and the native bridge's save points do.

#include "data/GameData.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <optional>
#include <string>

class GameDataHandler : public Component {
public:
    // Garage bikes (entries of bikes) and career levels (entries of winstarsInLvl) that the
    // normalisation guarantees.
    static constexpr std::size_t kBikeCount = 10;
    static constexpr std::size_t kCareerLevelCount = 15;

    // state
    static inline GameDataHandler* Instance = nullptr;
    // The record in memory: absent from creation until the first load, present afterwards.
    std::optional<::GameData> GameData;
    // While set, saves write nothing: a replay plays on the recorded run's record in memory, and
    // the player's own record is put back when it ends.
    static inline bool savesHeld = false;

    // operations, all on the main thread
    // Loads the save file into GameData, replacing the record in memory. A missing or unreadable
    // file gives a fresh record, written at once (not normalised); a readable one is normalised
    // and written back (CheckInItSave).
    void NoInternetLoadGameData();
    // The record stored at filepath as JSON text (GameData::ToJson), or "" when there is no
    // file or it is not a readable GameData record.
    std::string getLocalGameData(const std::string& filepath) const;
    // Replaces GameData with a new record holding the defaults.
    void InitGameData();
    // Writes gameData to filePath, replacing the file atomically. Nothing happens while the
    // handler's own GameData is absent (before the first load). A failed write leaves the old
    // file and the record in memory as they were, logs one error line and returns false; the
    // next save point tries again. While savesHeld, nothing is written and the call succeeds.
    bool SetLocalData(const std::string& filePath, const ::GameData& gameData);
    // Pads bikes to 10 entries, unlocks level 1 (totLvlsPlayed 0 becomes 1), makes bike 0
    // owned, pads winstarsInLvl to 15 entries, in that order, then writes the record to
    // LocalGameDataPath. Longer lists are kept; an absent list is made first. Nothing while
    // GameData is absent.
    void CheckInItSave();

    // engine hooks
    void Awake() override;
    // The first enable loads the save file.
    void OnEnable() override;
    // Going to the background writes GameData; coming back writes nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Writes GameData to LocalGameDataPath when it is present.
    void SaveToLocalPath();

    bool m_loadedOnEnable = false;
};
