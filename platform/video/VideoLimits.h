#pragma once
// What a video file may be before any of it is decoded. Files come from outside (downloads named
// by a configuration), so the file's size, the picture size and the running time its header
// declares are checked first, and each decoded picture again.

#include <cstdint>

struct VideoLimits {
    std::int64_t maxBytes = 32LL * 1024 * 1024;  // the whole file, in bytes
    int maxSide = 1920;                          // width and height of the picture, in pixels
    double maxDurationSeconds = 120.0;           // running time the file declares
    double maxFramesPerSecond = 120.0;           // frame rate the file declares
};
