#include "platform/window/RenderSystem.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/window/GpuCache.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SdlEventListener.h"
#include "platform/window/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Clears the window to the splash's background and its boxes (scissored clears: no shader is
// needed, so it shows before any is built) and presents it.
void ShowSplash(SDL_Window* window, const WindowOptions& options)
{
    if (options.splashBackground.a <= 0.0f)
        return;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    const auto clearTo = [](Color c) {
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    glViewport(0, 0, width, height);
    clearTo(options.splashBackground);
    glEnable(GL_SCISSOR_TEST);
    for (const WindowOptions::SplashBox& box : options.splashBoxes) {
        const int x = static_cast<int>(box.x * static_cast<float>(width));
        const int w = static_cast<int>(box.width * static_cast<float>(width));
        const int h = static_cast<int>(box.height * static_cast<float>(height));
        const int top = static_cast<int>(box.y * static_cast<float>(height));
        glScissor(x, height - top - h, w, h);  // GL counts rows from the bottom
        clearTo(box.color);
    }
    glDisable(GL_SCISSOR_TEST);
    SDL_GL_SwapWindow(window);
}

using SteadyClock = std::chrono::steady_clock;

// Frames measured after start-up to find out whether vsync really holds frames back (a virtual
// display accepts the swap interval and then presents at once).
constexpr int kVsyncWarmupFrames = 5;
constexpr int kVsyncProbeFrames = 30;
// Vsync counts as working when frames take at least this share of the display's refresh period
// (frames that slow for another reason need no cap either).
constexpr double kVsyncPeriodShare = 0.75;
constexpr int kAssumedRefreshHz = 60;
// GPU copies of dead meshes and textures are freed this often (frames).
constexpr int kSweepEveryFrames = 60;
// A change over more than this share of the screen (as 1 / n) draws the whole frame again.
constexpr long kPartRedrawShare = 2;
// Up to this many pixels (1280 x 720) the software rasterizer holds 60 frames a second on the
// drawing thread alone.
constexpr long kOneThreadRasterPixels = 1280L * 720L;

} // namespace

struct RenderSystem::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    std::unique_ptr<GpuCache> cache;
    // Made the first time the 3D view shows: the menus cover the whole screen, and the 3D
    // programs hold about 11 MiB of the driver's memory from the moment they are built.
    std::unique_ptr<SceneRenderer> scene;
    bool sceneFailed = false;  // its programs did not build; said once in the log
    std::unique_ptr<UiRenderer> ui;

    std::vector<SdlEventListener*> listeners;

    std::filesystem::path screenshotPath;
    ScreenshotState screenshotState = ScreenshotState::None;
    bool readbackPending = false;
    FramePixels readback;

    FrameStats stats;
    int frame = 0;

    // Multisampled target of the 3D view, resolved into the window before the UI is drawn over
    // it; none (0) draws the view straight into the window.
    int msaaSamples = 0;
    unsigned int msaaFramebuffer = 0;
    unsigned int msaaColor = 0;
    unsigned int msaaDepth = 0;
    int msaaWidth = 0;
    int msaaHeight = 0;

    // A copy of the last frame while a page covers the whole screen: a frame that looks the
    // same as the one before is shown by copying it instead of drawing it again, which spares a
    // software renderer nearly all of a still menu's cost. Freed while the 3D view shows.
    unsigned int keptFramebuffer = 0;
    unsigned int keptColor = 0;
    int keptWidth = 0;
    int keptHeight = 0;
    bool keptValid = false;  // holds the last frame drawn

    // pacing
    bool swapIntervalSet = false;  // the driver accepted vsync
    bool vsyncHolds = false;       // and frames are in fact held back by it
    bool presenting = true;        // frames are drawn and shown
    bool probing = false;
    int probeFrames = 0;
    SteadyClock::time_point probeStart;
    SteadyClock::time_point nextDeadline;
    bool capActive = false;

    ~Impl()
    {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            ReleaseMsaaTarget();
            ReleaseKeptFrame();
            ui.reset();
            scene.reset();
            cache.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last SDL user also lets SDL release what it keeps process-wide (its D-Bus link).
        if (SDL_WasInit(0) == 0)
            SDL_Quit();
    }

    // The 3D view's renderer, made on first use; null when its programs do not build.
    SceneRenderer* Scene();
    void StartMsaa();
    // Binds the multisampled target at the window's size, (re)making it when the size changed;
    // false (window bound) when there is none or it cannot be made.
    bool BindMsaaTarget(int width, int height);
    void ReleaseMsaaTarget();
    // Binds the copy of the last frame at the window's size, making it when needed; false
    // (window bound) when it cannot be made.
    bool BindKeptFrame(int width, int height);
    // Copies the kept frame into the window.
    void ShowKeptFrame() const;
    void ReleaseKeptFrame();
    void StartPacing();
    void Pace();
    void WriteScreenshot(int width, int height);
    void ReadBack(int width, int height);
};

SceneRenderer* RenderSystem::Impl::Scene()
{
    if (!scene && !sceneFailed) {
        std::string why;
        scene = SceneRenderer::Create(*cache, &why);
        sceneFailed = !scene;
        if (sceneFailed)
            Debug::LogError("The 3D view is not drawn: its shaders do not build: " + why);
    }
    return scene.get();
}

void RenderSystem::Impl::StartMsaa()
{
    if (options.msaaSamples <= 1)
        return;
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    if (software && !options.msaaOnSoftware)
        return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    msaaSamples = std::min(options.msaaSamples, static_cast<int>(most));
    if (msaaSamples <= 1)
        msaaSamples = 0;
}

bool RenderSystem::Impl::BindMsaaTarget(int width, int height)
{
    if (msaaSamples == 0)
        return false;
    if (msaaFramebuffer == 0 || width != msaaWidth || height != msaaHeight) {
        ReleaseMsaaTarget();
        glGenFramebuffers(1, &msaaFramebuffer);
        glGenRenderbuffers(1, &msaaColor);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("Multisampling is not available here (" + std::to_string(msaaSamples) +
                              " samples); drawing without it.");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            ReleaseMsaaTarget();
            msaaSamples = 0;
            return false;
        }
        msaaWidth = width;
        msaaHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    return true;
}

void RenderSystem::Impl::ReleaseMsaaTarget()
{
    if (msaaFramebuffer != 0)
        glDeleteFramebuffers(1, &msaaFramebuffer);
    if (msaaColor != 0)
        glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth != 0)
        glDeleteRenderbuffers(1, &msaaDepth);
    msaaFramebuffer = msaaColor = msaaDepth = 0;
    msaaWidth = msaaHeight = 0;
}

bool RenderSystem::Impl::BindKeptFrame(int width, int height)
{
    if (keptFramebuffer != 0 && (keptWidth != width || keptHeight != height))
        ReleaseKeptFrame();
    if (keptFramebuffer == 0) {
        glGenRenderbuffers(1, &keptColor);
        glBindRenderbuffer(GL_RENDERBUFFER, keptColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &keptFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            ReleaseKeptFrame();
            return false;
        }
        keptWidth = width;
        keptHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer);
    return true;
}

void RenderSystem::Impl::ShowKeptFrame() const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, keptWidth, keptHeight, 0, 0, keptWidth, keptHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::Impl::ReleaseKeptFrame()
{
    if (keptFramebuffer != 0)
        glDeleteFramebuffers(1, &keptFramebuffer);
    if (keptColor != 0)
        glDeleteRenderbuffers(1, &keptColor);
    keptFramebuffer = keptColor = 0;
    keptWidth = keptHeight = 0;
    keptValid = false;
}

void RenderSystem::Impl::StartPacing()
{
    swapIntervalSet = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    probing = swapIntervalSet;
    capActive = !swapIntervalSet && options.frameRateCap > 0;
}

void RenderSystem::Impl::Pace()
{
    const auto now = SteadyClock::now();
    if (probing) {
        ++probeFrames;
        if (probeFrames == kVsyncWarmupFrames) {
            probeStart = now;
        } else if (probeFrames == kVsyncWarmupFrames + kVsyncProbeFrames) {
            probing = false;
            SDL_DisplayMode mode{};
            const int display = SDL_GetWindowDisplayIndex(window);
            const int refresh =
                display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                                        : kAssumedRefreshHz;
            const double meanSeconds = std::chrono::duration<double>(now - probeStart).count() / kVsyncProbeFrames;
            vsyncHolds = meanSeconds >= kVsyncPeriodShare / refresh;
            capActive = !vsyncHolds && options.frameRateCap > 0;
            if (capActive)
                Debug::Log("Vsync does not hold frames on this display; capping at " +
                           std::to_string(options.frameRateCap) + " frames per second.");
        }
    }
    if (!capActive)
        return;
    const auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / options.frameRateCap));
    if (nextDeadline == SteadyClock::time_point{} || now >= nextDeadline) {
        // First frame, or behind: start counting from now instead of rushing to catch up.
        nextDeadline = now + period;
        return;
    }
    std::this_thread::sleep_until(nextDeadline);
    nextDeadline += period;
}

void RenderSystem::Impl::ReadBack(int width, int height)
{
    readback.width = width;
    readback.height = height;
    readback.frame = frame;
    readback.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readback.rgba.data());
    readbackPending = false;
}

void RenderSystem::Impl::WriteScreenshot(int width, int height)
{
    Texture2D frameImage(width, height);
    std::vector<std::uint8_t> pixels(frameImage.pixels().size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The window has no alpha channel worth keeping.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    frameImage.LoadRawTextureData(pixels);
    const std::vector<std::uint8_t> png = frameImage.EncodeToPNG();
    std::ofstream out(screenshotPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!png.empty() && out) {
        screenshotState = ScreenshotState::Written;
        Debug::Log("Screenshot written to " + screenshotPath.string());
    } else {
        screenshotState = ScreenshotState::Failed;
        Debug::LogError("Screenshot could not be written to " + screenshotPath.string());
    }
}

std::unique_ptr<RenderSystem> RenderSystem::Create(const WindowOptions& options, std::string* error)
{
    const auto fail = [error](std::string why) -> std::unique_ptr<RenderSystem> {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0)
        return fail("the window size must be positive, not " + std::to_string(options.width) + "x" +
                    std::to_string(options.height));
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Read by the driver when the context is created; a value already in the environment wins.
    int rasterThreads = options.softwareRasterThreads;
    if (rasterThreads == WindowOptions::kRasterThreadsBySize)
        rasterThreads = static_cast<long>(options.width) * options.height <= kOneThreadRasterPixels ? 0 : 2;
    if (rasterThreads >= 0)
        setenv("LP_NUM_THREADS", std::to_string(rasterThreads).c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    impl->videoStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
    if (!impl->window)
        return fail(std::string("the window could not be opened: ") + SDL_GetError());
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context)
        return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    if (epoxy_gl_version() < 33)
        return fail("no OpenGL 3.3 core context: the driver offers version " + std::to_string(epoxy_gl_version()));

    ShowSplash(impl->window, options);

    std::string why;
    const std::filesystem::path assets = Engine::HasCurrent() ? Engine::Current().info().dataPath : std::filesystem::path{};
    impl->cache = std::make_unique<GpuCache>();
    impl->ui = UiRenderer::Create(*impl->cache, assets, &why);
    if (!impl->ui)
        return fail("the UI cannot be drawn: " + why);
    impl->StartMsaa();
    impl->StartPacing();
    Debug::Log(std::string("Window ") + std::to_string(options.width) + "x" + std::to_string(options.height) + ", " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               (impl->msaaSamples > 0 ? ", " + std::to_string(impl->msaaSamples) + "x multisampling" : std::string()));
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(impl)));
}

RenderSystem::RenderSystem(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

RenderSystem::~RenderSystem()
{
    const std::vector<SdlEventListener*> listeners = m_impl->listeners;
    m_impl->listeners.clear();
    for (SdlEventListener* listener : listeners)
        listener->OnWindowDestroyed();
}

int RenderSystem::width() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
    return w;
}

int RenderSystem::height() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
    return h;
}

bool RenderSystem::vsyncActive() const
{
    return (m_impl->swapIntervalSet && (m_impl->probing || m_impl->vsyncHolds)) || m_impl->capActive;
}

void RenderSystem::Resize(int width, int height)
{
    if (m_impl->window && width > 0 && height > 0)
        SDL_SetWindowSize(m_impl->window, width, height);
}

void RenderSystem::RequestScreenshot(const std::filesystem::path& path)
{
    m_impl->screenshotPath = path;
    m_impl->screenshotState = ScreenshotState::Pending;
}

void RenderSystem::RequestReadback()
{
    m_impl->readbackPending = true;
}

const RenderSystem::FramePixels& RenderSystem::readback() const
{
    return m_impl->readback;
}

RenderSystem::ScreenshotState RenderSystem::screenshotState() const
{
    return m_impl->screenshotState;
}

std::uint32_t RenderSystem::RegisterTexture(std::shared_ptr<Texture2D> texture)
{
    return m_impl->ui->RegisterTexture(std::move(texture));
}

void RenderSystem::UnregisterTexture(std::uint32_t id)
{
    m_impl->ui->UnregisterTexture(id);
}

void RenderSystem::AddEventListener(SdlEventListener* listener)
{
    if (listener && std::find(m_impl->listeners.begin(), m_impl->listeners.end(), listener) == m_impl->listeners.end())
        m_impl->listeners.push_back(listener);
}

void RenderSystem::RemoveEventListener(SdlEventListener* listener)
{
    std::erase(m_impl->listeners, listener);
}

void RenderSystem::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT && Engine::HasCurrent()) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT && Engine::HasCurrent()) {
            // A minimised window is the desktop's counterpart of a phone app sent to the background.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Application::SetPaused(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                Application::SetPaused(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Application::SetFocus(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Application::SetFocus(false);
        }
        const std::vector<SdlEventListener*> listeners = m_impl->listeners;
        for (SdlEventListener* listener : listeners)
            listener->OnSdlEvent(event);
    }
}

int RenderSystem::msaaSamples() const
{
    return m_impl->msaaSamples;
}

const RenderSystem::FrameStats& RenderSystem::lastFrameStats() const
{
    return m_impl->stats;
}

void RenderSystem::BeginFrame()
{
    PumpEvents();
}

void RenderSystem::SetPresenting(bool presenting)
{
    m_impl->presenting = presenting;
}

void RenderSystem::Render()
{
    Impl& impl = *m_impl;
    if (!impl.presenting)
        return;
    SDL_GL_MakeCurrent(impl.window, impl.context);
    ++impl.frame;
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl.window, &w, &h);
    if (w <= 0 || h <= 0 || (SDL_GetWindowFlags(impl.window) & SDL_WINDOW_MINIMIZED) != 0) {
        // Nothing is shown, and a swap would not wait: keep the loop at the display's pace.
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 / kAssumedRefreshHz));
        return;
    }
    const World& world = Engine::Current().world();
    // A page that hides the whole screen leaves the 3D view unseen: it is not drawn at all.
    const bool pageCoversScreen = impl.ui->Prepare(world, w, h, impl.frame);
    SceneRenderer::Stats s;
    int uiDrawCalls = 0;
    if (pageCoversScreen) {
        const UiRenderer::Change change = impl.ui->change();
        const UiRenderer::PixelRect& part = impl.ui->changedPixels();
        const bool keptFits = impl.keptValid && impl.keptWidth == w && impl.keptHeight == h;
        if (keptFits && change == UiRenderer::Change::None) {
            impl.ShowKeptFrame();
        } else if (keptFits && change == UiRenderer::Change::Part &&
                   static_cast<long>(part.width) * part.height * kPartRedrawShare < static_cast<long>(w) * h) {
            // Only what changed is drawn again, over the rest of the last frame.
            glBindFramebuffer(GL_FRAMEBUFFER, impl.keptFramebuffer);
            glEnable(GL_SCISSOR_TEST);
            glScissor(part.x, part.y, part.width, part.height);
            uiDrawCalls = impl.ui->Draw();
            glDisable(GL_SCISSOR_TEST);
            impl.ShowKeptFrame();
        } else {
            const bool kept = impl.BindKeptFrame(w, h);
            uiDrawCalls = impl.ui->Draw();
            if (kept)
                impl.ShowKeptFrame();
            impl.keptValid = kept;
        }
    } else {
        impl.ReleaseKeptFrame();
        const bool multisampled = impl.BindMsaaTarget(w, h);
        if (SceneRenderer* scene = impl.Scene()) {
            scene->Draw(world, Camera::main(), w, h, [&impl] { impl.ui->DrawOccluders(); });
            s = scene->stats();
        } else {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (multisampled) {
            // Resolve the samples into the window; the UI goes over the result unsampled.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.msaaFramebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        uiDrawCalls = impl.ui->Draw();
    }
    impl.stats = FrameStats{s.drawCalls + uiDrawCalls, s.triangles, s.culled, impl.ui->elementsDrawn(),
                            impl.ui->textTextureCount(), s.shadows};
    if (impl.screenshotState == ScreenshotState::Pending)
        impl.WriteScreenshot(w, h);
    if (impl.readbackPending)
        impl.ReadBack(w, h);
    if (impl.frame % kSweepEveryFrames == 0)
        impl.cache->Sweep();
    SDL_GL_SwapWindow(impl.window);
    impl.Pace();
}
