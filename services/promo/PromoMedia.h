#pragma once
// The house ads' downloads. Whatever the configuration names is fetched from outside, so each
// file is treated as hostile: the transfer stops past a size limit, a picture's header must give
// a size within limits before its pixels are decoded, and it must decode in full; a video's
// header must keep its limits and its first picture must decode. The file is
// fetched beside its final name and replaces the old one only once it passed, so a bad download
// leaves the last good file in place. Nothing downloaded is ever run.

#include "platform/core/Routine.h"
#include "platform/video/VideoLimits.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace PromoMedia {

struct PictureLimits {
    long long maxBytes = 4LL * 1024 * 1024;  // the whole file, in bytes
    int maxSide = 4096;                      // width and height, in pixels
};

// Seconds a house-ad download may take before it counts as failed.
inline constexpr double kDownloadLimitSeconds = 15.0;

// Empty when the file is an acceptable picture; otherwise why not.
std::string CheckPicture(const std::filesystem::path& file, PictureLimits limits = {});
// The same without decoding the pixels (size, type and dimensions only), for a file that passed
// CheckPicture when it arrived and is about to be drawn, which decodes it anyway.
std::string CheckPictureHeader(const std::filesystem::path& file, PictureLimits limits = {});

// Moves a fetched file over `target` once it is an acceptable picture, and removes it otherwise:
// empty when it was placed, else why not (then `target` is as it was).
std::string PlacePicture(const std::filesystem::path& fetched, const std::filesystem::path& target,
                         PictureLimits limits = {});

// Empty when the file is an mp4 the video player plays; otherwise why not. Decodes one picture.
std::string CheckVideo(const std::filesystem::path& file, VideoLimits limits = {});

// True when the device has no network, or when the start-up probe found no service (its verdict
// holds for the run): then start-up neither fetches the menu-ad picture nor waits for it.
bool Offline();

// Every "https" in a link turned into "http", as the picture links of the house ads are used.
std::string PlainHttp(std::string link);

// The data folder's path for one of the house ads' file names ("/quorvel_ad.jpg").
std::filesystem::path DataFile(std::string_view literal);

// A routine for a component to start: downloads `url` to `target` and calls done(true) once the
// new picture is in place, done(false) when the download or the check failed (the old file
// stays). `done` is handed to the main-thread queue.
Routine DownloadPicture(std::string url, std::filesystem::path target, std::function<void(bool)> done,
                        PictureLimits limits = {});
// The same for a video; the check runs off the main thread.
Routine DownloadVideo(std::string url, std::filesystem::path target, std::function<void(bool)> done,
                      VideoLimits limits = {});

} // namespace PromoMedia
