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
// (GameDataHandler::startedFresh), so a new device takes the account's progress. A cloud text
// that is no readable record is never adopted: the local record stays, and the slot is left for
// the next run's upload.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameDataHandler;

namespace CloudSave {

// The one slot of the account that holds the record.
inline constexpr const char* kSlotName = "GameName";

// The same JSON text with every character outside 7-bit ASCII written as a \u escape (a pair of
// them beyond U+FFFF); a byte that is no UTF-8 becomes \uFFFD. Such characters only stand inside
// JSON strings, so the value read back is the same.
std::string ToAsciiJson(std::string_view json);

// The slot's bytes as text, one character a byte; a byte above 127 (not written by this game)
// becomes '?'.
std::string TextOf(const std::vector<std::uint8_t>& bytes);
// The text as the slot's bytes.
std::vector<std::uint8_t> BytesOf(std::string_view asciiText);

// Reconciles the slot's text with the local side by the rule above, writing the log lines of the
// rule at error level, and returns the text to upload (ASCII JSON of the current record), or
// nothing when nothing is to be uploaded. Nothing happens while the handler has no record.
std::optional<std::string> Reconcile(GameDataHandler& handler, const std::string& cloudText);

} // namespace CloudSave
