#include "game/GameSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::filesystem::path SoundsFolder()
{
    if (const char* dir = std::getenv("TILTRIDER_SOUNDS"); dir && *dir)
        return dir;
    return TILTRIDER_SOUNDS_DIR;
}

// The long music clips play from their files, a little read ahead at a time, instead of being
// held whole: the menu music and the race music.
bool Streamed(std::string_view name)
{
    return name == "menu_music" || name == "parked";
}

} // namespace

std::shared_ptr<const AudioClip> GameSounds::Load(std::string_view name)
{
    // Clips never change once made, so one cache serves every engine of the process.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    if (const auto it = cache.find(name); it != cache.end())
        return it->second;
    const std::filesystem::path file = SoundsFolder() / (std::string(name) + ".wav");
    AudioClip::LoadResult loaded = Streamed(name) ? AudioClip::StreamWav(file) : AudioClip::LoadWav(file);
    if (!loaded)
        Debug::LogError(loaded.error);
    cache.emplace(std::string(name), loaded.clip);
    return loaded.clip;
}
