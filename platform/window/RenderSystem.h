#pragma once
// The game's window and everything drawn in it: an SDL2 window with an OpenGL 3.3 core context.
// Each frame (the engine's Render hook) it draws the meshes from Camera::main() with the scene's
// light, fog and sky, then every UI canvas, writes a requested screenshot and shows the frame,
// paced by vsync or, where vsync does not hold the frame (a virtual display), by a frame-rate cap.
// At the start of each frame it pumps the window's events: closing the window quits the
// application; listeners (the SDL input source) get every event.
// Runs without a window (tests, automation, servers) simply do not create one.

#include "platform/math/Color.h"
#include "platform/render/GameWindow.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SdlEventListener;
class Texture2D;

struct WindowOptions {
    int width = 1280;  // pixels
    int height = 720;  // pixels
    std::string title = "Tiltrider";
    bool resizable = true;
    bool vsync = true;
    // Frames per second at most when vsync is off or does not hold frames back; 0: no cap.
    int frameRateCap = 60;
    // Threads of Mesa's software rasterizer (llvmpipe), when that is the driver and LP_NUM_THREADS
    // does not say otherwise (it starts one per processor by default). 0 rasterises on the drawing
    // thread itself at the end of each frame: a race frame at 1280 x 720 then costs about a fifth
    // less processor time than with two threads (handing them tiles and waking them costs more
    // than they save) and still takes about 11 ms, well inside a frame at 60 per second; a larger
    // window would not be, so it gets two threads. -1 (the default) chooses so by the window's size
    // when it opens; -2 leaves the driver's default. GPU drivers ignore it.
    static constexpr int kRasterThreadsBySize = -1;
    static constexpr int kRasterThreadsDriverDefault = -2;
    int softwareRasterThreads = kRasterThreadsBySize;
    // Samples per pixel of multisample anti-aliasing where the driver offers it (a window without
    // it opens when it does not); 0 or 1: none.
    int msaaSamples = 4;
    // Whether a software renderer (llvmpipe) gets it too: there every sample costs processor time.
    bool msaaOnSoftware = false;

    // The first picture, shown as soon as the window has its context and before the renderers
    // are built, so the screen is not blank while the game loads: a background and filled boxes,
    // placed as fractions of the window (0..1 from the top-left corner). A clear background: none.
    struct SplashBox {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        Color color;
    };
    Color splashBackground = Color::clear();
    std::vector<SplashBox> splashBoxes;
};

class RenderSystem final : public GameWindow {
public:
    // Found by game code as its GameWindow.
    using SubsystemInterface = GameWindow;

    enum class ScreenshotState { None, Pending, Written, Failed };

    // What the last frame drew.
    struct FrameStats {
        int drawCalls = 0;  // 3D and UI together
        int triangles = 0;  // 3D
        int culled = 0;     // mesh renderers outside the view
        int uiElements = 0;
        int textTextures = 0;  // rasterised texts kept on the GPU
        int shadows = 0;       // blob shadows
    };

    // Samples per pixel of the window's multisampling; 0 when it has none.
    int msaaSamples() const;

    // Opens the window. Null, with the reason in `error`, when there is no display or no
    // OpenGL 3.3 core context.
    static std::unique_ptr<RenderSystem> Create(const WindowOptions& options, std::string* error = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The drawable size of the window, in pixels.
    int width() const;
    int height() const;
    // Whether frames are held back by the display's refresh or by the cap.
    bool vsyncActive() const;

    // Resizes the window as a player dragging its edge does: the size-changed event follows.
    void Resize(int width, int height);

    // Writes the next frame, once drawn, to a PNG file.
    void RequestScreenshot(const std::filesystem::path& path);
    ScreenshotState screenshotState() const;

    // A drawn frame read back into memory: RGBA bytes, the bottom row first (as GL reads them).
    struct FramePixels {
        int width = 0;   // pixels
        int height = 0;  // pixels
        int frame = 0;   // the window's frame count when it was drawn
        std::vector<std::uint8_t> rgba;
    };
    // Reads the next frame drawn back into memory, as a screenshot does without the file.
    void RequestReadback();
    // The last frame read back; empty (0 x 0) before the first.
    const FramePixels& readback() const;

    // GameWindow
    std::uint32_t RegisterTexture(std::shared_ptr<Texture2D> texture) override;
    void UnregisterTexture(std::uint32_t id) override;
    void SetPresenting(bool presenting) override;

    // events
    void AddEventListener(SdlEventListener* listener);
    void RemoveEventListener(SdlEventListener* listener);
    // Reads the window's pending events now (BeginFrame does it every frame).
    void PumpEvents();

    const FrameStats& lastFrameStats() const;

    // engine hooks
    void BeginFrame() override;
    void Render() override;

private:
    struct Impl;
    explicit RenderSystem(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};
