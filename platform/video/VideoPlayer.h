#pragma once
// Plays an mp4 file into a texture, as the engine's video player component does with its
// "API only" output: the caller shows `texture()` wherever it likes (a RawImage, usually).
//
// Prepare() opens the file on a worker thread, which checks it against `limits` and then decodes
// pictures ahead into a small bounded queue. Update (main thread) advances the clip by the
// engine's unscaled frame time and copies the picture that is due into the texture, so playback
// keeps the clip's own frame rate whatever the display's, skipping pictures when the worker
// falls behind and never waiting for it. A file that does not open or decode leaves the texture
// unchanged and writes one error line: "Video: <file> not played: <reason>".
//
//   auto* video = go->AddComponent<VideoPlayer>();
//   video->url = path;  video->Prepare();
//   ... once video->isPrepared(): image->texture.id = renderer->RegisterTexture(video->texture());
//   video->Play();

#include "platform/core/Component.h"
#include "platform/video/VideoLimits.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class Texture2D;

class VideoPlayer : public Component {
public:
    // scene data
    std::string url;          // a local file path
    bool isLooping = true;    // at the end, start over; otherwise stop on the last picture
    VideoLimits limits;

    // Opens `url` and starts decoding ahead; again after Stop() or a new url.
    void Prepare();
    // Plays from where it stands (preparing first when needed).
    void Play();
    void Pause();
    // Back to the start; the worker stops and the file is closed.
    void Stop();

    // The first picture is decoded and the clip's size and rate are known (seen by Update).
    bool isPrepared() const;
    bool isPlaying() const { return m_playing; }
    // The file did not open or stopped decoding; why, in error(). Seen (and logged) by Update.
    bool failed() const { return m_reported; }
    const std::string& error() const { return m_error; }

    int width() const;
    int height() const;
    double frameRate() const;     // pictures per second the file declares
    double time() const { return m_time; }  // seconds into the clip, counting every loop
    // Pictures shown into the texture since Play, and pictures the clock passed before they
    // could be shown.
    std::int64_t framesShown() const { return m_framesShown; }
    std::int64_t framesSkipped() const { return m_framesSkipped; }
    // How far behind its own time the picture shown last was, in seconds (0 when on time).
    double lastFrameLateness() const { return m_lastLateness; }
    // The pictures, width() x height(); null until the first clip is prepared. Kept while clips of
    // the same size follow each other, replaced by a new one for a clip of another size.
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }

    // Blocks the caller until the worker has filled its queue, reached the end or failed; false
    // after `limit`. For tests and tools that step the clock faster than the clip plays; the game
    // never waits for the decoder.
    bool WaitForBuffer(std::chrono::milliseconds limit) const;

    // engine hooks
    void Update() override;
    // Disabled, the player stops (the worker ends and the file closes); Prepare again to play.
    void OnDisable() override;
    void OnDestroy() override;

    VideoPlayer();
    ~VideoPlayer() override;

private:
    struct Worker;
    void ShowDuePicture();

    std::shared_ptr<Worker> m_worker;
    std::shared_ptr<Texture2D> m_texture;
    bool m_playing = false;
    bool m_prepared = false;  // the worker's first picture was seen by Update
    bool m_clockStarted = false;
    bool m_reported = false;
    double m_time = 0.0;
    std::int64_t m_framesShown = 0;
    std::int64_t m_framesSkipped = 0;
    double m_lastLateness = 0.0;
    std::string m_error;
};
