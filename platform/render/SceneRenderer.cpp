/*
 * Draws one camera's view of a world with OpenGL in a fixed order: opaque meshes, then the sky,
 * then blended meshes. Draw clears the target and has Collect turn the registered mesh renderers
 * into two sorted lists, leaving out those whose bounding sphere misses the view; DrawItems then
 * issues one indexed draw per item. Camera, light and fog are set once a frame and stay in the lit
 * program for both passes, while matrices and material values are set per item. The steps rely on
 * GL state set by earlier ones (program in use, depth writes, blending), so their order matters,
 * and a GL context must be current throughout.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

namespace {

// Fog follows the depth in front of the camera, which interpolates exactly across a triangle
// however large (a distance from the eye would not).
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uUvScaleOffset;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
    gl_Position = uViewProjection * world;
}
)";

// Colour factors multiply first, then light, then fog, so a fully fogged surface shows pure fog
// colour however it is lit. With the default range of 120 to 600 metres, a depth of 360 gives f =
// 0.5. The 1e-3 floor avoids a division by zero when both distances are equal. Fog leaves alpha
// alone.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDepth;
uniform vec4 uColor;
uniform int uUseTexture;
uniform int uUseVertexColor;
uniform int uUnlit;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uUseVertexColor != 0) c *= vColor;
    if (uUseTexture != 0) c *= texture(uTexture, vUv);
    vec3 rgb = c.rgb;
    if (uUnlit == 0) {
        // The back of a double-sided surface is lit as if its normal were turned round.
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        rgb *= uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    }
    if (uFog != 0) {
        float f = clamp((vDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, c.a);
}
)";

// A triangle covering the screen at the far plane; the fragment shader finds each pixel's view
// direction and colours it by its elevation.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the far plane (clip z = 1) and takes the direction from the camera to
// it. Below the horizon the blend is steep: dir.y = -0.0625 is half ground colour, and from
// -0.125, about 7 degrees down, it is all ground.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uClipToWorld;
uniform vec3 uCameraPosition;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uClipToWorld * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, pow(dir.y, 0.6))
                          : mix(uHorizon.rgb, uGround.rgb, clamp(-dir.y * 8.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Defaults of a scene without a Light: a sun from above at a slant, behind the viewer's right.
constexpr Vector3 kDefaultLightDirection{-0.35f, -0.8f, 0.45f};

// The six planes of a view frustum, each (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside.
using Frustum = std::array<std::array<float, 4>, 6>;

// A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's w row
// plus or minus its x, y or z row. The order is left, right, bottom, top, near, far. Dividing by
// the normal's length makes the plane value a distance in world units, which SphereVisible needs
// to compare with a radius.
Frustum FrustumOf(const Matrix4x4& viewProjection)
{
    Frustum planes{};
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            auto& p = planes[static_cast<std::size_t>(i * 2 + sign)];
            const float s = sign == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c)
                p[static_cast<std::size_t>(c)] = viewProjection(3, c) + s * viewProjection(i, c);
            const float length = Mathf::Sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0.0f)
                for (float& v : p)
                    v /= length;
        }
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 3, a centre 2 metres
// outside is kept and one 4 metres outside is dropped. A sphere near a corner may pass without
// being in view, which costs a draw but hides nothing.
bool SphereVisible(const Frustum& frustum, Vector3 centre, float radius)
{
    return std::all_of(frustum.begin(), frustum.end(), [&](const std::array<float, 4>& p) {
        return p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] >= -radius;
    });
}

// Lengths of the first three columns, the images of the local axes. A scale of (1, 2, 3) gives 3,
// so a bounds radius of 2 is tested as 6.
float MaxScale(const Matrix4x4& m)
{
    const auto len = [&](int c) { return Vector3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.magnitude(); };
    return Mathf::Max(len(0), Mathf::Max(len(1), len(2)));
}

// Determinant of the upper-left 3x3 part; DrawItems uses only its sign. A scale of (-1, 1, 1)
// gives -1 and flips the winding, while (-1, -1, 1) gives +1 and keeps it.
float Determinant3(const Matrix4x4& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

} // namespace

// One mesh to draw this frame. The pointers are borrowed from the world and the GPU cache, so an
// item is good only for the frame whose Collect made it.
struct SceneRenderer::DrawItem {
    const MeshRenderer* renderer = nullptr;
    const GpuCache::MeshBuffers* buffers = nullptr;
    Matrix4x4 model;
    // From the eye to the bounds centre in world space; left squared, since sorting needs only the
    // order.
    float distanceSq = 0.0f;
};

// Uniform locations, looked up once so that drawing does no lookups by name. A location belongs to
// its own program, hence separate camera position entries for the lit and sky programs.
struct SceneRenderer::Locations {
    explicit Locations(GlProgram& lit, GlProgram& sky)
        : model(lit.Location("uModel")), normalMatrix(lit.Location("uNormalMatrix")),
          viewProjection(lit.Location("uViewProjection")), cameraPosition(lit.Location("uCameraPosition")),
          cameraForward(lit.Location("uCameraForward")),
          uvScaleOffset(lit.Location("uUvScaleOffset")), color(lit.Location("uColor")),
          useTexture(lit.Location("uUseTexture")), useVertexColor(lit.Location("uUseVertexColor")),
          unlit(lit.Location("uUnlit")), texture(lit.Location("uTexture")),
          lightDirection(lit.Location("uLightDirection")), lightColor(lit.Location("uLightColor")),
          ambient(lit.Location("uAmbient")), fog(lit.Location("uFog")), fogColor(lit.Location("uFogColor")),
          fogRange(lit.Location("uFogRange")), skyClipToWorld(sky.Location("uClipToWorld")),
          skyCameraPosition(sky.Location("uCameraPosition")), skyTop(sky.Location("uTop")),
          skyHorizon(sky.Location("uHorizon")), skyGround(sky.Location("uGround"))
    {
    }
    int model, normalMatrix, viewProjection, cameraPosition, cameraForward, uvScaleOffset, color, useTexture, useVertexColor, unlit,
        texture, lightDirection, lightColor, ambient, fog, fogColor, fogRange;
    int skyClipToWorld, skyCameraPosition, skyTop, skyHorizon, skyGround;
};

// Returns null if either program fails to build, with `error` handed to the failing step; a lit
// program already built is released on that path.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GpuCache& cache, std::string* error)
{
    auto lit = GlProgram::Create(kLitVertex, kLitFragment, error);
    if (!lit)
        return nullptr;
    auto sky = GlProgram::Create(kSkyVertex, kSkyFragment, error);
    if (!sky)
        return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(cache, std::move(lit), std::move(sky)));
}

// m_loc is built from *m_lit and *m_sky, and members initialise in declaration order, so the class
// must declare both programs before m_loc.
SceneRenderer::SceneRenderer(GpuCache& cache, std::unique_ptr<GlProgram> lit, std::unique_ptr<GlProgram> sky)
    : m_cache(cache), m_lit(std::move(lit)), m_sky(std::move(sky)),
      m_loc(std::make_unique<Locations>(*m_lit, *m_sky)), m_defaultLight(std::make_unique<Light>()),
      m_defaultSettings(std::make_unique<RenderSettings>())
{
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, as the sky's does.
    glGenVertexArrays(1, &m_emptyVertexArray);
}

SceneRenderer::~SceneRenderer()
{
    glDeleteVertexArrays(1, &m_emptyVertexArray);
}

void SceneRenderer::Draw(const World& world, const Camera* camera, int widthPixels, int heightPixels)
{
    m_stats = {};
    glViewport(0, 0, widthPixels, heightPixels);
    // The depth mask also governs glClear: with writes off, the depth buffer would keep the last
    // frame's values.
    glDepthMask(GL_TRUE);
    if (!camera) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Color background = camera->backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = static_cast<float>(widthPixels) / static_cast<float>(heightPixels > 0 ? heightPixels : 1);
    Collect(world, *camera, aspect);

    const Matrix4x4 viewProjection = camera->ProjectionMatrix(aspect) * camera->worldToCameraMatrix();
    const Light* light = Light::main();
    const RenderSettings* found = RenderSettings::active();
    const RenderSettings& settings = found ? *found : *m_defaultSettings;

    m_lit->Use();
    m_lit->Set(m_loc->viewProjection, viewProjection);
    m_lit->Set(m_loc->cameraPosition, camera->transform()->position());
    m_lit->Set(m_loc->cameraForward, camera->transform()->forward());
    // The shader uses this vector as it is, so the default, about 0.98 long, has to be normalised
    // here.
    m_lit->Set(m_loc->lightDirection, light ? light->direction() : kDefaultLightDirection.normalized());
    const Light& sun = light ? *light : *m_defaultLight;
    m_lit->Set(m_loc->lightColor, Vector3{sun.color.r, sun.color.g, sun.color.b} * sun.intensity);
    m_lit->Set(m_loc->ambient, Vector3{sun.ambientColor.r, sun.ambientColor.g, sun.ambientColor.b});
    m_lit->Set(m_loc->fog, settings.fog ? 1 : 0);
    m_lit->Set(m_loc->fogColor, Vector3{settings.fogColor.r, settings.fogColor.g, settings.fogColor.b});
    m_lit->Set(m_loc->fogRange, Vector2{settings.fogStartDistance, settings.fogEndDistance});
    m_lit->Set(m_loc->texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth of 1, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    DrawItems(m_opaque);

    // After the opaque pass, so covered pixels are rejected before shading, and before the blended
    // pass, so transparent surfaces mix with the sky behind them. Without the skybox flag the
    // cleared background stays.
    if (camera->clearFlags == Camera::ClearFlags::Skybox)
        DrawSky(*camera, aspect, settings);

    if (!m_blended.empty()) {
        // DrawSky may have switched programs. The frame's uniforms are still held by the lit
        // program and need no resetting.
        m_lit->Use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones but must not hide each other through
        // the depth buffer.
        glDepthMask(GL_FALSE);
        DrawItems(m_blended);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::Collect(const World& world, const Camera& camera, float aspect)
{
    m_opaque.clear();
    m_blended.clear();
    const Matrix4x4 viewProjection = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
    const Frustum frustum = FrustumOf(viewProjection);
    const Vector3 eye = camera.transform()->position();
    for (const MeshRenderer* renderer : world.Registered<MeshRenderer>()) {
        // Fully transparent objects drop out before the visibility test, so they don't count as
        // culled.
        if (renderer->material.color.a <= 0.0f)
            continue;
        const MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh)
            continue;
        const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
        const Vector3 centre = model.MultiplyPoint3x4(filter->mesh->boundsCenter());
        if (!SphereVisible(frustum, centre, filter->mesh->boundsRadius() * MaxScale(model))) {
            ++m_stats.culled;
            continue;
        }
        const GpuCache::MeshBuffers* buffers = m_cache.BuffersFor(filter->mesh);
        if (!buffers)
            continue;
        DrawItem item{renderer, buffers, model, (centre - eye).sqrMagnitude()};
        (renderer->material.color.a < 1.0f ? m_blended : m_opaque).push_back(item);
    }
    // Nearest first lets the depth test reject hidden fragments before they are shaded.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distanceSq < b.distanceSq; });
    // Farthest first, because each blended surface mixes with what is already in the colour
    // buffer.
    std::sort(m_blended.begin(), m_blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distanceSq > b.distanceSq; });
}

// Expects the lit program in use with the frame's uniforms set, and depth and blend state chosen
// by the caller. Culling and winding are set for each item, so nothing carries over from the one
// before.
void SceneRenderer::DrawItems(const std::vector<DrawItem>& items)
{
    for (const DrawItem& item : items) {
        const Material& material = item.renderer->material;
        m_lit->Set(m_loc->model, item.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling by (2, 1,
        // 1) turns (1, 1, 0) into (0.5, 1, 0). The fragment shader restores unit length.
        m_lit->SetMatrix3(m_loc->normalMatrix, item.model.inverse().transpose());
        m_lit->Set(m_loc->color, material.color);
        m_lit->Set(m_loc->uvScaleOffset, material.mainTextureScale.x, material.mainTextureScale.y,
                   material.mainTextureOffset.x, material.mainTextureOffset.y);
        m_lit->Set(m_loc->useVertexColor, material.vertexColors ? 1 : 0);
        m_lit->Set(m_loc->unlit, material.unlit ? 1 : 0);
        const unsigned int texture = m_cache.TextureFor(material.mainTexture);
        m_lit->Set(m_loc->useTexture, texture != 0 ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (material.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        // Our triangles are clockwise from the front; a mirroring scale turns them around.
        glFrontFace(Determinant3(item.model) < 0.0f ? GL_CCW : GL_CW);
        // The vertex array also records the index buffer, so the null pointer below means offset
        // zero in it.
        glBindVertexArray(item.buffers->vertexArray);
        glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        m_stats.triangles += item.buffers->indexCount / 3;
    }
}

void SceneRenderer::DrawSky(const Camera& camera, float aspect, const RenderSettings& settings)
{
    // The sky sits at the far plane behind everything drawn; it writes no depth.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
    m_sky->Use();
    m_sky->Set(m_loc->skyClipToWorld, viewProjection.inverse());
    m_sky->Set(m_loc->skyCameraPosition, camera.transform()->position());
    m_sky->Set(m_loc->skyTop, settings.skyTopColor);
    m_sky->Set(m_loc->skyHorizon, settings.skyHorizonColor);
    m_sky->Set(m_loc->skyGround, settings.skyGroundColor);
    // The last mesh may have left culling on with clockwise fronts; the sky triangle (-1, -1), (3,
    // -1), (-1, 3) runs counter-clockwise and would vanish.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(m_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++m_stats.drawCalls;
}
