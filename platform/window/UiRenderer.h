#pragma once
// Draws every root canvas over the 3D view, in the canvases' drawing order and, within one, in
// hierarchy order: images (sprite or plain colour, with fill), raw images and text, each in the
// colour its graphic draws with (a pressed button's target darker). Sprites and raw images
// name their texture by asset name or by a registered id. Needs the window's GL context.
//
// A frame is gathered first (Prepare), then drawn (Draw), so that what nobody would see is left
// out: everything under the last opaque plain rectangle that covers the whole screen (a page's
// background), which itself becomes a clear of the screen, and the 3D view when there is one.
// The rectangles go to the GPU in one upload per frame and are drawn in as few calls as their
// textures allow, plain colour without blending or texture lookups where the colour is opaque.
// Those opaque rectangles also mark the depth buffer before the 3D view is drawn, so it leaves
// their pixels unshaded. Prepare also tells how the frame differs from the one before (not at
// all, in one rectangle of pixels, or as a whole), so a still page can be shown from a copy.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GlProgram;
class GpuCache;
class TextRasterizer;
class Texture2D;
class World;
struct TextureRef;

class UiRenderer {
public:
    // Null with the reason in `error` when the shaders or the text rasterizer cannot start.
    static std::unique_ptr<UiRenderer> Create(GpuCache& cache, const std::filesystem::path& assetsFolder,
                                              std::string* error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Gathers the frame's UI (rasterising text that changed). True when an opaque rectangle
    // covers the whole screen: what is drawn before the UI would not be seen.
    bool Prepare(const World& world, int widthPixels, int heightPixels, int frame);
    // Marks the depth buffer at the near plane where Prepare found plain opaque rectangles, with
    // no colour written: drawn between the 3D view's clear and its meshes, it spares the meshes
    // the pixels the UI paints over anyway.
    void DrawOccluders();
    // Draws what Prepare gathered over the framebuffer; returns the number of draw calls.
    int Draw();
    // Prepare and Draw in one.
    int Draw(const World& world, int widthPixels, int heightPixels, int frame);
    // How the frame Prepare gathered differs from the one gathered just before it: not at all
    // (the same rectangles, colours and textures, no picture under them uploaded since), in the
    // pixels of changedPixels() only, or as a whole. A copy of the last frame with the changed
    // part drawn again over it then shows the frame as well as drawing all of it would.
    enum class Change { None, Part, Whole };
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;  // from the lower left corner
    };
    Change change() const { return m_change; }
    const PixelRect& changedPixels() const { return m_changed; }
    // Elements drawn by the last Draw (those under a covering page not counted).
    int elementsDrawn() const { return m_elements; }
    int textTextureCount() const;

    std::uint32_t RegisterTexture(std::shared_ptr<Texture2D> texture);
    void UnregisterTexture(std::uint32_t id);

private:
    struct Quad;
    struct Programs;
    struct NamedTexture {
        std::shared_ptr<Texture2D> texture;  // null: the asset is missing
        int checkedFrame = 0;
    };

    UiRenderer(GpuCache& cache, std::unique_ptr<Programs> programs, std::unique_ptr<TextRasterizer> text,
               std::filesystem::path assetsFolder);
    std::shared_ptr<Texture2D> Resolve(const TextureRef& ref, int frame);
    void Gather(const World& world, int frame);
    // The vertices of the quads from `first` on, into m_vertices.
    void BuildVertices(std::size_t first);
    void Upload();
    // What decides the look of the frame gathered, beyond its vertices: a header, then two
    // entries per quad.
    void BuildSignature();
    void FindChange();

    GpuCache& m_cache;
    std::unique_ptr<Programs> m_programs;
    std::unique_ptr<TextRasterizer> m_text;
    std::filesystem::path m_assets;
    unsigned int m_sampler = 0;
    unsigned int m_exactSampler = 0;
    unsigned int m_vertexArray = 0;
    unsigned int m_vertexBuffer = 0;
    std::size_t m_vertexBufferBytes = 0;
    int m_elements = 0;
    std::unordered_map<std::uint32_t, std::shared_ptr<Texture2D>> m_registered;
    std::uint32_t m_nextId = 1;
    std::unordered_map<std::string, NamedTexture> m_named;

    // the frame being drawn
    int m_width = 0;
    int m_height = 0;
    std::vector<Quad> m_quads;
    std::size_t m_firstSeen = 0;  // quads before this one are under a covering page
    std::size_t m_firstUploaded = 0;  // the first quad drawn as a quad (after a covering page's clear)
    bool m_covered = false;
    std::vector<float> m_vertices;
    // the last frame's vertices and signature, to tell whether this one looks the same
    std::vector<float> m_lastVertices;
    std::vector<std::uint64_t> m_signature;
    std::vector<std::uint64_t> m_lastSignature;
    Change m_change = Change::Whole;
    PixelRect m_changed;
};
