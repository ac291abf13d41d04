#pragma once
// The cloud copy of the player's record: how the saved-game slot and the local save file are
// reconciled once a run, and the slot's text. The games-services handler opens and reads the slot
// and uploads what Reconcile asks for; this side decides, changes the record and writes the file.
//
// The rule looks only at which side is empty, never at the progress either holds:
//   cloud empty,     local empty     -> a new record, written locally and uploaded
//   cloud not empty, local empty     -> the cloud record adopted (and written locally)
//   cloud empty,     local not empty -> the local record kept and uploaded
//   cloud not empty, local not empty -> the local record kept and uploaded over the cloud's
// The local side is empty when this run started without a usable save file
// (GameDataHandler::startedFresh), so a new device takes the account's progress.
//
// Two cases go past the table, because it would lose an account's progress:
// - A local record that was never reconciled with the signed-in account (a device played offline
//   before its first sign-in, or signed in to another account) does not overwrite a cloud record:
//   it takes the account's record, as an empty local side would, and is kept beside the save
//   file (kUnsyncedSuffix). The last account reconciled is remembered in the preferences; a
//   record started on this device remembers none until its first reconcile (NoteNewRecord), and
//   a save from before the game remembered accounts counts as reconciled.
// - A slot that holds no readable record is replaced by the next upload from a device with a
//   readable record of its own; a device without one leaves it for such a device.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameDataHandler;

namespace CloudSave {

// The one slot of the account that holds the record.
inline constexpr const char* kSlotName = "GameName";
// Preference key: the id of the account the local record was last reconciled with; "" for a record
// started on this device and not reconciled yet.
inline constexpr const char* kSyncedAccountKey = "cloud_synced_account";
// Appended to the save file's path: the device's own record, when it gave way to the account's.
inline constexpr std::string_view kUnsyncedSuffix = ".unsynced";

// The same JSON text with every character outside 7-bit ASCII written as a \u escape (a pair of
// them beyond U+FFFF); a byte that is no UTF-8 becomes \uFFFD. Such characters only stand inside
// JSON strings, so the value read back is the same.
std::string ToAsciiJson(std::string_view json);

// The slot's bytes as text, one character a byte; a byte above 127 (not written by this game)
// becomes '?'.
std::string TextOf(const std::vector<std::uint8_t>& bytes);
// The text as the slot's bytes.
std::vector<std::uint8_t> BytesOf(std::string_view asciiText);

// The device starts a new record of its own (no usable save file): it has been reconciled with no
// account yet.
void NoteNewRecord();

// Reconciles the slot's text of the signed-in account accountId with the local side by the rule
// above, writing the log lines of the rule at error level, and returns the text to upload (ASCII
// JSON of the current record), or nothing when nothing is to be uploaded. Nothing happens while
// the handler has no record.
std::optional<std::string> Reconcile(GameDataHandler& handler, const std::string& cloudText,
                                     const std::string& accountId);

} // namespace CloudSave
