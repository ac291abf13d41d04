#pragma once
// Profile pictures from the social network. Their addresses come from the network's answers, so
// each picture is treated as hostile: the transfer stops past the byte limit, the picture's
// header must give a size within the limits before its pixels are decoded, and it must decode in
// full. The file is fetched beside its final name and replaces the old one only once it passed.

#include "platform/core/Routine.h"
#include "platform/sdk/SocialSettings.h"
#include "platform/ui/Sprite.h"

#include <filesystem>
#include <functional>
#include <string>

namespace ProfilePicture {

// Seconds a picture download may take before it counts as failed.
inline constexpr double kDownloadLimitSeconds = 15.0;

// The data folder's file for a picture: the player's, or a friend's by id (digits and letters only).
std::filesystem::path FileFor(const std::string& who);

// The picture of a file that passed the checks, as a sprite of the whole picture; an empty
// sprite when the file is missing or fails them.
Sprite SpriteOf(const std::filesystem::path& file, const SocialSettings& limits);

// A routine for a component to start: downloads `url` to `file`; done(sprite) once the new
// picture is in place. Nothing is called when the download or the checks fail (the old file
// stays, and the reason goes to the log).
Routine Download(std::string url, std::filesystem::path file, SocialSettings limits, std::function<void(const Sprite&)> done);

} // namespace ProfilePicture
