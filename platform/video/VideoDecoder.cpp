/*
 * Reads the pictures of an mp4 file one at a time through FFmpeg, which is loaded at run time on
 * first use. Open checks the file against the caller's limits, cheapest checks first, and returns
 * a decoder only when every step succeeded. Next asks the codec for a picture and feeds it packets
 * until it gives one, converting it to bottom-up RGBA at the header's size. Rewind seeks back to
 * the start and clears the state that Next keeps in Impl, so the clip can play again.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The one container the decoder reads, and the only place it reads from.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2";
constexpr const char* kProtocols = "file";
// Damaged packets in a row the codec may refuse before the file counts as broken.
constexpr int kMaxRefusedPacketsInARow = 64;

// FFmpeg's libraries, opened the first time a clip is read rather than linked to the program:
// linked, they and the hundred codec libraries behind them are mapped and relocated at every
// launch (about 13 MiB resident) though most sessions never show a video. Only the calls this
// decoder makes are looked up, in the major versions the headers above describe.
struct FfmpegLibrary {
    // Each type is taken from the header's declaration, which needs no linking. The names in Load
    // are plain strings the compiler cannot check against these fields, so a new call needs a
    // field and a matching Find, both naming the same function.
    decltype(&::av_strerror) strerror = nullptr;
    decltype(&::av_log_set_level) logSetLevel = nullptr;
    decltype(&::av_max_alloc) maxAlloc = nullptr;
    decltype(&::av_strdup) strdup = nullptr;
    decltype(&::av_frame_alloc) frameAlloc = nullptr;
    decltype(&::av_frame_free) frameFree = nullptr;
    decltype(&::av_frame_unref) frameUnref = nullptr;
    decltype(&::avcodec_get_name) codecGetName = nullptr;
    decltype(&::avcodec_find_decoder) codecFindDecoder = nullptr;
    decltype(&::avcodec_alloc_context3) codecAllocContext = nullptr;
    decltype(&::avcodec_free_context) codecFreeContext = nullptr;
    decltype(&::avcodec_parameters_to_context) codecParametersToContext = nullptr;
    decltype(&::avcodec_open2) codecOpen = nullptr;
    decltype(&::avcodec_send_packet) codecSendPacket = nullptr;
    decltype(&::avcodec_receive_frame) codecReceiveFrame = nullptr;
    decltype(&::avcodec_flush_buffers) codecFlushBuffers = nullptr;
    decltype(&::av_packet_alloc) packetAlloc = nullptr;
    decltype(&::av_packet_free) packetFree = nullptr;
    decltype(&::av_packet_unref) packetUnref = nullptr;
    decltype(&::avformat_alloc_context) formatAllocContext = nullptr;
    decltype(&::av_find_input_format) findInputFormat = nullptr;
    decltype(&::avformat_open_input) formatOpenInput = nullptr;
    decltype(&::avformat_close_input) formatCloseInput = nullptr;
    decltype(&::av_find_best_stream) findBestStream = nullptr;
    decltype(&::av_read_frame) readFrame = nullptr;
    decltype(&::av_seek_frame) seekFrame = nullptr;
    decltype(&::sws_getCachedContext) scaleGetCachedContext = nullptr;
    decltype(&::sws_scale) scale = nullptr;
    decltype(&::sws_freeContext) scaleFreeContext = nullptr;
};

// Opens one library for good: it is never closed, as its codecs may keep state until exit.
void* OpenLibrary(const char* name, int major, std::string& error)
{
    const std::string file = std::string("lib") + name + ".so." + std::to_string(major);
    // RTLD_NOW makes a library with unresolved symbols fail here, where it can be reported, rather
    // than in the middle of a clip. RTLD_LOCAL keeps its symbols out of the global scope, so they
    // are reached through the handle.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which must not be appended to a string.
        const char* why = dlerror();
        error = "the video library " + file + " does not load (" + (why ? why : "no reason given") + ")";
    }
    return handle;
}

// Tries the handles in order, so the caller need not say which library holds a call. When none has
// it, `out` is left null and the error names the call.
template <typename Function>
bool Find(const std::vector<void*>& handles, const char* name, Function& out, std::string& error)
{
    for (void* handle : handles) {
        out = reinterpret_cast<Function>(dlsym(handle, name));
        if (out)
            return true;
    }
    error = std::string("the video library has no ") + name;
    return false;
}

bool Load(FfmpegLibrary& f, std::string& error)
{
    // Needed only for the lookups: the function pointers stay valid afterwards because the
    // libraries are never closed.
    std::vector<void*> handles;
    for (const auto& [name, major] : {std::pair{"avutil", LIBAVUTIL_VERSION_MAJOR}, std::pair{"avcodec", LIBAVCODEC_VERSION_MAJOR},
                                      std::pair{"avformat", LIBAVFORMAT_VERSION_MAJOR}, std::pair{"swscale", LIBSWSCALE_VERSION_MAJOR}}) {
        void* handle = OpenLibrary(name, major, error);
        if (!handle)
            return false;
        handles.push_back(handle);
    }
    // The chain stops at the first missing call, so the error names that one. The table is then
    // only partly filled and must not be used.
    return Find(handles, "av_strerror", f.strerror, error) &&
           Find(handles, "av_log_set_level", f.logSetLevel, error) &&
           Find(handles, "av_max_alloc", f.maxAlloc, error) &&
           Find(handles, "av_strdup", f.strdup, error) &&
           Find(handles, "av_frame_alloc", f.frameAlloc, error) &&
           Find(handles, "av_frame_free", f.frameFree, error) &&
           Find(handles, "av_frame_unref", f.frameUnref, error) &&
           Find(handles, "avcodec_get_name", f.codecGetName, error) &&
           Find(handles, "avcodec_find_decoder", f.codecFindDecoder, error) &&
           Find(handles, "avcodec_alloc_context3", f.codecAllocContext, error) &&
           Find(handles, "avcodec_free_context", f.codecFreeContext, error) &&
           Find(handles, "avcodec_parameters_to_context", f.codecParametersToContext, error) &&
           Find(handles, "avcodec_open2", f.codecOpen, error) &&
           Find(handles, "avcodec_send_packet", f.codecSendPacket, error) &&
           Find(handles, "avcodec_receive_frame", f.codecReceiveFrame, error) &&
           Find(handles, "avcodec_flush_buffers", f.codecFlushBuffers, error) &&
           Find(handles, "av_packet_alloc", f.packetAlloc, error) &&
           Find(handles, "av_packet_free", f.packetFree, error) &&
           Find(handles, "av_packet_unref", f.packetUnref, error) &&
           Find(handles, "avformat_alloc_context", f.formatAllocContext, error) &&
           Find(handles, "av_find_input_format", f.findInputFormat, error) &&
           Find(handles, "avformat_open_input", f.formatOpenInput, error) &&
           Find(handles, "avformat_close_input", f.formatCloseInput, error) &&
           Find(handles, "av_find_best_stream", f.findBestStream, error) &&
           Find(handles, "av_read_frame", f.readFrame, error) &&
           Find(handles, "av_seek_frame", f.seekFrame, error) &&
           Find(handles, "sws_getCachedContext", f.scaleGetCachedContext, error) &&
           Find(handles, "sws_scale", f.scale, error) &&
           Find(handles, "sws_freeContext", f.scaleFreeContext, error);
}

// The libraries, loaded once for the whole program (thread-safe); null, with the reason in
// `error`, when a library or a call is missing.
const FfmpegLibrary* Ffmpeg(std::string& error)
{
    // The outcome is kept either way: after a failure, later calls return the same reason without
    // trying again. Once call_once has returned, these statics are only read, so threads need no
    // further lock.
    static std::once_flag once;
    static FfmpegLibrary library;
    static bool loaded = false;
    static std::string loadError;
    std::call_once(once, [] {
        loaded = Load(library, loadError);
        if (loaded) {
            // FFmpeg's own lines about damaged files would go to stderr; the player reports in the
            // log. Its allocations are capped before it reads any file: a header's sizes are the
            // file's word.
            library.logSetLevel(AV_LOG_FATAL);
            library.maxAlloc(kVideoMaxAllocationBytes);
        }
    });
    if (!loaded) {
        error = loadError;
        return nullptr;
    }
    return &library;
}

// Mp4 can carry other codecs as well. This list decides what is played, even where the installed
// FFmpeg has decoders for more.
bool IsReadableCodec(AVCodecID id)
{
    return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_HEVC || id == AV_CODEC_ID_MPEG4;
}

std::string Describe(const FfmpegLibrary& av, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.strerror(code, text, sizeof text);
    return text;
}

} // namespace

// What one open clip holds. Open fills it step by step, so until Open succeeds any of the pointers
// may still be null.
struct VideoDecoder::Impl {
    explicit Impl(const FfmpegLibrary& library) : av(library) {}

    const FfmpegLibrary& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scale = nullptr;
    int stream = -1;
    // Seconds per timestamp tick, as a fraction.
    AVRational timeBase{1, 1};
    // Timestamp of the track's start in those ticks; Next subtracts it so that the clip's times
    // count from 0.
    std::int64_t startPts = 0;
    VideoLimits limits;
    bool drained = false;         // the last packet went in; the codec gives what it still holds
    int picturesSinceStart = 0;   // since Open or the last Rewind
    // Packets the codec has refused as invalid since it last took one.
    int refusedInARow = 0;
    // Time of the last picture given out, from which a picture without a timestamp is dated.
    double lastTime = 0.0;

    // Each of these calls accepts a null object, so every early return in Open can simply drop a
    // half-filled Impl.
    ~Impl()
    {
        av.scaleFreeContext(scale);
        av.frameFree(&frame);
        av.packetFree(&packet);
        av.codecFreeContext(&codec);
        av.formatCloseInput(&format);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, const VideoLimits& limits,
                                                 std::string& error)
{
    // With an error_code, file_size reports a failure instead of throwing.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "no such file";
        return nullptr;
    }
    // Checked before the libraries are loaded, so a hopeless file does not cost that. A file of
    // exactly maxBytes is still accepted.
    if (bytes == 0 || bytes > static_cast<std::uintmax_t>(limits.maxBytes)) {
        error = "file of " + std::to_string(bytes) + " bytes is out of range";
        return nullptr;
    }

    const FfmpegLibrary* library = Ffmpeg(error);
    if (!library)
        return nullptr;
    const FfmpegLibrary& av = *library;
    auto impl = std::make_unique<Impl>(av);
    impl->limits = limits;
    impl->format = av.formatAllocContext();
    if (!impl->format) {
        error = "out of memory";
        return nullptr;
    }
    // Both lists must be in place before the input is opened. They are copied with FFmpeg's own
    // strdup because the context frees them with FFmpeg's allocator.
    impl->format->protocol_whitelist = av.strdup(kProtocols);
    impl->format->format_whitelist = av.strdup(kContainers);
    // Naming the format skips the guessing by content: a file of another kind is read as mp4 and
    // fails.
    const AVInputFormat* mp4 = av.findInputFormat("mp4");
    // On failure this call frees the context and sets the pointer to null, so ~Impl does not free
    // it a second time.
    if (const int rc = av.formatOpenInput(&impl->format, file.c_str(), mp4, nullptr); rc < 0) {
        // The allocation cap set in Ffmpeg makes oversized header values fail as ENOMEM, hence the
        // separate message.
        error = rc == AVERROR(ENOMEM) ? "its header asks for more memory than a clip may take"
                                      : "not an mp4 file (" + Describe(av, rc) + ")";
        return nullptr;
    }
    // The two -1 mean no particular stream is asked for and none has to be related to it; FFmpeg
    // picks the best video track.
    impl->stream = av.findBestStream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->stream < 0) {
        error = "no video track";
        return nullptr;
    }
    const AVStream* track = impl->format->streams[impl->stream];
    const AVCodecParameters* params = track->codecpar;

    Info info;
    info.width = params->width;
    info.height = params->height;
    // An unknown rate can be 0/0, so it is divided only when both parts are positive; 30000/1001
    // gives 29.97.
    if (track->avg_frame_rate.num > 0 && track->avg_frame_rate.den > 0)
        info.framesPerSecond = av_q2d(track->avg_frame_rate);
    // The container's duration is in microseconds, so 12,500,000 is 12.5 s. The track's own
    // duration, used when the container has none, is in ticks of its time base.
    if (impl->format->duration > 0)
        info.durationSeconds = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    else if (track->duration > 0)
        info.durationSeconds = static_cast<double>(track->duration) * av_q2d(track->time_base);

    // These sizes fix the output buffer of every picture, so they are bounded before anything is
    // decoded.
    if (info.width <= 0 || info.height <= 0 || info.width > limits.maxSide || info.height > limits.maxSide) {
        error = "picture of " + std::to_string(info.width) + " x " + std::to_string(info.height) + " pixels is out of range";
        return nullptr;
    }
    if (info.durationSeconds <= 0.0 || info.durationSeconds > limits.maxDurationSeconds) {
        error = "running time of " + std::to_string(info.durationSeconds) + " s is out of range";
        return nullptr;
    }
    // Only the upper end is checked: Next can work with a rate of 0.
    if (info.framesPerSecond > limits.maxFramesPerSecond) {
        error = "frame rate of " + std::to_string(info.framesPerSecond) + " is out of range";
        return nullptr;
    }
    if (!IsReadableCodec(params->codec_id)) {
        error = std::string("pictures in ") + av.codecGetName(params->codec_id) + " are not played";
        return nullptr;
    }

    const AVCodec* codec = av.codecFindDecoder(params->codec_id);
    impl->codec = codec ? av.codecAllocContext(codec) : nullptr;
    impl->packet = av.packetAlloc();
    impl->frame = av.frameAlloc();
    // A missing codec leaves the context null and ends here too. The order matters, as the
    // parameters may only be copied into a context that exists.
    if (!impl->codec || !impl->packet || !impl->frame || av.codecParametersToContext(impl->codec, params) < 0) {
        error = "no decoder for the pictures";
        return nullptr;
    }
    // The coded pictures carry their own size, which may differ from the header's. This bounds
    // their area inside the codec: with maxSide 2000, a 4000 x 500 picture passes here and is
    // caught by the side check in Next. The limit and the thread count are set before the codec
    // opens.
    impl->codec->max_pixels = static_cast<std::int64_t>(limits.maxSide) * limits.maxSide;
    impl->codec->thread_count = 1;  // the player's worker is the one thread a clip gets
    // Tells the codec which unit the packets' timestamps are in.
    impl->codec->pkt_timebase = track->time_base;
    if (const int rc = av.codecOpen(impl->codec, codec, nullptr); rc < 0) {
        error = "the decoder does not open (" + Describe(av, rc) + ")";
        return nullptr;
    }
    impl->timeBase = track->time_base;
    // A track may start at a time other than 0; without a start time, 0 is assumed.
    impl->startPts = track->start_time != AV_NOPTS_VALUE ? track->start_time : 0;

    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(std::move(impl)));
    decoder->m_info = info;
    return decoder;
}

// The codec is asked first and fed only when it wants more, because it can hold several pictures
// back to put them in display order. One call may therefore read many packets or none. The buffer
// in `out` is resized in place, so passing the same Picture again saves allocations.
VideoDecoder::Result VideoDecoder::Next(Picture& out, std::string& error)
{
    Impl& d = *m_impl;
    const FfmpegLibrary& av = d.av;
    for (;;) {
        const int got = av.codecReceiveFrame(d.codec, d.frame);
        if (got == 0) {
            const AVFrame& f = *d.frame;
            // Checked per picture, as the size can change in the middle of a stream.
            if (f.width <= 0 || f.height <= 0 || f.width > d.limits.maxSide || f.height > d.limits.maxSide) {
                error = "a picture of " + std::to_string(f.width) + " x " + std::to_string(f.height) + " pixels is out of range";
                return Result::Failed;
            }
            // Every picture comes out at the size the header gave, so the texture keeps one size.
            d.scale = av.scaleGetCachedContext(d.scale, f.width, f.height, static_cast<AVPixelFormat>(f.format), m_info.width,
                                           m_info.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            // The cached context is reused while the size and pixel format stay the same;
            // otherwise the old one is freed and replaced. Storing the result even when it is null
            // keeps ~Impl from freeing the old one again.
            if (!d.scale) {
                error = "a picture cannot be converted";
                return Result::Failed;
            }
            const int stride = m_info.width * 4;
            // Rows are packed with no padding, 4 bytes a pixel. The casts make the product a
            // size_t, not an int.
            out.rgba.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_info.height));
            // Written from the last row up, so the bottom row comes first.
            std::uint8_t* rows[4] = {out.rgba.data() + static_cast<std::size_t>(stride) * (m_info.height - 1), nullptr, nullptr, nullptr};
            // For a 4 x 3 picture the stride is 16: the top row goes to byte 32, the next to 16
            // and the bottom one to 0.
            const int strides[4] = {-stride, 0, 0, 0};
            av.scale(d.scale, f.data, f.linesize, 0, f.height, rows, strides);
            const std::int64_t pts = f.best_effort_timestamp;
            const double step = m_info.framesPerSecond > 0.0 ? 1.0 / m_info.framesPerSecond : 0.0;
            // With a start of 500 and a time base of 1/1000, timestamp 1500 is 1.0 s. Without a
            // timestamp, a picture after one at 2.0 s in a clip of 25 a second gets 2.04.
            out.timeSeconds = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - d.startPts) * av_q2d(d.timeBase)
                                                    : d.lastTime + step;
            // A picture stamped before the track's start is shown at 0.
            if (out.timeSeconds < 0.0)
                out.timeSeconds = 0.0;
            d.lastTime = out.timeSeconds;
            ++d.picturesSinceStart;
            // Releases the picture's data, so it has to follow the conversion and the timestamp
            // that read it through `f`.
            av.frameUnref(d.frame);
            return Result::Picture;
        }
        // The codec has been drained and has nothing left. Ending without a single picture is a
        // failure, so a file that cannot be decoded does not pass for a clip that has finished.
        if (got == AVERROR_EOF) {
            if (d.picturesSinceStart == 0) {
                error = "no picture of the file decodes";
                return Result::Failed;
            }
            return Result::End;
        }
        // EAGAIN, the request for another packet, is the only answer that carries on below.
        if (got != AVERROR(EAGAIN)) {
            error = "decoding stopped (" + Describe(d.av, got) + ")";
            return Result::Failed;
        }
        if (d.drained) {
            // The codec wants more but there is no more: the end of what it can give.
            return d.picturesSinceStart == 0 ? (error = "no picture of the file decodes", Result::Failed) : Result::End;
        }
        const int read = av.readFrame(d.format, d.packet);
        // A read error is handled like the end of the file: the null packet switches the codec to
        // draining, and the loop goes on to collect the pictures it still holds. A file cut short
        // thus plays as far as it goes.
        if (read < 0) {
            d.drained = true;
            av.codecSendPacket(d.codec, nullptr);
            continue;
        }
        // Packets of other tracks, such as sound, are read past and released below.
        if (d.packet->stream_index == d.stream) {
            const int sent = av.codecSendPacket(d.codec, d.packet);
            if (sent == AVERROR_INVALIDDATA) {
                // A damaged packet is skipped. The 64th in a row is still tolerated and the 65th
                // gives up.
                if (++d.refusedInARow > kMaxRefusedPacketsInARow) {
                    av.packetUnref(d.packet);
                    error = "the pictures are damaged";
                    return Result::Failed;
                }
            } else if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av.packetUnref(d.packet);
                error = "decoding stopped (" + Describe(d.av, sent) + ")";
                return Result::Failed;
            } else {
                d.refusedInARow = 0;
            }
        }
        // The one packet is reused for every read, so its data is released on each way out of this
        // step.
        av.packetUnref(d.packet);
    }
}

// Returns false when the seek fails, before the codec or the counters are touched.
bool VideoDecoder::Rewind()
{
    Impl& d = *m_impl;
    const FfmpegLibrary& av = d.av;
    // The backward flag picks a key frame at or before the start, where decoding can begin without
    // earlier pictures.
    if (av.seekFrame(d.format, d.stream, d.startPts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Discards held pictures and takes the codec out of draining; without it the codec would go on
    // reporting the end. `drained` has to be cleared along with it, or Next would stop at the
    // codec's first request for data.
    av.codecFlushBuffers(d.codec);
    d.drained = false;
    // Each pass has to yield a picture of its own to count as played.
    d.picturesSinceStart = 0;
    d.refusedInARow = 0;
    d.lastTime = 0.0;
    return true;
}
