#include "data/CloudSave.h"

#include "data/GameConstants_Quorvel.h"
#include "data/GameData.h"
#include "data/GameDataHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/PreferenceStore.h"

#include <cstdint>
#include <cstdio>

namespace {

// The code point of the UTF-8 sequence at text[pos], and its length; length 0 when the bytes
// there are no valid sequence (overlong, surrogate, beyond U+10FFFF or cut short).
std::pair<std::uint32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t pos)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    std::uint32_t point = 0;
    // Starting at 0xC2 shuts out the overlong two-byte forms, so the later overlong test needs
    // only lengths 3 and 4. ASCII also yields length 0; the caller handles it first.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return {0, 0};
    }
    if (pos + length > text.size())
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0u) != 0x80u)
            return {0, 0};
        // Each following byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        point = (point << 6) | (byte(pos + i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return {0, 0};
    return {point, length};
}

void AppendEscape(std::string& out, std::uint32_t unit)
{
    // Six characters and the terminator fit as long as the unit is at most 0xFFFF, hence the
    // surrogate pairs in ToAsciiJson.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    out += escape;
}

// Adopting a text: it becomes the handler's record, normalised and written to the local file.
void Adopt(GameDataHandler& handler, GameData record)
{
    handler.GameData = std::move(record);
    handler.CheckInItSave();
}

} // namespace

std::string CloudSave::ToAsciiJson(std::string_view json)
{
    std::string out;
    out.reserve(json.size());
    for (std::size_t pos = 0; pos < json.size();) {
        const auto c = static_cast<unsigned char>(json[pos]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        const auto [point, length] = DecodeUtf8(json, pos);
        if (length == 0) {
            // Only one byte is skipped, so decoding picks up again at the next valid sequence; a
            // cut-short E2 82 gives two replacement characters.
            AppendEscape(out, 0xFFFD);
            ++pos;
            continue;
        }
        if (point >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
            AppendEscape(out, 0xD800 + ((point - 0x10000) >> 10));
            AppendEscape(out, 0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            AppendEscape(out, point);
        }
        pos += length;
    }
    return out;
}

std::string CloudSave::TextOf(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t b : bytes)
        text += b < 0x80 ? static_cast<char>(b) : '?';
    return text;
}

std::vector<std::uint8_t> CloudSave::BytesOf(std::string_view asciiText)
{
    return {asciiText.begin(), asciiText.end()};
}

void CloudSave::NoteNewRecord()
{
    Preferences::SetString(kSyncedAccountKey, "");
}

std::optional<std::string> CloudSave::Reconcile(GameDataHandler& handler, const std::string& cloudText,
                                                const std::string& accountId)
{
    if (!handler.GameData)
        return std::nullopt;
    const std::string path = GameConstants_Quorvel::LocalGameDataPath();
    const std::string localText = handler.startedFresh() ? std::string() : handler.getLocalGameData(path);
    std::optional<GameData> cloud = cloudText.empty() ? std::nullopt : GameData::FromJson(cloudText);
    std::optional<GameData> local = localText.empty() ? std::nullopt : GameData::FromJson(localText);
    // No account remembered at all: a save from before the game remembered them, which did take
    // part in the cloud save; the table holds for it as it always did.
    const bool synced = !Preferences::HasKey(kSyncedAccountKey) ||
                        (!accountId.empty() && Preferences::GetString(kSyncedAccountKey) == accountId);
    handler.SettleFreshStart();

    if (!cloudText.empty() && !cloud) {
        if (!local) {
            Debug::LogError("Cloud save: the slot holds no readable record and this device has no progress of its own, "
                            "so the slot is left for the next upload (" +
                            std::to_string(cloudText.size()) + " bytes)");
            return std::nullopt;
        }
        Debug::LogError("Cloud save: the slot holds no readable record (" + std::to_string(cloudText.size()) +
                        " bytes); this device's record replaces it");
        Debug::LogError("Local Data::::" + localText);
        Adopt(handler, std::move(*local));
    } else if (cloudText.empty() && !local) {
        Debug::LogError("Local Data::::New Data");
        handler.InitGameData();
        // Normalised at once, so the record the game goes on with is whole (the slot gets the same).
        handler.CheckInItSave();
        Debug::LogError("Cloud Data::::New Data");
    } else if (!local || (cloud && !synced)) {
        if (local) {
            // A record this account has never seen (a device played offline before its first
            // sign-in) holds less than the account: it gives way, and stays on disk beside the save.
            const std::string kept = path + std::string(kUnsyncedSuffix);
            const bool keptOk = handler.SetLocalData(kept, *local);
            Debug::LogError("Cloud save: this device's record was never synced with this account, so it takes the "
                            "account's record" +
                            (keptOk ? " (its own is kept in " + kept + ")" : std::string()));
        }
        Debug::LogError("Cloud Data::::" + cloudText);
        Adopt(handler, std::move(*cloud));
        Preferences::SetString(kSyncedAccountKey, accountId);
        return std::nullopt;
    } else {
        Debug::LogError("Local Data::::" + localText);
        Adopt(handler, std::move(*local));
        if (!cloudText.empty())
            Debug::LogError("Cloud Data::::" + cloudText);
    }
    Preferences::SetString(kSyncedAccountKey, accountId);
    return ToAsciiJson(GameData::ToJson(*handler.GameData));
}
