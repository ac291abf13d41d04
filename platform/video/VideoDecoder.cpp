#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <mutex>
#include <system_error>

namespace {

// The one container the decoder reads, and the only place it reads from.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2";
constexpr const char* kProtocols = "file";
// Damaged packets in a row the codec may refuse before the file counts as broken.
constexpr int kMaxRefusedPacketsInARow = 64;

bool IsReadableCodec(AVCodecID id)
{
    return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_HEVC || id == AV_CODEC_ID_MPEG4;
}

std::string Describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scale = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0;
    VideoLimits limits;
    bool drained = false;         // the last packet went in; the codec gives what it still holds
    int picturesSinceStart = 0;   // since Open or the last Rewind
    int refusedInARow = 0;
    double lastTime = 0.0;

    ~Impl()
    {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, const VideoLimits& limits,
                                                 std::string& error)
{
    // FFmpeg's own lines about damaged files would go to stderr; the player reports in the log.
    // Its allocations are capped before it reads any file: a header's sizes are the file's word.
    static std::once_flag setUp;
    std::call_once(setUp, [] {
        av_log_set_level(AV_LOG_FATAL);
        av_max_alloc(kVideoMaxAllocationBytes);
    });

    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "no such file";
        return nullptr;
    }
    if (bytes == 0 || bytes > static_cast<std::uintmax_t>(limits.maxBytes)) {
        error = "file of " + std::to_string(bytes) + " bytes is out of range";
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->limits = limits;
    impl->format = avformat_alloc_context();
    if (!impl->format) {
        error = "out of memory";
        return nullptr;
    }
    impl->format->protocol_whitelist = av_strdup(kProtocols);
    impl->format->format_whitelist = av_strdup(kContainers);
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    if (const int rc = avformat_open_input(&impl->format, file.c_str(), mp4, nullptr); rc < 0) {
        error = rc == AVERROR(ENOMEM) ? "its header asks for more memory than a clip may take"
                                      : "not an mp4 file (" + Describe(rc) + ")";
        return nullptr;
    }
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->stream < 0) {
        error = "no video track";
        return nullptr;
    }
    const AVStream* track = impl->format->streams[impl->stream];
    const AVCodecParameters* params = track->codecpar;

    Info info;
    info.width = params->width;
    info.height = params->height;
    if (track->avg_frame_rate.num > 0 && track->avg_frame_rate.den > 0)
        info.framesPerSecond = av_q2d(track->avg_frame_rate);
    if (impl->format->duration > 0)
        info.durationSeconds = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    else if (track->duration > 0)
        info.durationSeconds = static_cast<double>(track->duration) * av_q2d(track->time_base);

    if (info.width <= 0 || info.height <= 0 || info.width > limits.maxSide || info.height > limits.maxSide) {
        error = "picture of " + std::to_string(info.width) + " x " + std::to_string(info.height) + " pixels is out of range";
        return nullptr;
    }
    if (info.durationSeconds <= 0.0 || info.durationSeconds > limits.maxDurationSeconds) {
        error = "running time of " + std::to_string(info.durationSeconds) + " s is out of range";
        return nullptr;
    }
    if (info.framesPerSecond > limits.maxFramesPerSecond) {
        error = "frame rate of " + std::to_string(info.framesPerSecond) + " is out of range";
        return nullptr;
    }
    if (!IsReadableCodec(params->codec_id)) {
        error = std::string("pictures in ") + avcodec_get_name(params->codec_id) + " are not played";
        return nullptr;
    }

    const AVCodec* codec = avcodec_find_decoder(params->codec_id);
    impl->codec = codec ? avcodec_alloc_context3(codec) : nullptr;
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    if (!impl->codec || !impl->packet || !impl->frame || avcodec_parameters_to_context(impl->codec, params) < 0) {
        error = "no decoder for the pictures";
        return nullptr;
    }
    impl->codec->max_pixels = static_cast<std::int64_t>(limits.maxSide) * limits.maxSide;
    impl->codec->thread_count = 1;  // the player's worker is the one thread a clip gets
    impl->codec->pkt_timebase = track->time_base;
    if (const int rc = avcodec_open2(impl->codec, codec, nullptr); rc < 0) {
        error = "the decoder does not open (" + Describe(rc) + ")";
        return nullptr;
    }
    impl->timeBase = track->time_base;
    impl->startPts = track->start_time != AV_NOPTS_VALUE ? track->start_time : 0;

    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(std::move(impl)));
    decoder->m_info = info;
    return decoder;
}

VideoDecoder::Result VideoDecoder::Next(Picture& out, std::string& error)
{
    Impl& d = *m_impl;
    for (;;) {
        const int got = avcodec_receive_frame(d.codec, d.frame);
        if (got == 0) {
            const AVFrame& f = *d.frame;
            if (f.width <= 0 || f.height <= 0 || f.width > d.limits.maxSide || f.height > d.limits.maxSide) {
                error = "a picture of " + std::to_string(f.width) + " x " + std::to_string(f.height) + " pixels is out of range";
                return Result::Failed;
            }
            // Every picture comes out at the size the header gave, so the texture keeps one size.
            d.scale = sws_getCachedContext(d.scale, f.width, f.height, static_cast<AVPixelFormat>(f.format), m_info.width,
                                           m_info.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!d.scale) {
                error = "a picture cannot be converted";
                return Result::Failed;
            }
            const int stride = m_info.width * 4;
            out.rgba.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_info.height));
            // Written from the last row up, so the bottom row comes first.
            std::uint8_t* rows[4] = {out.rgba.data() + static_cast<std::size_t>(stride) * (m_info.height - 1), nullptr, nullptr, nullptr};
            const int strides[4] = {-stride, 0, 0, 0};
            sws_scale(d.scale, f.data, f.linesize, 0, f.height, rows, strides);
            const std::int64_t pts = f.best_effort_timestamp;
            const double step = m_info.framesPerSecond > 0.0 ? 1.0 / m_info.framesPerSecond : 0.0;
            out.timeSeconds = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - d.startPts) * av_q2d(d.timeBase)
                                                    : d.lastTime + step;
            if (out.timeSeconds < 0.0)
                out.timeSeconds = 0.0;
            d.lastTime = out.timeSeconds;
            ++d.picturesSinceStart;
            av_frame_unref(d.frame);
            return Result::Picture;
        }
        if (got == AVERROR_EOF) {
            if (d.picturesSinceStart == 0) {
                error = "no picture of the file decodes";
                return Result::Failed;
            }
            return Result::End;
        }
        if (got != AVERROR(EAGAIN)) {
            error = "decoding stopped (" + Describe(got) + ")";
            return Result::Failed;
        }
        if (d.drained) {
            // The codec wants more but there is no more: the end of what it can give.
            return d.picturesSinceStart == 0 ? (error = "no picture of the file decodes", Result::Failed) : Result::End;
        }
        const int read = av_read_frame(d.format, d.packet);
        if (read < 0) {
            d.drained = true;
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (d.packet->stream_index == d.stream) {
            const int sent = avcodec_send_packet(d.codec, d.packet);
            if (sent == AVERROR_INVALIDDATA) {
                if (++d.refusedInARow > kMaxRefusedPacketsInARow) {
                    av_packet_unref(d.packet);
                    error = "the pictures are damaged";
                    return Result::Failed;
                }
            } else if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(d.packet);
                error = "decoding stopped (" + Describe(sent) + ")";
                return Result::Failed;
            } else {
                d.refusedInARow = 0;
            }
        }
        av_packet_unref(d.packet);
    }
}

bool VideoDecoder::Rewind()
{
    Impl& d = *m_impl;
    if (av_seek_frame(d.format, d.stream, d.startPts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(d.codec);
    d.drained = false;
    d.picturesSinceStart = 0;
    d.refusedInARow = 0;
    d.lastTime = 0.0;
    return true;
}
