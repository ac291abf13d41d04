#pragma once
// The ghosts the player picked from the proven-time boards (the best, a friend's, one's own):
// the accepted replays the games services served, kept per career level in the data folder's
// ghosts/level<N>/ as <entry>.trpl beside <entry>.name (the player's name, the ghost's label). A
// level keeps the kMaxPerLevel picked last; picking one more lets the oldest go. The files are
// kept as they came: the race that carries them reads and checks them, and leaves out one that
// is not a finished run of its level.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace PickedGhosts {

// Beside the player's own best run, which rides as a ghost of its own: three at most in a race.
inline constexpr std::size_t kMaxPerLevel = 2;
inline constexpr const char* kFolder = "ghosts";

struct Picked {
    long long entry = 0;
    std::string name;             // whose run it is
    std::filesystem::path file;   // the replay
};

// Keeps a downloaded replay for the level (1-based); false when it could not be written or the
// bytes are empty.
bool Keep(int level, long long entry, const std::string& name, std::span<const std::uint8_t> replay);
// The level's picked ghosts, the one picked last first.
std::vector<Picked> List(int level);
void Forget(int level);

} // namespace PickedGhosts
