/*
 * Draws a short clip frame by frame on a Canvas and encodes it into an MP4 through FFmpeg.
 * WritePromoVideo has Encode write a staging file and renames it to the final name when that
 * succeeds. Encode sets up the muxer and the codec, then for each frame calls DrawFrame, converts
 * the RGB pixels to YUV and passes them to Encoder::Send. The FFmpeg calls depend on their order:
 * codec options before the codec opens, the header before any packet, and the flush before the
 * trailer.
 */
#include "PromoVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace promogen {
namespace {

// One frame of the clip at `t` seconds of `length`: the hills scroll at two speeds, the rider
// rides in from the left with a jump in the middle, the title stays and the button pulses.
Canvas DrawFrame(const Game& game, int width, int height, float t, float length)
{
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::min(w, h);
    c.Sky(game.sky, game.horizon);
    // A growing phase moves the hills left while the rider moves right. The near line covers about
    // 0.15 of the width per second and the far one about 0.08, which gives the depth.
    c.Hills(0.62f, 0.05f, 1.5f, Mix(game.ground, game.horizon, 0.45f), 0.7f + t * 0.8f);
    c.Hills(0.76f, 0.04f, 2.5f, game.ground, 2.1f + t * 2.4f);
    const float u = t / length;
    // Half a sine wave between 35% and 65% of the clip: at u = 0.5 it is 1 and lifts the bike from
    // 0.74 to 0.52 of the height. The range test is needed because the sine is also positive below
    // u = 0.05 and above 0.95, which would add extra hops at both ends.
    const float jump = std::max(0.0f, std::sin((u - 0.35f) / 0.3f * 3.1416f)) * (u > 0.35f && u < 0.65f ? 1.0f : 0.0f);
    c.Bike(w * (0.15f + 0.7f * u), h * (0.74f - 0.22f * jump), unit * 0.3f, Mix(game.ground, {0, 0, 0}, 0.7f));
    c.Label(game.title, w * 0.5f, h * 0.07f, unit / 75.0f, game.accent);
    c.Label(game.tagline, w * 0.5f, h * 0.07f + unit * 0.17f, unit / 130.0f, game.accent);
    // Swells and shrinks the button by 8%, one and a half times a second; its text keeps its size.
    const float pulse = 1.0f + 0.08f * std::sin(t * 6.2832f * 1.5f);
    const float bw = unit * 0.3f * pulse, bh = unit * 0.07f * pulse;
    c.Box(w * 0.5f - bw, h * 0.88f - bh, w * 0.5f + bw, h * 0.88f + bh, game.accent);
    c.Label("PLAY FREE", w * 0.5f, h * 0.88f - unit * 0.035f, unit / 120.0f, game.ground);
    // A thin strip along the bottom edge fills as the clip plays: a frame of it shows where it is.
    c.Box(0.0f, h - 4.0f, w * (t + 1.0f / 30.0f) / length, h, game.accent);
    return c;
}

// Owns every FFmpeg object of one encode, except that the stream belongs to the format context.
// Members start null and the free calls accept null, so Encode can return at any step.
struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;

    ~Encoder()
    {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // Freeing the format context does not close the output file, so it is closed first, while
        // the pointer to it can still be read.
        if (format && format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends one frame (null: the end) and writes every packet it gives back.
    bool Send(AVFrame* input)
    {
        if (avcodec_send_frame(codec, input) < 0)
            return false;
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame, EOF that it is fully drained after the
            // null frame; both end this call successfully.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
                return false;
            // The codec counts in frames, but writing the header may give the stream a finer time
            // base. With 1/30 and 1/15360, frame 45 becomes 23040.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }
};

// Prefers H.264 through libx264 and falls back to MPEG-4; null when FFmpeg was built with neither.
const AVCodec* PickEncoder()
{
    if (const AVCodec* h264 = avcodec_find_encoder_by_name("libx264"))
        return h264;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

bool Encode(const std::filesystem::path& file, const Game& game, const VideoFormat& f)
{
    av_log_set_level(AV_LOG_ERROR);
    Encoder e;
    if (avformat_alloc_output_context2(&e.format, nullptr, "mp4", file.c_str()) < 0)
        return false;
    const AVCodec* codec = PickEncoder();
    if (!codec)
        return false;
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(codec);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!e.stream || !e.codec || !e.frame || !e.packet)
        return false;
    e.codec->width = f.width;
    e.codec->height = f.height;
    e.codec->time_base = AVRational{1, f.framesPerSecond};
    e.codec->framerate = AVRational{f.framesPerSecond, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most one second between key frames, which keeps seeking quick.
    e.codec->gop_size = f.framesPerSecond;
    e.codec->max_b_frames = 0;
    e.codec->bit_rate = 800'000;
    e.codec->thread_count = 1;  // the same bytes on every build
    // MP4 keeps the codec's headers in the container instead of in the packets, and the encoder
    // must know this before it opens.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (std::string(codec->name) == "libx264") {
        av_opt_set(e.codec->priv_data, "preset", "fast", 0);
        av_opt_set(e.codec->priv_data, "profile", "main", 0);
    }
    // The parameters are copied after opening, because only then do they include the headers the
    // encoder generated.
    if (avcodec_open2(e.codec, codec, nullptr) < 0 || avcodec_parameters_from_context(e.stream->codecpar, e.codec) < 0)
        return false;
    e.stream->time_base = e.codec->time_base;
    e.stream->avg_frame_rate = e.codec->framerate;
    // The index goes before the pictures, as in clips made for the web: a player can start on a
    // file that is still arriving, and a cut-off file keeps its index.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const bool opened = avio_open(&e.format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 &&
                        avformat_write_header(e.format, &options) >= 0;
    // Writing the header leaves unrecognised options in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&options);
    if (!opened)
        return false;

    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = f.width;
    e.frame->height = f.height;
    // The buffer's size comes from the format, width and height set just above.
    if (av_frame_get_buffer(e.frame, 0) < 0)
        return false;
    e.scale = sws_getContext(f.width, f.height, AV_PIX_FMT_RGB24, f.width, f.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                             nullptr, nullptr, nullptr);
    if (!e.scale)
        return false;
    const float length = static_cast<float>(f.frames) / static_cast<float>(f.framesPerSecond);
    for (int i = 0; i < f.frames; ++i) {
        const Canvas picture = DrawFrame(game, f.width, f.height, static_cast<float>(i) / static_cast<float>(f.framesPerSecond), length);
        // The encoder may still hold a reference to the previous picture; this gives the frame its
        // own buffer before it is overwritten.
        if (av_frame_make_writable(e.frame) < 0)
            return false;
        const std::uint8_t* rows[1] = {picture.pixels.data()};
        const int stride[1] = {f.width * 3};
        sws_scale(e.scale, rows, stride, 0, f.height, e.frame->data, e.frame->linesize);
        // Timestamps count frames, since the codec's time base is one frame.
        e.frame->pts = i;
        if (!e.Send(e.frame))
            return false;
    }
    // The null frame drains the packets the encoder still holds; the trailer has to follow them.
    return e.Send(nullptr) && av_write_trailer(e.format) >= 0;
}

} // namespace

bool WritePromoVideo(const std::filesystem::path& file, const Game& game, VideoFormat format)
{
    // The staging name sits beside the target, as in stunts.mp4.part.mp4, so the rename stays
    // within one directory and a failed encode leaves an existing clip untouched.
    std::filesystem::path staging = file;
    staging += ".part.mp4";
    std::error_code ec;
    // Encode's Encoder is destroyed on return, so the staging file is already closed when it is
    // removed or renamed.
    if (!Encode(staging, game, format)) {
        std::fprintf(stderr, "promogen: cannot encode the promo video %s\n", file.c_str());
        std::filesystem::remove(staging, ec);
        return false;
    }
    std::filesystem::rename(staging, file, ec);
    return !ec;
}

} // namespace promogen
