/*
 * Draws a world's meshes for one camera with OpenGL 3.3, together with their shadows, fog and sky.
 * Draw is the entry point: it clears, places the sun's shadow square, collects and sorts the
 * visible meshes, renders the shadow map, then draws opaque meshes, blob shadows, sky and blended
 * meshes in that order. Collect fills m_opaque, m_blended and m_ranges, and the later steps read
 * them, so these are good for one frame only. PlaceShadowMap has to come before Collect, which
 * marks the meshes that receive shadows, and DrawShadowMap comes after it and may withdraw those
 * marks. The methods pass GL state on to one another, so a step that changes depth, blending or
 * culling must fit what follows.
 */
#include "platform/window/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GpuCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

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

// The general program lights each pixel and switches texture, vertex colour and lighting by
// uniforms. The fog divisor is kept at 1e-3 or more, so equal start and end distances do not
// divide by zero. With a range of 50 to 150, a depth of 100 gives half fog. Fog changes the colour
// but leaves the alpha alone.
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

// Most of a race is plain-coloured geometry: these two programs draw it with the least work per
// pixel. The light falls on each vertex (N.L is interpolated; on the flat road, ground and box
// faces it is the same everywhere), fog is a linear function of the depth, interpolated exactly
// and clamped per pixel. The back of a double-sided surface is lit as if its normal were turned
// round.
constexpr const char* kSolidLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec2 uFogScaleOffset;
out float vNdotL;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNdotL = dot(normalize(uNormalMatrix * aNormal), -uLightDirection);
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogScaleOffset.x + uFogScaleOffset.y;
    gl_Position = uViewProjection * world;
}
)";

// The light term is clamped here and not in the vertex shader, because its sign depends on which
// side faces the viewer. A back face with vNdotL of -0.6 is lit as 0.6, which a clamp at the
// vertices would have lost.
constexpr const char* kSolidLitFragment = R"(#version 330 core
in float vNdotL;
in float vFog;
uniform vec4 uColor;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float d = gl_FrontFacing ? vNdotL : -vNdotL;
    vec3 rgb = uColor.rgb * (uAmbient + uLightColor * max(d, 0.0));
    fragColor = vec4(mix(rgb, uFogColor, clamp(vFog, 0.0, 1.0)), uColor.a);
}
)";

// The same with the sun's shadow map: a receiver near the camera's target looks its point up in
// the map with four filtered taps (each a 2 x 2 comparison where the driver filters them), and
// only the sunlight is taken away where something stands between it and the sun.
constexpr const char* kSolidLitShadowedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec2 uFogScaleOffset;
uniform mat4 uShadowMatrix;
out float vNdotL;
out float vFog;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNdotL = dot(normalize(uNormalMatrix * aNormal), -uLightDirection);
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogScaleOffset.x + uFogScaleOffset.y;
    vShadow = (uShadowMatrix * world).xyz;
    gl_Position = uViewProjection * world;
}
)";

// A point outside the map's 0..1 box keeps sun at 1, so ground beyond the square is fully lit and
// not dark. Inside, the four taps are averaged: three lit and one blocked give 0.75 of the
// sunlight, and the ambient light stays whole.
constexpr const char* kSolidLitShadowedFragment = R"(#version 330 core
in float vNdotL;
in float vFog;
in vec3 vShadow;
uniform vec4 uColor;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;
void main() {
    float d = gl_FrontFacing ? vNdotL : -vNdotL;
    float sun = 1.0;
    if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
        float t = uShadowTexel;
        sun = 0.25 * (texture(uShadowMap, vShadow + vec3(-t, -t, 0.0)) + texture(uShadowMap, vShadow + vec3(t, -t, 0.0)) +
                      texture(uShadowMap, vShadow + vec3(-t, t, 0.0)) + texture(uShadowMap, vShadow + vec3(t, t, 0.0)));
    }
    vec3 rgb = uColor.rgb * (uAmbient + uLightColor * max(d, 0.0) * sun);
    fragColor = vec4(mix(rgb, uFogColor, clamp(vFog, 0.0, 1.0)), uColor.a);
}
)";

// The depth of the shadow casters as the sun sees them.
constexpr const char* kShadowDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// The body is empty because the map's framebuffer has no colour attachment; the depth is written
// by the fixed pipeline.
constexpr const char* kShadowDepthFragment = R"(#version 330 core
void main() {
}
)";

// The shadow map: a square of the ground round the point ahead of the camera, seen from the sun.
constexpr int kShadowMapSize = 1024;            // texels
// The square is 36 metres wide over 1024 texels, about 3.5 centimetres a texel. A larger value
// reaches further but coarsens the shadow edges unless kShadowMapSize grows too.
constexpr float kShadowHalfSize = 18.0f;        // metres from the square's middle to its sides
// Less than kShadowHalfSize, so that ground close to the camera is still inside the square.
constexpr float kShadowAhead = 14.0f;           // metres from the camera to the square's middle
// PlaceShadowMap sets the sun's eye this far back and the far plane at twice this, 80 metres,
// which puts the middle halfway through the depth range.
constexpr float kShadowDepthHalf = 40.0f;       // metres before and behind the middle along the sun
// Compared with the bounding radius after scaling: a mesh of radius 4 scaled by 3 counts as 12 and
// casts nothing.
constexpr float kShadowCasterMaxRadius = 10.0f;  // larger meshes (the ground, the road) cast none

// Vertex-coloured, untextured, lit geometry (the assembled scenery, bikes and riders) takes the
// same per-vertex light: the colour is interpolated, the light term is added per pixel.
constexpr const char* kVertexColorLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec2 uFogScaleOffset;
uniform vec4 uColor;
out vec4 vColor;
out float vNdotL;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = uColor * aColor;
    vNdotL = dot(normalize(uNormalMatrix * aNormal), -uLightDirection);
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogScaleOffset.x + uFogScaleOffset.y;
    gl_Position = uViewProjection * world;
}
)";

// The material's colour was already multiplied into vColor at the vertices, so both the colour and
// the alpha come from there.
constexpr const char* kVertexColorLitFragment = R"(#version 330 core
in vec4 vColor;
in float vNdotL;
in float vFog;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float d = gl_FrontFacing ? vNdotL : -vNdotL;
    vec3 rgb = vColor.rgb * (uAmbient + uLightColor * max(d, 0.0));
    fragColor = vec4(mix(rgb, uFogColor, clamp(vFog, 0.0, 1.0)), vColor.a);
}
)";

// Vertex-coloured, untextured and unlit (the clouds): the colour and the fog share only.
constexpr const char* kVertexColorUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFogScaleOffset;
uniform vec4 uColor;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = uColor * aColor;
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogScaleOffset.x + uFogScaleOffset.y;
    gl_Position = uViewProjection * world;
}
)";

// Without fog, Draw sets scale and offset to 0, so vFog is 0 and the mix returns the vertex colour
// unchanged.
constexpr const char* kVertexColorUnlitFragment = R"(#version 330 core
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), vColor.a);
}
)";

// Reads positions only, so the same vertex arrays serve it although they also carry normals and
// colours.
constexpr const char* kSolidUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFogScaleOffset;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogScaleOffset.x + uFogScaleOffset.y;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSolidUnlitFragment = R"(#version 330 core
in float vFog;
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uColor.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), uColor.a);
}
)";

// The sky: one triangle over the whole screen at the far plane. Each pixel finds the direction it
// looks in (the far plane's points run linearly across the screen, so the corners' directions
// interpolate exactly) and takes its colour from that direction's elevation: a blend from the
// horizon up to the top, steep just above the horizon, and a short one down to the ground colour
// below it. Three vertices instead of a dome's thousand triangles spare a software renderer most
// of the sky's cost.
constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewRotationProjection;
out vec3 vDirection;
void main() {
    vec4 far = uInverseViewRotationProjection * vec4(aCorner, 1.0, 1.0);
    vDirection = far.xyz / far.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// After normalising, y is the sine of the elevation. The power makes the blend steep near the
// horizon: y of 0.1 is already about a quarter of the way to the top colour. Below the horizon the
// ground colour is reached in full at y of -0.125, about 7 degrees down.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
    float y = vDirection.y * inversesqrt(dot(vDirection, vDirection));
    vec3 c = y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, pow(y, 0.6))
                      : mix(uHorizon.rgb, uGround.rgb, clamp(-y * 8.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Blob shadows: flat ellipses on the ground, darker in the middle, blended over what is there.
// aShape: the corner's place across the ellipse (-1..1 on both axes) and the blob's darkness,
// already faded by its height and the fog.
constexpr const char* kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aShape;
uniform mat4 uViewProjection;
out vec3 vShape;
void main() {
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The squared distance from the middle shapes the fade: full darkness holds up to a radius of
// about 0.67, where (1 - 0.444) * 1.8 reaches 1, and it falls to 0 at radius 1. The quad's corners
// lie beyond that and stay clear, which is what makes the rectangle look like an ellipse.
constexpr const char* kBlobFragment = R"(#version 330 core
in vec3 vShape;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
    // full darkness over the inner part, fading out over the outer one
    float core = clamp((1.0 - dot(vShape.xy, vShape.xy)) * 1.8, 0.0, 1.0);
    fragColor = vec4(uShadowColor, vShape.z * core);
}
)";
// Three for the position and three for aShape. The attribute layout in the constructor, the corner
// lambda and the vertex count in DrawBlobShadows all have to agree with it.
constexpr int kBlobFloatsPerVertex = 6;
constexpr int kBlobVerticesPerShadow = 6;
// A blob lies this far above the ground it was found on, so the ground does not show through.
constexpr float kBlobLift = 0.03f;
// The sun's slant that a blob is pushed away by at most (a low sun would push it far off).
constexpr float kBlobMinSunSlant = 0.35f;

// Defaults of a scene without a Light: a sun from above at a slant, behind the viewer's right.
constexpr Vector3 kDefaultLightDirection{-0.35f, -0.8f, 0.45f};

// The six planes of a view frustum, each (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside.
using Frustum = std::array<std::array<float, 4>, 6>;

// Takes the planes straight from the matrix rows. A point is inside when -w <= x <= w in clip
// space, and likewise for y and z, so row 3 plus row 0 is the plane x + w >= 0 and row 3 minus row
// 0 is w - x >= 0. The planes come out in world space because the matrix starts from world space.
Frustum FrustumOf(const Matrix4x4& viewProjection)
{
    Frustum planes{};
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            // Two planes for each axis: x fills 0 and 1, y fills 2 and 3, z fills 4 and 5.
            auto& p = planes[static_cast<std::size_t>(i * 2 + sign)];
            const float s = sign == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c)
                p[static_cast<std::size_t>(c)] = viewProjection(3, c) + s * viewProjection(i, c);
            // Only the normal's length counts, but d is divided by it too. That makes the plane
            // equation give a distance in world units, which SphereVisible needs to compare with a
            // radius.
            const float length = Mathf::Sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0.0f)
                for (float& v : p)
                    v /= length;
        }
    return planes;
}

// A sphere is rejected only when it lies wholly behind one plane: at -3 from a plane, radius 4
// passes and radius 2 fails. A sphere near a corner can pass without being in view, which costs a
// draw but loses nothing visible.
bool SphereVisible(const Frustum& frustum, Vector3 centre, float radius)
{
    return std::all_of(frustum.begin(), frustum.end(), [&](const std::array<float, 4>& p) {
        return p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] >= -radius;
    });
}

// The first three columns are the images of the model's axes, so their lengths are its scales: a
// scale of (1, 2, 3) gives 3. Bounding radii are multiplied by it so that an unevenly scaled mesh
// is not culled too early.
float MaxScale(const Matrix4x4& m)
{
    const auto len = [&](int c) { return Vector3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.magnitude(); };
    return Mathf::Max(len(0), Mathf::Max(len(1), len(2)));
}

// Determinant of the upper left 3 x 3 part. DrawItems uses just its sign: a scale of (-1, 1, 1)
// gives -1, which means the triangles' winding is reversed.
float Determinant3(const Matrix4x4& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

} // namespace

// One visible mesh of the current frame. It owns neither the renderer nor the buffers, and its
// range indices refer to the m_ranges of the same Collect.
struct SceneRenderer::DrawItem {
    const MeshRenderer* renderer = nullptr;
    const GpuCache::MeshBuffers* buffers = nullptr;
    Matrix4x4 model;
    // For opaque items the distance to the far side of the bounding sphere, for blended ones the
    // distance to its centre.
    float sortKey = 0.0f;
    // the item's share of m_ranges; empty: the whole mesh
    std::size_t rangeBegin = 0;
    // One past the last range: begin 3 and end 5 draw ranges 3 and 4.
    std::size_t rangeEnd = 0;
    bool shadowed = false;  // in the shadow map's square
};

// A program that draws meshes, with the places of its uniforms (-1 for those it lacks).
struct SceneRenderer::MeshProgram {
    std::unique_ptr<GlProgram> program;
    // Draw sets one common list of uniforms on each mesh program and so passes -1 for those a
    // program lacks; GL's uniform calls ignore that location.
    int model = -1, normalMatrix = -1, viewProjection = -1, cameraPosition = -1, cameraForward = -1,
        uvScaleOffset = -1, color = -1, useTexture = -1, useVertexColor = -1, unlit = -1, texture = -1,
        lightDirection = -1, lightColor = -1, ambient = -1, fog = -1, fogColor = -1, fogRange = -1, fogScaleOffset = -1,
        shadowMatrix = -1, shadowMap = -1, shadowTexel = -1;

    // Gives nothing when the program cannot be built. The names below must match the uniforms in
    // the shader texts, since they are looked up as strings and the compiler cannot check them.
    static std::optional<MeshProgram> Create(const char* vertex, const char* fragment, std::string* error)
    {
        MeshProgram p;
        p.program = GlProgram::Create(vertex, fragment, error);
        if (!p.program)
            return std::nullopt;
        const GlProgram& g = *p.program;
        p.model = g.Location("uModel");
        p.normalMatrix = g.Location("uNormalMatrix");
        p.viewProjection = g.Location("uViewProjection");
        p.cameraPosition = g.Location("uCameraPosition");
        p.cameraForward = g.Location("uCameraForward");
        p.uvScaleOffset = g.Location("uUvScaleOffset");
        p.color = g.Location("uColor");
        p.useTexture = g.Location("uUseTexture");
        p.useVertexColor = g.Location("uUseVertexColor");
        p.unlit = g.Location("uUnlit");
        p.texture = g.Location("uTexture");
        p.lightDirection = g.Location("uLightDirection");
        p.lightColor = g.Location("uLightColor");
        p.ambient = g.Location("uAmbient");
        p.fog = g.Location("uFog");
        p.fogColor = g.Location("uFogColor");
        p.fogRange = g.Location("uFogRange");
        p.fogScaleOffset = g.Location("uFogScaleOffset");
        p.shadowMatrix = g.Location("uShadowMatrix");
        p.shadowMap = g.Location("uShadowMap");
        p.shadowTexel = g.Location("uShadowTexel");
        return p;
    }
};

// The programs and their uniform locations, kept together because a location means something only
// for the program it was asked from. DrawItems compares addresses of these members, so they must
// not move while drawing.
struct SceneRenderer::Programs {
    MeshProgram general;     // textures, vertex colours
    MeshProgram solidLit;    // one colour, lit
    MeshProgram solidUnlit;  // one colour, unlit
    MeshProgram solidLitShadowed;  // one colour, lit, in the shadow map's square
    MeshProgram vertexColorLit;    // vertex colours, lit, no texture
    MeshProgram vertexColorUnlit;  // vertex colours, unlit, no texture
    std::unique_ptr<GlProgram> shadowDepth;
    int shadowDepthModel = -1, shadowDepthLightViewProjection = -1;
    std::unique_ptr<GlProgram> sky;
    int skyInverseViewRotationProjection = -1, skyTop = -1, skyHorizon = -1, skyGround = -1;
    std::unique_ptr<GlProgram> blob;
    int blobViewProjection = -1, blobShadowColor = -1;

    // Picks the cheapest program that can show the material. Only the plain lit case has a
    // shadowed version, so `shadowed` makes no difference to textured, vertex-coloured or unlit
    // materials; lit ones among them can still cast into the map. A material with both a texture
    // and vertex colours goes to the general program.
    const MeshProgram& For(const Material& m, bool shadowed) const
    {
        if (m.vertexColors && !m.mainTexture)
            return m.unlit ? vertexColorUnlit : vertexColorLit;
        if (m.mainTexture || m.vertexColors)
            return general;
        if (m.unlit)
            return solidUnlit;
        return shadowed ? solidLitShadowed : solidLit;
    }
};

// Needs a current GL context. Returns null as soon as a needed program is missing, so a renderer
// that exists has them all.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GpuCache& cache, std::string* error)
{
    auto programs = std::make_unique<Programs>();
    auto general = MeshProgram::Create(kLitVertex, kLitFragment, error);
    auto solidLit = MeshProgram::Create(kSolidLitVertex, kSolidLitFragment, error);
    auto solidUnlit = MeshProgram::Create(kSolidUnlitVertex, kSolidUnlitFragment, error);
    auto solidLitShadowed = MeshProgram::Create(kSolidLitShadowedVertex, kSolidLitShadowedFragment, error);
    auto vertexColorLit = MeshProgram::Create(kVertexColorLitVertex, kVertexColorLitFragment, error);
    auto vertexColorUnlit = MeshProgram::Create(kVertexColorUnlitVertex, kVertexColorUnlitFragment, error);
    if (!general || !solidLit || !solidUnlit || !solidLitShadowed || !vertexColorLit || !vertexColorUnlit)
        return nullptr;
    programs->vertexColorLit = std::move(*vertexColorLit);
    programs->vertexColorUnlit = std::move(*vertexColorUnlit);
    programs->solidLitShadowed = std::move(*solidLitShadowed);
    programs->shadowDepth = GlProgram::Create(kShadowDepthVertex, kShadowDepthFragment, error);
    if (!programs->shadowDepth)
        return nullptr;
    programs->shadowDepthModel = programs->shadowDepth->Location("uModel");
    programs->shadowDepthLightViewProjection = programs->shadowDepth->Location("uLightViewProjection");
    programs->general = std::move(*general);
    programs->solidLit = std::move(*solidLit);
    programs->solidUnlit = std::move(*solidUnlit);
    programs->sky = GlProgram::Create(kSkyVertex, kSkyFragment, error);
    if (!programs->sky)
        return nullptr;
    programs->skyInverseViewRotationProjection = programs->sky->Location("uInverseViewRotationProjection");
    programs->skyTop = programs->sky->Location("uTop");
    programs->skyHorizon = programs->sky->Location("uHorizon");
    programs->skyGround = programs->sky->Location("uGround");
    programs->blob = GlProgram::Create(kBlobVertex, kBlobFragment, error);
    if (!programs->blob)
        return nullptr;
    programs->blobViewProjection = programs->blob->Location("uViewProjection");
    programs->blobShadowColor = programs->blob->Location("uShadowColor");
    // Reached only with every program built, which is why the drawing methods use them without
    // checking for null.
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(cache, std::move(programs)));
}

// The default Light and RenderSettings stand in when the scene has none, so the drawing code can
// always work with references. The blob buffer gets its layout here but no data; DrawBlobShadows
// fills it.
SceneRenderer::SceneRenderer(GpuCache& cache, std::unique_ptr<Programs> programs)
    : m_cache(cache), m_programs(std::move(programs)), m_defaultLight(std::make_unique<Light>()),
      m_defaultSettings(std::make_unique<RenderSettings>())
{
    BuildSkyTriangle();
    glGenVertexArrays(1, &m_blobVertexArray);
    glGenBuffers(1, &m_blobVertexBuffer);
    glBindVertexArray(m_blobVertexArray);
    // Must be bound before the attribute pointers are set: each pointer records the buffer bound
    // at that moment into the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, m_blobVertexBuffer);
    // 24 bytes a vertex: the position at byte 0 and aShape at byte 12.
    constexpr auto stride = static_cast<GLsizei>(kBlobFloatsPerVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));  // NOLINT: GL offset
    glBindVertexArray(0);
}

// The GL context must still be current here. The shadow objects exist only if a shadow map was
// once set up, while the others were made in the constructor.
SceneRenderer::~SceneRenderer()
{
    if (m_shadowFramebuffer != 0)
        glDeleteFramebuffers(1, &m_shadowFramebuffer);
    if (m_shadowTexture != 0)
        glDeleteTextures(1, &m_shadowTexture);
    glDeleteBuffers(1, &m_blobVertexBuffer);
    glDeleteVertexArrays(1, &m_blobVertexArray);
    glDeleteBuffers(1, &m_skyVertexBuffer);
    glDeleteVertexArrays(1, &m_skyVertexArray);
}

// The long side from (3, -1) to (-1, 3) runs through (1, 1), so the one triangle just reaches the
// screen's top right corner and the parts outside are clipped away.
void SceneRenderer::BuildSkyTriangle()
{
    // Corners in normalised device coordinates; the screen is the triangle's lower left quarter.
    const float corners[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glGenVertexArrays(1, &m_skyVertexArray);
    glGenBuffers(1, &m_skyVertexBuffer);
    glBindVertexArray(m_skyVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_skyVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// Draws one frame into the framebuffer that is bound on entry. The order matters: opaque meshes
// lay down the depth that blobs, sky and blended meshes are tested against, and blended meshes
// need the finished colours behind them.
void SceneRenderer::Draw(const World& world, const Camera* camera, int widthPixels, int heightPixels,
                         const std::function<void()>& afterClear)
{
    // Reset first, since Collect, DrawShadowMap and the drawing steps all add to it.
    m_stats = {};
    glViewport(0, 0, widthPixels, heightPixels);
    // glClear obeys the depth mask: were it left off, the old depth would survive the clear and
    // hide the new frame.
    glDepthMask(GL_TRUE);
    // Without a camera the frame is plain black, and afterClear is not called.
    if (!camera) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The colour is not cleared in this case, so DrawSky has to run later under the same condition
    // or pixels of an earlier frame would show.
    if (camera->clearFlags == Camera::ClearFlags::Skybox) {
        // The sky dome surrounds the eye and paints every pixel the meshes leave.
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        // The background's own alpha is not used; the frame is cleared as opaque.
        const Color background = camera->backgroundColor;
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Runs before the programs, texture bindings, depth test and blending are set below, so what
    // it draws may change those freely.
    if (afterClear)
        afterClear();

    // A height of 0 counts as 1, which avoids a division by zero. 1280 x 720 gives about 1.78.
    const float aspect = static_cast<float>(widthPixels) / static_cast<float>(heightPixels > 0 ? heightPixels : 1);
    const Matrix4x4 viewProjection = camera->ProjectionMatrix(aspect) * camera->worldToCameraMatrix();
    const Light* light = Light::main();
    const RenderSettings* found = RenderSettings::active();
    const RenderSettings& settings = found ? *found : *m_defaultSettings;
    const Light& sun = light ? *light : *m_defaultLight;
    // When there is no Light in the scene, the default Light supplies colour, intensity and
    // ambient, but its direction comes from the constant.
    const Vector3 sunDirection = light ? light->direction() : kDefaultLightDirection.normalized();
    // Comes before Collect, which reads m_shadowMapActive and m_shadowCentre to mark the
    // receivers.
    PlaceShadowMap(*camera, sunDirection, settings.shadows == RenderSettings::Shadows::Map);
    Collect(world, *camera, aspect);
    // If the map cannot be made, the marks Collect has just set are taken back, so the items use
    // the unshadowed program and do not sample a texture that is not there.
    if (m_shadowMapActive && !DrawShadowMap(world, widthPixels, heightPixels))
        for (DrawItem& item : m_opaque)
            item.shadowed = false;
    // Fog share = depth * scale + offset, clamped to 0..1; no fog: always 0.
    const float fogSpan = Mathf::Max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    // With fog from 50 to 150 the scale is 0.01 and the offset -0.5, so a depth of 100 gives 0.5.
    // Working this out once leaves the shaders one multiplication and one addition.
    const Vector2 fogScaleOffset = settings.fog ? Vector2{1.0f / fogSpan, -settings.fogStartDistance / fogSpan} : Vector2{0.0f, 0.0f};
    // Uniforms stay with their program, so what is the same for the whole frame is set once here
    // and DrawItems sets only what differs between items.
    for (const MeshProgram* p :
         {&m_programs->general, &m_programs->solidLit, &m_programs->solidUnlit, &m_programs->solidLitShadowed,
          &m_programs->vertexColorLit, &m_programs->vertexColorUnlit}) {
        const GlProgram& g = *p->program;
        g.Use();
        g.Set(p->viewProjection, viewProjection);
        g.Set(p->cameraPosition, camera->transform()->position());
        g.Set(p->cameraForward, camera->transform()->forward());
        g.Set(p->lightDirection, sunDirection);
        g.Set(p->lightColor, Vector3{sun.color.r, sun.color.g, sun.color.b} * sun.intensity);
        g.Set(p->ambient, Vector3{sun.ambientColor.r, sun.ambientColor.g, sun.ambientColor.b});
        g.Set(p->fog, settings.fog ? 1 : 0);
        g.Set(p->fogColor, Vector3{settings.fogColor.r, settings.fogColor.g, settings.fogColor.b});
        g.Set(p->fogRange, Vector2{settings.fogStartDistance, settings.fogEndDistance});
        g.Set(p->fogScaleOffset, fogScaleOffset);
        // The material's texture is read from unit 0 and the shadow map from unit 1; the bindings
        // below and in DrawItems have to keep to this.
        g.Set(p->texture, 0);
        g.Set(p->shadowMap, 1);
        // Without an active map this may be the matrix of an earlier frame, which does no harm
        // because then no item is marked as shadowed.
        g.Set(p->shadowMatrix, m_shadowMatrix);
        g.Set(p->shadowTexel, 1.0f / kShadowMapSize);
    }
    if (m_shadowMapActive) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    }
    // DrawItems binds material textures to whichever unit is active; left on unit 1, it would
    // replace the shadow map.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    DrawItems(m_opaque);
    // After the opaque meshes, so the blobs darken ground that is already drawn and are hidden by
    // things in front of it.
    if (settings.shadows == RenderSettings::Shadows::Blob)
        DrawBlobShadows(world, *camera, viewProjection, settings, sun, light != nullptr);

    // After the opaque meshes, so pixels they cover fail the depth test and cost no sky shading,
    // and before the blended ones, which must mix with the sky behind them.
    if (camera->clearFlags == Camera::ClearFlags::Skybox)
        DrawSky(*camera, aspect, settings);

    if (!m_blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the opaque depth but write none, so one does
        // not cut out another that is drawn after it.
        glDepthMask(GL_FALSE);
        DrawItems(m_blended);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Culling and the depth test are left off, so flat drawing that follows is not tested against
    // the scene's depth.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Rebuilds the frame's draw lists: skips what cannot be seen, splits the rest into opaque and
// blended, and sorts both. The three lists are cleared together because the items hold indices
// into m_ranges.
void SceneRenderer::Collect(const World& world, const Camera& camera, float aspect)
{
    m_opaque.clear();
    m_blended.clear();
    m_ranges.clear();
    const Matrix4x4 viewProjection = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
    const Frustum frustum = FrustumOf(viewProjection);
    const Vector3 eye = camera.transform()->position();
    for (const MeshRenderer* renderer : world.Registered<MeshRenderer>()) {
        // Fully transparent meshes are dropped before any matrix work and do not count as culled.
        if (renderer->material.color.a <= 0.0f)
            continue;
        const MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh)
            continue;
        const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
        // The bounding sphere is moved into world space, where the frustum planes are.
        const Vector3 centre = model.MultiplyPoint3x4(filter->mesh->boundsCenter());
        const float radius = filter->mesh->boundsRadius() * MaxScale(model);
        if (!SphereVisible(frustum, centre, radius)) {
            ++m_stats.culled;
            continue;
        }
        // Asked for only after the view test, so a mesh outside the view is not looked up in the
        // cache here.
        const GpuCache::MeshBuffers* buffers = m_cache.BuffersFor(filter->mesh);
        if (!buffers)
            continue;
        const float distance = (centre - eye).magnitude();
        const bool blended = renderer->material.color.a < 1.0f;
        // Ground centred 10 metres away with radius 200 gets the key 210 and is drawn after a box
        // 30 metres away with radius 1, whose key is 31.
        DrawItem item{renderer, buffers, model, blended ? distance : distance + radius};
        // The square's half diagonal, about 25.5 metres, is used as a radius round its middle, so
        // a mesh of radius 2 is marked when its centre is nearer than 27.5. This only chooses the
        // program; the shader decides for each pixel. Blended meshes are never marked.
        item.shadowed = m_shadowMapActive && !blended &&
                        (centre - m_shadowCentre).magnitude() < radius + kShadowHalfSize * Mathf::Sqrt(2.0f);
        // A mesh whose whole sphere is in view may still have no visible chunk. It must be dropped
        // here, because DrawItems takes an empty range to mean the whole mesh.
        if (!buffers->chunks.empty() && !CollectChunks(item, frustum)) {
            ++m_stats.culled;
            continue;
        }
        (blended ? m_blended : m_opaque).push_back(item);
    }
    // Opaque: the nearest far side first lets the depth test reject hidden fragments before they
    // are shaded; a mesh that surrounds the eye (the ground) goes after what stands on it.
    // Blended: farthest centre first, so nearer glass covers farther.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; });
    std::sort(m_blended.begin(), m_blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.sortKey > b.sortKey; });
}

// Appends the visible parts of one chunked mesh to m_ranges and notes in the item where they lie;
// false when none is visible. Visible chunks with first index and count of (0, 300) and (300, 150)
// become one range (0, 450), while a next one starting at 900 opens a new range.
bool SceneRenderer::CollectChunks(DrawItem& item, const std::array<std::array<float, 4>, 6>& frustum)
{
    const float scale = MaxScale(item.model);
    // Ranges before this index belong to earlier items. The merge below checks against it, so a
    // chunk is not joined to another mesh's last range.
    item.rangeBegin = m_ranges.size();
    for (const GpuCache::Chunk& chunk : item.buffers->chunks) {
        if (!SphereVisible(frustum, item.model.MultiplyPoint3x4(chunk.centre), chunk.radius * scale))
            continue;
        // Neighbouring visible chunks are one range, drawn in one call.
        if (m_ranges.size() > item.rangeBegin && m_ranges.back().first + m_ranges.back().second == chunk.firstIndex)
            m_ranges.back().second += chunk.indexCount;
        else
            m_ranges.emplace_back(chunk.firstIndex, chunk.indexCount);
    }
    item.rangeEnd = m_ranges.size();
    return item.rangeEnd > item.rangeBegin;
}

// Draws the items in the order given, which Collect chose for depth and blending, so it does not
// regroup them by material. Relies on Draw having set the frame's uniforms and made texture unit 0
// active.
void SceneRenderer::DrawItems(const std::vector<DrawItem>& items)
{
    const GlProgram* current = nullptr;
    for (const DrawItem& item : items) {
        const Material& material = item.renderer->material;
        const MeshProgram& p = m_programs->For(material, item.shadowed);
        const GlProgram& g = *p.program;
        // The program is switched only when it changes from one item to the next; the first item
        // finds null and always switches.
        if (&g != current) {
            g.Use();
            current = &g;
        }
        g.Set(p.model, item.model);
        // Unlit solid and unlit vertex-coloured programs have no normal matrix, so the inverse is
        // not computed for them. The inverse transpose keeps normals at right angles to a surface
        // under uneven scale: stretching x by 2 must multiply a normal's x by 0.5.
        if (p.normalMatrix >= 0)
            g.SetMatrix3(p.normalMatrix, item.model.inverse().transpose());
        g.Set(p.color, material.color);
        // These uniforms exist only in the general program. Comparing addresses works because For
        // returns a reference to the member itself.
        if (&p == &m_programs->general) {
            g.Set(p.uvScaleOffset, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                  material.mainTextureOffset.y);
            g.Set(p.useVertexColor, material.vertexColors ? 1 : 0);
            g.Set(p.unlit, material.unlit ? 1 : 0);
            const unsigned int texture = m_cache.TextureFor(material.mainTexture);
            // Texture 0 turns sampling off, and the mesh is drawn with its colour alone.
            g.Set(p.useTexture, texture != 0 ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        // Set for each item, since the one before may have left culling the other way.
        if (material.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        // Our triangles are clockwise from the front; a mirroring scale turns them around.
        glFrontFace(Determinant3(item.model) < 0.0f ? GL_CCW : GL_CW);
        // The vertex array also holds the index buffer binding that the glDrawElements calls below
        // read from.
        glBindVertexArray(item.buffers->vertexArray);
        // An empty range means a mesh without chunks; Collect has dropped chunked meshes with
        // nothing in view.
        if (item.rangeEnd == item.rangeBegin) {
            glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_stats.drawCalls;
            m_stats.triangles += item.buffers->indexCount / 3;
        }
        for (std::size_t r = item.rangeBegin; r < item.rangeEnd; ++r) {
            const auto [first, count] = m_ranges[r];
            // GL wants the offset in bytes: a range starting at index 300 begins at byte 1200.
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));  // NOLINT: GL offset
            ++m_stats.drawCalls;
            m_stats.triangles += count / 3;
        }
    }
}

// Works out where the shadow map lies this frame and the matrices to draw and to read it. When no
// map is wanted it returns at once and leaves the older matrices as they are.
void SceneRenderer::PlaceShadowMap(const Camera& camera, Vector3 sunDirection, bool wanted)
{
    m_shadowMapActive = wanted;
    if (!wanted)
        return;
    Vector3 ahead = camera.transform()->forward();
    ahead.y = 0.0f;
    // A camera looking straight up or down has no level direction left to normalise, so the z axis
    // is used.
    ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vector3{0.0f, 0.0f, 1.0f};
    // The middle keeps the camera's height: from (0, 5, 0) looking along z it is (0, 5, 14).
    m_shadowCentre = camera.transform()->position() + ahead * kShadowAhead;
    // Kept for DrawShadowMap, which measures the casters' distance across this direction.
    m_lightDirectionForCasters = sunDirection;
    // sunDirection is the way the light travels, so going against it puts the eye on the sun's
    // side.
    const Vector3 eye = m_shadowCentre - sunDirection * kShadowDepthHalf;
    // An up vector parallel to the view direction gives no usable rotation, so a sun almost
    // overhead takes the z axis in place of y.
    const Vector3 up = Mathf::Abs(sunDirection.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3::up();
    // The eye's placement maps from the sun's space to the world; its inverse maps the world into
    // the sun's space.
    const Matrix4x4 view = Matrix4x4::TRS(eye, Quaternion::LookRotation(sunDirection, up), Vector3::one()).inverse();
    m_lightViewProjection =
        Matrix4x4::Ortho(-kShadowHalfSize, kShadowHalfSize, -kShadowHalfSize, kShadowHalfSize, 0.0f, 2.0f * kShadowDepthHalf) * view;
    // Clip coordinates -1..1 to the map's 0..1.
    Matrix4x4 bias = Matrix4x4::identity();
    // Halves each coordinate and adds a half: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. Depth
    // is included, because the map stores it as 0..1.
    for (int i = 0; i < 3; ++i) {
        bias(i, i) = 0.5f;
        bias(i, 3) = 0.5f;
    }
    // The bias is applied last. An orthographic projection leaves w at 1, so the shader can take
    // xyz without dividing.
    m_shadowMatrix = bias * m_lightViewProjection;
}

// Renders the casters' depth as seen from the sun, then restores the framebuffer and viewport for
// the scene. It goes through the world's renderers and not m_opaque, because a mesh outside the
// camera's view can still throw its shadow into it. False means the map could not be set up.
bool SceneRenderer::DrawShadowMap(const World& world, int widthPixels, int heightPixels)
{
    // The texture and framebuffer are made on first use and then kept; after a failure the handle
    // is 0 again, so the next call tries anew.
    if (m_shadowFramebuffer == 0) {
        glGenTextures(1, &m_shadowTexture);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The shader samples one texel to each side of a point, so near an edge it must not wrap
        // round to the far side of the map.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // sampler2DShadow needs this comparison mode. With GL_LEQUAL a tap gives 1, lit, when the
        // point is no farther from the sun than the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLint previous = 0;
        // The binding on entry is remembered and put back, since the scene is not necessarily
        // being drawn to framebuffer 0.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &m_shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
        // With only a depth attachment, the draw and read buffers are set to none so that the
        // framebuffer can count as complete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (!complete) {
            glDeleteFramebuffers(1, &m_shadowFramebuffer);
            glDeleteTextures(1, &m_shadowTexture);
            // Zero tells the destructor and the next call that nothing exists, and the cleared
            // flag keeps Draw from binding the deleted texture.
            m_shadowFramebuffer = 0;
            m_shadowTexture = 0;
            m_shadowMapActive = false;
            return false;
        }
    }
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of a surface are drawn, so open or mirrored meshes cast shadows without the
    // winding being worked out.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Pushed back a little, so a surface does not shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    const Programs& p = *m_programs;
    p.shadowDepth->Use();
    p.shadowDepth->Set(p.shadowDepthLightViewProjection, m_lightViewProjection);
    // The square's half diagonal, about 25.5 metres, so a caster over a corner is still included.
    const float reach = kShadowHalfSize * Mathf::Sqrt(2.0f);
    for (const MeshRenderer* renderer : world.Registered<MeshRenderer>()) {
        // Glass and unlit marks (the pointer over the player) cast none.
        if (renderer->material.color.a < 1.0f || renderer->material.unlit)
            continue;
        const MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh)
            continue;
        const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
        const float radius = filter->mesh->boundsRadius() * MaxScale(model);
        if (radius > kShadowCasterMaxRadius)
            continue;
        const Vector3 centre = model.MultiplyPoint3x4(filter->mesh->boundsCenter());
        // Across the sun's rays from the square's middle.
        const Vector3 offset = centre - m_shadowCentre;
        // Taking away the part along the sun leaves the distance from the line through the middle.
        // A caster 30 metres straight towards the sun has distance 0 and is kept, because its
        // shadow falls on the middle.
        if ((offset - Vector3::Project(offset, m_lightDirectionForCasters)).magnitude() > reach + radius)
            continue;
        const GpuCache::MeshBuffers* buffers = m_cache.BuffersFor(filter->mesh);
        if (!buffers)
            continue;
        p.shadowDepth->Set(p.shadowDepthModel, model);
        glBindVertexArray(buffers->vertexArray);
        // The whole mesh is drawn and not its ranges, which were chosen for the camera's view and
        // not the sun's.
        glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        // Counts casters here and blobs in DrawBlobShadows; the settings choose one kind of
        // shadow, so the two do not mix in a frame.
        ++m_stats.shadows;
    }
    // Left on, the offset would also push back the scene's own surfaces.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(0, 0, widthPixels, heightPixels);
    glDepthFunc(GL_LEQUAL);
    return true;
}

// Builds one quad on the ground for each visible blob on the CPU, already in world space, and
// draws them all in one call. Expects the depth test on and the opaque meshes drawn.
void SceneRenderer::DrawBlobShadows(const World& world, const Camera& camera, const Matrix4x4& viewProjection,
                                    const RenderSettings& settings, const Light& sun, bool sunInScene)
{
    const Frustum frustum = FrustumOf(viewProjection);
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    // Without a Light in the scene, `sun` is the default object, so the direction comes from the
    // constant, as in Draw.
    const Vector3 toGround = sunInScene ? sun.direction() : kDefaultLightDirection.normalized();
    const float fogSpan = Mathf::Max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    m_blobVertices.clear();
    for (const BlobShadow* blob : world.Registered<BlobShadow>()) {
        if (!blob->grounded())
            continue;
        // Has to be of unit length: the height, the slant and both axes of the ellipse are
        // computed from products with it.
        const Vector3 n = blob->groundNormal();
        const Vector3 from = blob->castFrom();
        const float height = Vector3::Dot(from - blob->groundPoint(), n);
        // Fades evenly with height: an opacity of 0.6 at 1 metre with a fadeHeight of 4 gives
        // 0.45, and from 4 metres up the blob is skipped. The lower limit guards against a
        // fadeHeight of 0.
        const float darkness = blob->opacity * Mathf::Clamp01(1.0f - height / Mathf::Max(blob->fadeHeight, 1e-3f));
        if (darkness <= 0.0f)
            continue;
        // Where the sun's ray through the centre meets the ground's plane.
        const float slant = Mathf::Max(-Vector3::Dot(toGround, n), kBlobMinSunSlant);
        // height / slant is the length of the ray down to the plane. With the sun straight above,
        // slant is 1 and the blob lies right below; at a slant of 0.5, a height of 1 means 2
        // metres along the ray.
        const Vector3 middle = from + toGround * (height / slant) + n * kBlobLift;
        const Vector3 objectForward = blob->transform()->forward();
        // The object's forward laid flat on the ground, so the ellipse turns with the object and
        // follows a slope.
        Vector3 along = objectForward - n * Vector3::Dot(objectForward, n);
        // An object pointing along the normal leaves nothing to normalise, so a direction in the
        // plane is made from the x axis.
        along = along.sqrMagnitude() > 1e-6f ? along.normalized() : Vector3::Cross(n, Vector3{1.0f, 0.0f, 0.0f}).normalized();
        const Vector3 across = Vector3::Cross(n, along);
        const float halfAcross = 0.5f * blob->size.x, halfAlong = 0.5f * blob->size.y;
        // The longer half axis is radius enough: the quad's corners reach further, but the shader
        // leaves them clear.
        if (!SphereVisible(frustum, middle, Mathf::Max(halfAcross, halfAlong)))
            continue;
        // The shaders' fog ramp, worked out once at the blob's middle.
        const float fog = settings.fog ? Mathf::Clamp01((Vector3::Dot(middle - eye, forward) - settings.fogStartDistance) / fogSpan) : 0.0f;
        // Fog thins the blob and does not tint it, since the ground underneath already has the fog
        // colour mixed in.
        const float alpha = darkness * (1.0f - fog);
        const auto corner = [&](float u, float v) {
            const Vector3 p = middle + across * (u * halfAcross) + along * (v * halfAlong);
            m_blobVertices.insert(m_blobVertices.end(), {p.x, p.y, p.z, u, v, alpha});
        };
        // Two triangles sharing the side from (1, -1) to (-1, 1). Their winding does not matter
        // because culling is off for this draw.
        corner(-1.0f, -1.0f);
        corner(1.0f, -1.0f);
        corner(-1.0f, 1.0f);
        corner(-1.0f, 1.0f);
        corner(1.0f, -1.0f);
        corner(1.0f, 1.0f);
        ++m_stats.shadows;
    }
    // Returns before any GL state is touched; the restoring calls at the end are then not needed.
    if (m_blobVertices.empty())
        return;
    const Programs& p = *m_programs;
    p.blob->Use();
    p.blob->Set(p.blobViewProjection, viewProjection);
    p.blob->Set(p.blobShadowColor, Vector3{settings.shadowColor.r, settings.shadowColor.g, settings.shadowColor.b});
    glBindVertexArray(m_blobVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_blobVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_blobVertices.size() * sizeof(float)), m_blobVertices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blobs write no depth, so overlapping ones both darken the ground and neither blocks what is
    // drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the blob towards the viewer in depth, which helps kBlobLift where the
    // ground is seen at a shallow angle.
    glPolygonOffset(-1.0f, -2.0f);
    // Two blobs make 72 floats, which is 12 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_blobVertices.size() / kBlobFloatsPerVertex));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++m_stats.drawCalls;
}

// Fills the pixels still at the cleared depth. It depends on Draw having cleared the depth to the
// far plane and drawn the opaque meshes first.
void SceneRenderer::DrawSky(const Camera& camera, float aspect, const RenderSettings& settings)
{
    // The sky sits at the far plane behind everything drawn; it writes no depth.
    Matrix4x4 viewRotation = camera.worldToCameraMatrix();
    // Without the translation, the inverse below gives directions from the eye and not points in
    // the world, so the sky stays put as the camera moves.
    viewRotation(0, 3) = 0.0f;
    viewRotation(1, 3) = 0.0f;
    viewRotation(2, 3) = 0.0f;
    const Programs& p = *m_programs;
    p.sky->Use();
    // Takes the screen's corners on the far plane back to world directions, the reverse of what a
    // mesh's vertices go through.
    p.sky->Set(p.skyInverseViewRotationProjection, (camera.ProjectionMatrix(aspect) * viewRotation).inverse());
    p.sky->Set(p.skyTop, settings.skyTopColor);
    p.sky->Set(p.skyHorizon, settings.skyHorizonColor);
    p.sky->Set(p.skyGround, settings.skyGroundColor);
    // The triangle runs counter-clockwise, while DrawItems may have left clockwise as the front,
    // so culling could remove it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // The sky's depth is exactly 1, the same as the cleared value; GL_LESS would reject every
    // pixel of it.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(m_skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Restored for whatever writes depth next.
    glDepthMask(GL_TRUE);
    ++m_stats.drawCalls;
}
