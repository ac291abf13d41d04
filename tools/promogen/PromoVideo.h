#pragma once
// The video house ad's clip: a few seconds of a rider crossing rolling hills in one of the
// makers' games, encoded as an H.264 (or, without that encoder, MPEG-4 Visual) mp4.

#include "PromoCanvas.h"

#include <filesystem>

namespace promogen {

struct VideoFormat {
    int width = 640;          // pixels
    int height = 360;         // pixels
    int framesPerSecond = 30;
    int frames = 120;         // four seconds
};

// Writes the clip to `file` (through a temporary name beside it); false, with a line on stderr,
// when no encoder opens or the file cannot be written.
bool WritePromoVideo(const std::filesystem::path& file, const Game& game, VideoFormat format = {});

} // namespace promogen
