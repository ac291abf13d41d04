/*
 * Stores replays per level as plain files and lists them again. Keep writes a replay and its
 * label, then has List order the folder and deletes what lies beyond the limit. List reads the
 * folder afresh on each call, so nothing is held in memory and the replay files' write times carry
 * the order of picking.
 */
#include "services/social/PickedGhosts.h"

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Longest label kept, bytes: a name on a bike, not a text.
constexpr std::size_t kMaxNameBytes = 40;

std::filesystem::path LevelFolder(int level)
{
    return std::filesystem::path(Application::persistentDataPath()) / PickedGhosts::kFolder /
           ("level" + std::to_string(level));
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool PickedGhosts::Keep(int level, long long entry, const std::string& name, std::span<const std::uint8_t> replay)
{
    if (replay.empty() || entry <= 0)
        return false;
    const std::filesystem::path folder = LevelFolder(level);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string stem = std::to_string(entry);
    // Both files take the entry as their stem, so picking the same entry again overwrites the pair
    // and renews its time instead of adding a ghost.
    const AtomicFile::Result bytes = AtomicFile::Write(folder / (stem + ".trpl"), std::as_bytes(replay));
    const AtomicFile::Result label = AtomicFile::Write(folder / (stem + ".name"), name.substr(0, kMaxNameBytes));
    if (!bytes || !label) {
        Debug::LogWarning("Ghosts: the ghost of " + name + " is not kept: " + (bytes ? label.error : bytes.error));
        return false;
    }
    // The picked last first; the oldest beyond the limit go.
    const std::vector<Picked> kept = List(level);
    // With the limit at 2 and three ghosts found, i starts at 2 and only kept[2], the oldest, goes
    // together with its label.
    for (std::size_t i = kMaxPerLevel; i < kept.size(); ++i) {
        std::filesystem::remove(kept[i].file, ec);
        std::filesystem::remove(std::filesystem::path(kept[i].file).replace_extension(".name"), ec);
    }
    return true;
}

std::vector<PickedGhosts::Picked> PickedGhosts::List(int level)
{
    struct Found {
        Picked picked;
        std::filesystem::file_time_type at;
    };
    std::vector<Found> found;
    std::error_code ec;
    // Given an error code, a missing folder yields an empty range and so an empty list, not an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(LevelFolder(level), ec)) {
        const std::filesystem::path file = item.path();
        if (file.extension() != ".trpl")
            continue;
        const std::string stem = file.stem().string();
        // At most 18 digits always fit a long long, so std::stoll below cannot throw.
        if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }) || stem.size() > 18)
            continue;
        const std::filesystem::path label = std::filesystem::path(file).replace_extension(".name");
        found.push_back({{std::stoll(stem), ReadText(label).substr(0, kMaxNameBytes), file}, item.last_write_time(ec)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Newest first; on equal write times the higher entry leads, which keeps the order
        // definite.
        return a.at != b.at ? a.at > b.at : a.picked.entry > b.picked.entry;
    });
    std::vector<Picked> out;
    for (const Found& f : found)
        out.push_back(f.picked);
    return out;
}

void PickedGhosts::Forget(int level)
{
    std::error_code ec;
    std::filesystem::remove_all(LevelFolder(level), ec);
}
