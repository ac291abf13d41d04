#pragma once
// Owns the player's progress record for the run: loads it from the save file while the game
// boots (normalising and writing it back at once), writes it at the end of every frame in which
// the player's progress changed, and when the application goes to the background or quits.
// Other code changes GameDataHandler::Instance->GameData in memory and never saves.
//
// The player's bytes are never lost to a file the game cannot read: every good save is copied to
// "GameData.dat.bak" beside the file, and a save that does not read is moved aside to
// "GameData.dat.damaged-<UTC time>" before the last good copy (or else a fresh record) takes
// its place.

#include "data/GameData.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameDataHandler : public Component {
public:
    // Garage bikes (entries of bikes) and career levels (entries of winstarsInLvl) that the
    // normalisation guarantees.
    static constexpr std::size_t kBikeCount = 10;
    static constexpr std::size_t kCareerLevelCount = 15;
    // Appended to the save file's path: the copy of the last good save, and the name a file
    // that does not read is moved to (followed by the UTC time, e.g. 20260309T170500Z).
    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kDamagedSuffix = ".damaged-";

    // state
    static inline GameDataHandler* Instance = nullptr;
    // The record in memory: absent from creation until the first load, present afterwards.
    std::optional<::GameData> GameData;
    // While the engine holds the player's files (Engine::HoldPlayerFiles), saves write nothing:
    // a replay plays on the recorded run's record in memory, and the player's own record is put
    // back when it ends.
    static bool savesHeld();

    // operations, all on the main thread
    // Loads the save file into GameData, replacing the record in memory, normalises it and
    // writes it back (CheckInItSave). A file that does not read is moved aside and the last good
    // copy is loaded in its place; with no readable copy either a fresh record is written at
    // once, not normalised, as on the first start (no file). What happened to a file that does
    // not read is logged, naming the files.
    void NoInternetLoadGameData();
    // The record stored at filepath as JSON text (GameData::ToJson), or "" when there is no
    // file or it is not a readable GameData record.
    std::string getLocalGameData(const std::string& filepath) const;
    // Replaces GameData with a new record holding the defaults.
    void InitGameData();
    // Writes gameData to filePath, replacing the file atomically; a good write of the save file
    // is copied to its last good copy the same way. Nothing happens while the handler's own
    // GameData is absent (before the first load). A failed write leaves the old file and the
    // record in memory as they were and returns false; the reason is logged once, not again
    // while later writes fail for the same reason. The next save point tries again. While savesHeld(), nothing
    // is written and the call succeeds.
    bool SetLocalData(const std::string& filePath, const ::GameData& gameData);
    // Pads bikes to 10 entries, unlocks level 1 (totLvlsPlayed 0 becomes 1), makes bike 0
    // owned, pads winstarsInLvl to 15 entries, in that order, and puts a selectedbike outside
    // 0..9 on the first owned bike; then writes the record to LocalGameDataPath. Longer lists
    // are kept; an absent list is made first. Nothing while GameData is absent.
    void CheckInItSave();

    // The first load of this run found no usable save file (none at all, or none readable and no
    // readable last good copy) and started a fresh record: the device holds no progress of its
    // own yet, which is what the cloud save takes for an empty local side.
    bool startedFresh() const { return m_startedFresh; }
    // The record in memory is this device's own from now on (the cloud save settled it).
    void SettleFreshStart() { m_startedFresh = false; }

    // Why the latest write of the save file failed, or "" when it succeeded (or none was made).
    const std::string& lastWriteError() const { return m_lastWriteError; }

    // engine hooks
    void Awake() override;
    // The first enable loads the save file.
    void OnEnable() override;
    // Writes the record when coins, bikes, unlocked levels, stars or the selected bike changed
    // during the frame: on the engine's file-writing worker when there is one (the end of the
    // frame waits for it), otherwise at once.
    void LateUpdate() override;
    // Going to the background writes GameData; coming back writes nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The fields whose change makes the end of a frame write the record.
    struct Progress {
        std::int32_t coins = 0;
        std::optional<std::vector<std::int32_t>> bikes;
        std::int32_t selectedbike = 0;
        std::int32_t levels = 0;
        std::optional<std::vector<std::int32_t>> stars;

        static Progress Of(const ::GameData& data);
        // Compared in place, without copying the lists: this runs every frame.
        bool Matches(const ::GameData& data) const;
    };
    // What a write on the worker reports back to the main thread.
    struct PendingWrite {
        std::string path;
        std::string error;        // of the save file
        std::string backupError;  // of its last good copy, written after a good save
    };

    // The first load of the run starts a fresh record: startedFresh, and the cloud save learns
    // that this record has not been reconciled with any account.
    void NoteFreshStart(bool firstLoad);
    // Writes GameData to LocalGameDataPath when it is present.
    void SaveToLocalPath();
    // The record stored at path, or why it cannot be read.
    static std::optional<::GameData> ReadRecord(const std::string& path, std::string& why);
    // Keeps the bytes of a file that does not read under the damaged name, before the file is
    // replaced; that name, or "" (with why) on failure.
    static std::string MoveAside(const std::string& path, std::string& why);
    // Records the outcome of a write of the save file: logs a new failure reason, once.
    void NoteWrite(const std::string& path, const std::string& error);
    // Collects what the worker reported about the last frame's write.
    void CollectPendingWrite();
    // The save file may be written: false while a file that did not read could not be moved
    // aside, so that it is not overwritten.
    bool MayWrite(const std::string& filePath) const;

    bool m_loadedOnEnable = false;
    bool m_loadedOnce = false;    // a load ran in this run
    bool m_startedFresh = false;  // see startedFresh()
    std::optional<Progress> m_savedProgress;  // as last written (or loaded)
    std::string m_lastWriteError;
    std::string m_loggedWriteError;           // the failure reason last logged
    std::string m_keptUnreadable;             // a save file that did not read and could not be moved
    std::shared_ptr<PendingWrite> m_pending;  // the worker's report, read after it finished
};
