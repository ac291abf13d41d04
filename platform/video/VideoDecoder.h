#pragma once
// Reads one mp4 file's video track and turns it into RGBA pictures, one at a time. Only the mp4
// container is read, only from a local file (no other protocol is opened, whatever the file
// says), and only H.264, HEVC and MPEG-4 Visual pictures are decoded. The limits are checked on
// the header before a picture is decoded. Not thread-safe: one thread uses a decoder.

#include "platform/video/VideoLimits.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VideoDecoder {
public:
    // What the file's header says.
    struct Info {
        int width = 0;                    // pixels
        int height = 0;                   // pixels
        double framesPerSecond = 0.0;     // the track's average rate; 0 when the file gives none
        double durationSeconds = 0.0;
    };

    // One decoded picture: RGBA bytes, bottom row first (as Texture2D holds them), and when it is
    // due, in seconds from the start of the clip.
    struct Picture {
        double timeSeconds = 0.0;
        std::vector<std::uint8_t> rgba;
    };

    // Opens and checks the file; empty, with the reason in `error`, when it is missing, breaks a
    // limit or is no mp4 video this decoder reads.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, const VideoLimits& limits,
                                              std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const Info& info() const { return m_info; }

    enum class Result { Picture, End, Failed };
    // Decodes the next picture into `out` (its buffer is reused when it has the right size).
    // End after the last picture; Failed, with the reason in `error`, when the file breaks off
    // in a way that gives no further pictures or a picture breaks a limit. Damaged pieces the
    // codec can step over are skipped.
    Result Next(Picture& out, std::string& error);
    // Back to the first picture; false when the file cannot be read from the start again.
    bool Rewind();

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
    Info m_info;
};
