#pragma once
// What a video file may be before any of it is decoded. Files come from outside (downloads named
// by a configuration), so the file's size, the picture size and the running time its header
// declares are checked first, and each decoded picture again.

#include <cstddef>
#include <cstdint>

// Largest single allocation the media library may make, in bytes, for any file: far above what a
// clip within the limits below needs (a 1920 x 1920 picture, the tables of a two-minute clip), far
// below what a damaged header can ask for. One bound for the whole process (the library has only
// one); a request above it fails and the file is refused as unreadable.
inline constexpr std::size_t kVideoMaxAllocationBytes = 64 * 1024 * 1024;

struct VideoLimits {
    std::int64_t maxBytes = 32LL * 1024 * 1024;  // the whole file, in bytes
    int maxSide = 1920;                          // width and height of the picture, in pixels
    double maxDurationSeconds = 120.0;           // running time the file declares
    double maxFramesPerSecond = 120.0;           // frame rate the file declares
};
