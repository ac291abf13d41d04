// libFuzzer target for the video decoder (`VideoDecoder`), which reads the video ad's downloaded
// file. Any bytes must give a decoder or an error; a decoder's header stays within the limits,
// and every picture it gives is the header's size, in RGBA, at a time that is not negative. The
// bytes go through a file, as the decoder only reads files.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/video/VideoDecoder.h"

namespace {

// Pictures decoded of each input: enough to reach past the first key picture.
constexpr int kPicturesPerInput = 8;

const std::filesystem::path& InputFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-video-" + std::to_string(::getpid()) + ".mp4");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const VideoLimits limits;
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(InputFile(), limits, error);
    if (!decoder) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const VideoDecoder::Info& info = decoder->info();
    if (info.width <= 0 || info.height <= 0 || info.width > limits.maxSide || info.height > limits.maxSide ||
        info.durationSeconds <= 0.0 || info.durationSeconds > limits.maxDurationSeconds) {
        __builtin_trap();
    }
    VideoDecoder::Picture picture;
    for (int i = 0; i < kPicturesPerInput; ++i) {
        const VideoDecoder::Result result = decoder->Next(picture, error);
        if (result != VideoDecoder::Result::Picture) {
            break;
        }
        if (picture.rgba.size() != static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4 ||
            !(picture.timeSeconds >= 0.0)) {
            __builtin_trap();
        }
    }
    return 0;
}
