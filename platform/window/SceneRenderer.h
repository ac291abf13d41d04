#pragma once
// Draws the 3D part of a frame: every visible MeshRenderer from one camera with the scene's light,
// fog and sky. Opaque meshes go first, those whose far side is nearest first (so the ground and
// the road, which reach all round the eye, come after what stands on them); then the sky fills
// what they left uncovered; then blended meshes, farthest first. Plain-coloured materials take
// cheaper shaders than textured ones, and so do untextured vertex-coloured ones. Blob shadows go over the opaque meshes,
// before the sky and the blended ones. Needs the window's GL context.

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
        int shadows = 0;  // blob shadows drawn, or casters drawn into the shadow map
    };

    // Null with the reason in `error` when the shaders do not build.
    static std::unique_ptr<SceneRenderer> Create(GpuCache& cache, std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the viewport and draws the world from the camera; without a camera it clears to black.
    // `afterClear` runs between the clear and the meshes (it may mark the depth buffer where
    // nothing need be drawn).
    void Draw(const World& world, const Camera* camera, int widthPixels, int heightPixels,
              const std::function<void()>& afterClear = {});
    const Stats& stats() const { return m_stats; }

private:
    struct DrawItem;
    struct MeshProgram;
    struct Programs;

    SceneRenderer(GpuCache& cache, std::unique_ptr<Programs> programs);
    void Collect(const World& world, const Camera& camera, float aspect);
    // Leaves the item the visible ranges of its chunks; false when none is in view.
    bool CollectChunks(DrawItem& item, const std::array<std::array<float, 4>, 6>& frustum);
    void DrawItems(const std::vector<DrawItem>& items);
    // Sets the shadow map's square for this frame, when the scene asks for one.
    void PlaceShadowMap(const Camera& camera, Vector3 sunDirection, bool wanted);
    // Draws the casters round the square into the map; false when the map cannot be made.
    bool DrawShadowMap(const World& world, int widthPixels, int heightPixels);
    void DrawBlobShadows(const World& world, const Camera& camera, const Matrix4x4& viewProjection,
                         const RenderSettings& settings, const Light& sun, bool sunInScene);
    void DrawSky(const Camera& camera, float aspect, const RenderSettings& settings);
    void BuildSkyTriangle();

    GpuCache& m_cache;
    std::unique_ptr<Programs> m_programs;
    // what a scene without a Light or RenderSettings gets
    std::unique_ptr<const Light> m_defaultLight;
    std::unique_ptr<const RenderSettings> m_defaultSettings;
    unsigned int m_skyVertexArray = 0;
    unsigned int m_skyVertexBuffer = 0;
    bool m_shadowMapActive = false;
    unsigned int m_shadowFramebuffer = 0;
    unsigned int m_shadowTexture = 0;
    Vector3 m_shadowCentre;
    Vector3 m_lightDirectionForCasters;
    Matrix4x4 m_lightViewProjection;
    Matrix4x4 m_shadowMatrix;
    unsigned int m_blobVertexArray = 0;
    unsigned int m_blobVertexBuffer = 0;
    std::vector<float> m_blobVertices;
    std::vector<DrawItem> m_opaque;
    std::vector<DrawItem> m_blended;
    // the visible index ranges of chunked meshes this frame: first index, index count
    std::vector<std::pair<int, int>> m_ranges;
    Stats m_stats;
};
