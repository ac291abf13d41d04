/*
 * Plays a clip by decoding on a worker thread and showing the pictures on the main thread. Prepare
 * starts a worker that keeps a short queue filled; while playing, Update advances the clock and
 * moves the latest due picture into the texture, and the buffer goes back for reuse. The threads
 * share the queue, the flags and the error text under one mutex, with one condition variable for
 * both directions. Stop joins the worker before letting it go.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/render/Texture2D.h"
#include "platform/video/VideoDecoder.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Pictures decoded ahead of the clock. Three cover a late worker for a tenth of a second at 30
// pictures per second, at 3.7 MB for a 640 x 360 clip; more only costs memory.
constexpr std::size_t kQueuedPictures = 3;

} // namespace

// The decoding thread and what it shares with the main thread, all under `mutex`.
struct VideoPlayer::Worker {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<VideoDecoder::Picture> queue;
    std::vector<std::vector<std::uint8_t>> spare;  // buffers of shown pictures, for the worker to reuse
    bool stop = false;
    bool prepared = false;
    bool ended = false;
    bool failed = false;
    std::string error;
    VideoDecoder::Info info;
    std::thread thread;

    void Run(std::filesystem::path file, VideoLimits limits, bool looping)
    {
        std::string why;
        std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, limits, why);
        if (!decoder) {
            Fail(why);
            return;
        }
        const double step = decoder->info().framesPerSecond > 0.0 ? 1.0 / decoder->info().framesPerSecond : 0.0;
        double loopStart = 0.0;  // clip time of the current pass's first picture
        double lastTime = 0.0;
        for (;;) {
            VideoDecoder::Picture picture;
            {
                // The lock covers just the buffer swap; decoding runs without it, so Update is not
                // held up.
                std::lock_guard lock(mutex);
                if (!spare.empty()) {
                    picture.rgba = std::move(spare.back());
                    spare.pop_back();
                }
            }
            const VideoDecoder::Result result = decoder->Next(picture, why);
            if (result == VideoDecoder::Result::Failed) {
                Fail(why);
                return;
            }
            if (result == VideoDecoder::Result::End) {
                if (!looping) {
                    std::lock_guard lock(mutex);
                    ended = true;
                    changed.notify_all();
                    return;
                }
                if (!decoder->Rewind()) {
                    Fail("the file cannot be played again from the start");
                    return;
                }
                // The next pass starts where this one's last picture ends.
                loopStart = lastTime + (step > 0.0 ? step : 1.0 / 30.0);
                continue;
            }
            // Times keep growing across passes: at 25 pictures per second, a last picture at 1.96
            // s starts the next pass at 2.00, and its picture at 0.04 is due at 2.04. The player's
            // clock therefore needs no reset for a loop.
            lastTime = loopStart + picture.timeSeconds;
            picture.timeSeconds = lastTime;
            std::unique_lock lock(mutex);
            // A full queue also parks the worker during a pause. A stop is noticed here, and the
            // picture in hand is then dropped.
            changed.wait(lock, [this] { return stop || queue.size() < kQueuedPictures; });
            if (stop)
                return;
            queue.push_back(std::move(picture));
            // Set with the first queued picture, so prepared means that one has decoded, not just
            // that the header was read.
            if (!prepared) {
                info = decoder->info();
                prepared = true;
            }
            changed.notify_all();
        }
    }

    // Takes the mutex itself, so the caller must not hold it.
    void Fail(const std::string& why)
    {
        std::lock_guard lock(mutex);
        failed = true;
        error = why;
        changed.notify_all();
    }

    void Halt()
    {
        {
            // Set under the lock so the worker cannot miss it between testing its condition and
            // going to sleep. The join waits until the lock is released, as the worker needs it to
            // finish.
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer()
{
    if (m_worker)
        m_worker->Halt();
}

void VideoPlayer::Prepare()
{
    Stop();
    m_error.clear();
    m_reported = false;
    m_worker = std::make_shared<Worker>();
    Worker* worker = m_worker.get();
    // The thread gets copies of the settings, so changes to them count from the next Prepare.
    worker->thread = std::thread([worker, file = std::filesystem::path(url), limits = limits, looping = isLooping] {
        worker->Run(file, limits, looping);
    });
}

void VideoPlayer::Play()
{
    if (!m_worker)
        Prepare();
    m_playing = true;
}

void VideoPlayer::Pause()
{
    m_playing = false;
}

// Leaves the texture with its last picture, and keeps the error until the next Prepare.
void VideoPlayer::Stop()
{
    if (m_worker) {
        m_worker->Halt();
        m_worker.reset();
    }
    m_playing = false;
    m_prepared = false;
    m_clockStarted = false;
    m_time = 0.0;
    m_framesShown = 0;
    m_framesSkipped = 0;
    m_lastLateness = 0.0;
}

bool VideoPlayer::isPrepared() const
{
    return m_prepared && !m_reported;
}

int VideoPlayer::width() const
{
    return m_texture ? m_texture->width() : 0;
}

int VideoPlayer::height() const
{
    return m_texture ? m_texture->height() : 0;
}

double VideoPlayer::frameRate() const
{
    if (!m_worker)
        return 0.0;
    std::lock_guard lock(m_worker->mutex);
    return m_worker->info.framesPerSecond;
}

bool VideoPlayer::WaitForBuffer(std::chrono::milliseconds limit) const
{
    if (!m_worker)
        return false;
    Worker& w = *m_worker;
    std::unique_lock lock(w.mutex);
    // Ended and failed count too, or a clip of fewer than three pictures would wait out the limit.
    // True therefore does not promise a picture.
    return w.changed.wait_for(lock, limit, [&w] { return w.queue.size() >= kQueuedPictures || w.ended || w.failed; });
}

void VideoPlayer::Update()
{
    if (!m_worker)
        return;
    bool prepared = false;
    bool failedNow = false;
    VideoDecoder::Info info;
    {
        // Copies what it needs under the lock, so logging and texture work do not hold up the
        // worker.
        std::lock_guard lock(m_worker->mutex);
        failedNow = m_worker->failed && !m_reported;
        if (failedNow)
            m_error = m_worker->error;
        prepared = m_worker->prepared;
        info = m_worker->info;
    }
    if (failedNow) {
        m_reported = true;
        m_playing = false;
        Debug::LogError("Video: " + url + " not played: " + m_error);
    }
    if (m_reported)
        return;
    if (prepared && (!m_texture || m_texture->width() != info.width || m_texture->height() != info.height)) {
        m_texture = std::make_shared<Texture2D>(info.width, info.height);
        m_texture->name = url;
        m_texture->wrapMode = Texture2D::WrapMode::Clamp;
        m_texture->filterMode = Texture2D::FilterMode::Bilinear;
    }
    m_prepared = prepared;
    if (!m_playing || !prepared)
        return;
    // The clock starts on the first frame that plays, with the first picture due at once.
    if (m_clockStarted)
        m_time += Time::unscaledDeltaTime();
    m_clockStarted = true;
    ShowDuePicture();
}

void VideoPlayer::ShowDuePicture()
{
    Worker& w = *m_worker;
    VideoDecoder::Picture due;
    bool have = false;
    {
        std::lock_guard lock(w.mutex);
        // With the clock at 0.10 and pictures due at 0.033, 0.067 and 0.100, the first two are
        // skipped and the third is shown. The tiny margin absorbs rounding in the times.
        while (!w.queue.empty() && w.queue.front().timeSeconds <= m_time + 1e-9) {
            if (have) {
                w.spare.push_back(std::move(due.rgba));
                ++m_framesSkipped;
            }
            due = std::move(w.queue.front());
            w.queue.pop_front();
            have = true;
        }
    }
    if (!have)
        return;
    w.changed.notify_all();
    m_texture->LoadRawTextureData(due.rgba);
    m_texture->Apply();
    m_lastLateness = m_time - due.timeSeconds;
    ++m_framesShown;
    // The buffer goes back only after the upload has read it.
    std::lock_guard lock(w.mutex);
    w.spare.push_back(std::move(due.rgba));
}

void VideoPlayer::OnDisable()
{
    // This ends the worker, so a later Play starts the clip from the beginning.
    Stop();
}

void VideoPlayer::OnDestroy()
{
    Stop();
}
