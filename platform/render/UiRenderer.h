#pragma once
// Draws every root canvas over the 3D view, in the canvases' drawing order and, within one, in
// hierarchy order: images (sprite or plain colour, with fill), raw images and text, each in the
// colour its graphic draws with (a pressed button's target darker). Sprites and raw images
// name their texture by asset name or by a registered id. Needs the window's GL context.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

class GlProgram;
class GpuCache;
class TextRasterizer;
class Texture2D;
class World;
struct TextureRef;

class UiRenderer {
public:
    // Null with the reason in `error` when the shader or the text rasterizer cannot start.
    static std::unique_ptr<UiRenderer> Create(GpuCache& cache, const std::filesystem::path& assetsFolder,
                                              std::string* error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws over what is in the framebuffer; returns the number of draw calls.
    int Draw(const World& world, int widthPixels, int heightPixels, int frame);
    int elementsDrawn() const { return m_elements; }

    std::uint32_t RegisterTexture(std::shared_ptr<Texture2D> texture);
    void UnregisterTexture(std::uint32_t id);

private:
    struct Quad;
    struct Locations {
        int screen = -1, texture = -1, color = -1, useTexture = -1, fillMethod = -1, fillAmount = -1, fillOrigin = -1,
            fillClockwise = -1;
    };
    struct NamedTexture {
        std::shared_ptr<Texture2D> texture;  // null: the asset is missing
        int checkedFrame = 0;
    };

    UiRenderer(GpuCache& cache, std::unique_ptr<GlProgram> program, std::unique_ptr<TextRasterizer> text,
               std::filesystem::path assetsFolder);
    void DrawQuad(const Quad& quad);
    std::shared_ptr<Texture2D> Resolve(const TextureRef& ref, int frame);

    GpuCache& m_cache;
    std::unique_ptr<GlProgram> m_program;
    Locations m_loc;
    std::unique_ptr<TextRasterizer> m_text;
    std::filesystem::path m_assets;
    unsigned int m_sampler = 0;
    unsigned int m_vertexArray = 0;
    unsigned int m_vertexBuffer = 0;
    int m_drawCalls = 0;
    int m_elements = 0;
    std::unordered_map<std::uint32_t, std::shared_ptr<Texture2D>> m_registered;
    std::uint32_t m_nextId = 1;
    std::unordered_map<std::string, NamedTexture> m_named;
};
