#pragma once
// The save file's form of the progress record: one object graph in the .NET remoting binary
// format, as the standard formatter writes a GameData object (see NrbfWriter). The members are
// GameData's field list in declaration order, typed from the C++ members: flags as Boolean,
// integers as Int32, texts as strings, lists as the runtime's List<T> with _items, _size and
// _version, wing entries as CharacterWingData structs.
//
// Lists are written with the capacity and change counter that List<T> has after its entries
// were added one by one to a new list (capacity 0, 4, 8, 16, ...; counter = entries plus the
// in-place sets noted on the record). Equal texts are written as one shared string object.

#include "data/GameData.h"
#include "platform/core/AtomicFile.h"
#include "platform/serialization/NrbfResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct GameDataFile {
    // The game's code library, as the formatter names it in the library record.
    static constexpr std::string_view kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Larger files are not read: a full record takes about 10 KiB.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    static std::vector<std::uint8_t> Encode(const GameData& record);
    // A record from a graph whose root is a "GameData" object (of any library). Members the
    // file lacks keep their defaults and unknown members are ignored; a member of another type,
    // a damaged graph or another root class is an error. Null lists that are created by the
    // constructor read as empty lists, null wing entries as new entries, null more-games items
    // as empty texts.
    static NrbfResult<GameData> Decode(std::span<const std::uint8_t> bytes);

    // The file's bytes, or an error when it is missing, unreadable or over kMaxFileBytes.
    static NrbfResult<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    // Replaces the file atomically (temporary file in the same folder, flushed, renamed over
    // the old one); on failure the old file is untouched and the result gives the reason.
    static AtomicFile::Result Write(const std::filesystem::path& path, const GameData& record);
};
