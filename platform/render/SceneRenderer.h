#pragma once
// Draws the 3D part of a frame: every visible MeshRenderer from one camera with the scene's light,
// fog and sky. Opaque meshes go first, nearest first; then the sky fills what they left uncovered;
// then blended meshes, farthest first. Needs the window's GL context to be current.

#include <memory>
#include <string>
#include <vector>

class Camera;
class GlProgram;
class GpuCache;
class Light;
class MeshRenderer;
class RenderSettings;
class World;

class SceneRenderer {
public:
    // What the last Draw did, for the benchmark and the tests.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int culled = 0;  // renderers outside the view
    };

    // Null with the reason in `error` when the shaders do not build.
    static std::unique_ptr<SceneRenderer> Create(GpuCache& cache, std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the viewport and draws the world from the camera; without a camera it clears to black.
    void Draw(const World& world, const Camera* camera, int widthPixels, int heightPixels);
    const Stats& stats() const { return m_stats; }

private:
    struct DrawItem;
    struct Locations;

    SceneRenderer(GpuCache& cache, std::unique_ptr<GlProgram> lit, std::unique_ptr<GlProgram> sky);
    void Collect(const World& world, const Camera& camera, float aspect);
    void DrawItems(const std::vector<DrawItem>& items);
    void DrawSky(const Camera& camera, float aspect, const RenderSettings& settings);

    GpuCache& m_cache;
    std::unique_ptr<GlProgram> m_lit;
    std::unique_ptr<GlProgram> m_sky;
    std::unique_ptr<Locations> m_loc;
    // what a scene without a Light or RenderSettings gets
    std::unique_ptr<const Light> m_defaultLight;
    std::unique_ptr<const RenderSettings> m_defaultSettings;
    unsigned int m_emptyVertexArray = 0;
    std::vector<DrawItem> m_opaque;
    std::vector<DrawItem> m_blended;
    Stats m_stats;
};
