// libFuzzer target for the whole load of the save file: the bytes decoded to a record with the
// load's read limits, then the record's JSON form (the handler loads through it), then the record
// encoded again. Any input must give a record or an error; a record must encode to a file that
// decodes to the same record, and read from its JSON form to a record that the JSON form keeps.

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/GameData.h"
#include "data/GameDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NrbfResult<GameData> record = GameDataFile::Decode(std::span<const std::uint8_t>(data, size));
    if (!record) {
        return 0;
    }
    const std::vector<std::uint8_t> encoded = GameDataFile::Encode(*record);
    NrbfResult<GameData> again = GameDataFile::Decode(encoded);
    if (encoded.empty() || !again || !(*again == *record)) {
        __builtin_trap();
    }
    // Text bytes that are not UTF-8 come back from the JSON form as U+FFFD, as the standard
    // reader reads them; after that the JSON form changes nothing.
    const std::string json = GameData::ToJson(*record);
    std::optional<GameData> fromJson = GameData::FromJson(json);
    if (!fromJson || GameData::ToJson(*fromJson) != json) {
        __builtin_trap();
    }
    std::optional<GameData> twice = GameData::FromJson(GameData::ToJson(*fromJson));
    if (!twice || !(*twice == *fromJson)) {
        __builtin_trap();
    }
    return 0;
}
