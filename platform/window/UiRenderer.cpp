/*
 * Paints the world's canvases with OpenGL as a flat list of rectangles in painting order. Prepare
 * gathers that list, finds the topmost opaque rectangle covering the screen, lays out vertices for
 * what is above it and compares them with the previous frame. DrawOccluders may then mark opaque
 * rectangles in the depth buffer ahead of the 3D view, and Draw paints the list in as few calls as
 * order allows. Both read the quads and the vertex buffer left by Prepare, so Prepare must come
 * first. Positions are pixels with the origin at the lower left.
 */
#include "platform/window/UiRenderer.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GpuCache.h"
#include "platform/window/TextRasterizer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Three programs share one vertex layout: plain colour, colour times a texture, and the radial
// fill (a clock-like wipe) that needs the element's own coordinates. Horizontal and vertical fills
// are cut on the CPU, so they draw as plain or textured rectangles. A rectangle's colour is the
// same at its four corners, so it is not interpolated.
// uDepth: 0 for the UI itself; -1 (the near plane) when opaque rectangles mark the depth buffer
// before the 3D view, so that it skips the pixels they will paint over.
constexpr const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;
flat out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

constexpr const char* kPlainFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Pixel positions map to clip space with y upwards: on a screen 1920 wide, x = 960 becomes 960 /
// 1920 * 2 - 1 = 0, the middle.
constexpr const char* kTexturedVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour multiplies the texel, so a white glyph texel with coverage in alpha comes out in the
// text's colour, and a picture is tinted by the image's colour.
constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// The local coordinates travel apart from the texture coordinates because the wipe angle is
// measured in the rectangle, whatever part of the texture it shows.
constexpr const char* kRadialVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vLocal runs 0..1 across the element's rectangle from its lower left corner; the fill keeps the
// part of the turn from the origin that fillAmount gives.
constexpr const char* kRadialFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillClockwise;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
    vec2 p = vLocal - vec2(0.5);
    float start = uFillOrigin == 0 ? -0.25 * TAU : uFillOrigin == 1 ? 0.0 : uFillOrigin == 2 ? 0.25 * TAU : 0.5 * TAU;
    float a = atan(p.y, p.x);
    float swept = uFillClockwise != 0 ? start - a : a - start;
    if (mod(swept, TAU) / TAU > uFillAmount) discard;
    vec4 c = vColor;
    if (uUseTexture != 0) c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

// One corner of a rectangle as the shaders read it: position in pixels, texture coordinates, the
// element's own 0..1 coordinates (radial fill), colour. Six per rectangle (two triangles).
struct UiVertex {
    // Position has to stay first and the fields plain floats: FindChange reads x and y as the
    // first two floats of each vertex, and BuildVertices writes ten floats in this order.
    float position[2];
    float uv[2];
    float local[2];
    float color[4];
};
constexpr int kVerticesPerQuad = 6;

// Half a pixel: a rectangle reaching this close to the screen's edge still covers its pixel centres.
constexpr float kCoverSlackPixels = 0.5f;

// How long a texture found by asset name is trusted before its file is looked at again, so a
// downloaded picture that overwrote the file shows within about a second.
constexpr int kNameRecheckFrames = 60;

// The left alignments fall to the default, as would a value not listed here.
TextRasterizer::Align HorizontalOf(Text::Alignment a)
{
    switch (a) {
    case Text::Alignment::UpperCenter:
    case Text::Alignment::MiddleCenter:
    case Text::Alignment::LowerCenter:
        return TextRasterizer::Align::Center;
    case Text::Alignment::UpperRight:
    case Text::Alignment::MiddleRight:
    case Text::Alignment::LowerRight:
        return TextRasterizer::Align::Right;
    default:
        return TextRasterizer::Align::Left;
    }
}

// 0 upper, 1 middle, 2 lower
int VerticalOf(Text::Alignment a)
{
    // Relies on the enum's values standing in three rows of three, upper row first: value 5 gives
    // 5 / 3 = 1, the middle row. Reordering the enum would break this without a compile error.
    return static_cast<int>(a) / 3;
}

} // namespace

// One rectangle ready to paint, already in pixels. Four separate corners rather than a position
// and size let rotated and skewed elements use the same path as upright ones.
struct UiRenderer::Quad {
    std::array<Vector2, 4> corners;  // pixels: lower left, lower right, upper left, upper right
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture coordinates at the lower left corner and the size
    Color color;
    // GL texture name; 0 means a plain colour, which also selects the plain program and makes the
    // rectangle a candidate for Opaque.
    unsigned int texture = 0;
    bool radial = false;  // a radial fill below 1
    bool pixelExact = false;  // texels land on pixels one to one: no filtering needed
    // Read by the radial shader only; other fills are already cut into the corners and uv by Cut.
    float fillAmount = 1.0f;
    // Where the radial wipe starts: 0 bottom, 1 right, 2 top, any other value left.
    int fillOrigin = 0;
    // With origin 2, clockwise and amount 0.25, the wipe keeps the upper right quarter: the top is
    // at a quarter turn, the right at 0, and start - angle runs from 0 to 0.25 of a turn between
    // them.
    bool fillClockwise = true;

    // Keeps the share `amount` of the rectangle along its own x (vertical false) or y axis, from
    // the left or bottom edge (fromStart) or from the other one, as the fill shader used to.
    void Cut(bool vertical, bool fromStart, float amount)
    {
        // Corners slide along the rectangle's own edges, so a rotated rectangle is cut along its
        // own axis and not the screen's.
        const auto lerp = [](Vector2 a, Vector2 b, float t) { return a + (b - a) * t; };
        // corner pairs across the cut axis: (start edge, end edge)
        const int s0 = 0, e0 = vertical ? 2 : 1, s1 = vertical ? 1 : 2, e1 = 3;
        // The start corners stay and the end corners move in. Texture coordinates shrink by the
        // same share, so the picture is cut off and not squeezed.
        if (fromStart) {
            corners[e0] = lerp(corners[s0], corners[e0], amount);
            corners[e1] = lerp(corners[s1], corners[e1], amount);
            (vertical ? uv.height : uv.width) *= amount;
        } else {
            // The start corners move towards the end edge. With amount 0.25 on a rectangle from x
            // = 0 to 100, they land at 75, and a uv of origin 0 and width 1 becomes origin 0.75
            // and width 0.25.
            corners[s0] = lerp(corners[s0], corners[e0], 1.0f - amount);
            corners[s1] = lerp(corners[s1], corners[e1], 1.0f - amount);
            float& origin = vertical ? uv.y : uv.x;
            float& size = vertical ? uv.height : uv.width;
            // The origin has to move before the size is scaled, since the shift is a share of the
            // full size.
            origin += size * (1.0f - amount);
            size *= amount;
        }
    }

    // Tests the upright box around the corners, so a rotated rectangle whose box only grazes the
    // screen is kept. One that merely touches an edge, or has no width or height, counts as off
    // screen.
    bool OffScreen(float width, float height) const
    {
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vector2& c : corners) {
            x0 = Mathf::Min(x0, c.x);
            x1 = Mathf::Max(x1, c.x);
            y0 = Mathf::Min(y0, c.y);
            y1 = Mathf::Max(y1, c.y);
        }
        return x1 <= 0.0f || y1 <= 0.0f || x0 >= width || y0 >= height || x1 - x0 <= 0.0f || y1 - y0 <= 0.0f;
    }

    // Paints every pixel it covers with its own colour: plain, opaque, no wipe.
    bool Opaque() const { return texture == 0 && !radial && color.a >= 1.0f; }

    // An opaque plain upright rectangle over every pixel of the screen.
    bool Covers(float width, float height) const
    {
        // Anything that lets pixels below show through cannot hide them, whatever its size.
        if (!Opaque())
            return false;
        const auto same = [](float a, float b) { return Mathf::Abs(a - b) < 1e-3f; };
        // The corners must pair up within a thousandth of a pixel. A rectangle turned by a right
        // angle fails this and is simply drawn like the others.
        const bool upright = same(corners[0].x, corners[2].x) && same(corners[1].x, corners[3].x) &&
                             same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y);
        if (!upright)
            return false;
        // Min and Max accept a mirrored rectangle, whose left corners lie on the right.
        const float x0 = Mathf::Min(corners[0].x, corners[1].x), x1 = Mathf::Max(corners[0].x, corners[1].x);
        const float y0 = Mathf::Min(corners[0].y, corners[2].y), y1 = Mathf::Max(corners[0].y, corners[2].y);
        // On a screen 1920 wide the right edge must reach 1919.5, the centre of the last pixel
        // column.
        return x0 <= kCoverSlackPixels && y0 <= kCoverSlackPixels && x1 >= width - kCoverSlackPixels &&
               y1 >= height - kCoverSlackPixels;
    }
};

// The shader programs and the uniform locations looked up once in the constructor.
struct UiRenderer::Programs {
    std::unique_ptr<GlProgram> plain, textured, radial;
    int plainScreen = -1, plainDepth = -1, texturedScreen = -1, texturedTexture = -1;
    int radialScreen = -1, radialTexture = -1, radialUseTexture = -1, radialAmount = -1, radialOrigin = -1,
        radialClockwise = -1;
};

// Everything that can fail is made here, before the constructor runs, so a renderer that exists
// has all its programs and its text rasterizer. The first failure returns null and drops what was
// made before it. Needs a current GL context.
std::unique_ptr<UiRenderer> UiRenderer::Create(GpuCache& cache, const std::filesystem::path& assetsFolder,
                                               std::string* error)
{
    auto programs = std::make_unique<Programs>();
    programs->plain = GlProgram::Create(kPlainVertex, kPlainFragment, error);
    if (!programs->plain)
        return nullptr;
    programs->textured = GlProgram::Create(kTexturedVertex, kTexturedFragment, error);
    if (!programs->textured)
        return nullptr;
    programs->radial = GlProgram::Create(kRadialVertex, kRadialFragment, error);
    if (!programs->radial)
        return nullptr;
    auto text = TextRasterizer::Create(assetsFolder, error);
    if (!text)
        return nullptr;
    return std::unique_ptr<UiRenderer>(new UiRenderer(cache, std::move(programs), std::move(text), assetsFolder));
}

// Keeps a reference to the cache, which must therefore outlive the renderer.
UiRenderer::UiRenderer(GpuCache& cache, std::unique_ptr<Programs> programs, std::unique_ptr<TextRasterizer> text,
                       std::filesystem::path assetsFolder)
    : m_cache(cache), m_programs(std::move(programs)), m_text(std::move(text)), m_assets(std::move(assetsFolder))
{
    Programs& p = *m_programs;
    p.plainScreen = p.plain->Location("uScreen");
    p.plainDepth = p.plain->Location("uDepth");
    p.texturedScreen = p.textured->Location("uScreen");
    p.texturedTexture = p.textured->Location("uTexture");
    p.radialScreen = p.radial->Location("uScreen");
    p.radialTexture = p.radial->Location("uTexture");
    p.radialUseTexture = p.radial->Location("uUseTexture");
    p.radialAmount = p.radial->Location("uFillAmount");
    p.radialOrigin = p.radial->Location("uFillOrigin");
    p.radialClockwise = p.radial->Location("uFillClockwise");
    // UI pictures are drawn once across their rectangle: clamped, so no edge bleeds in from the
    // opposite side, whatever wrap mode a texture shared with the 3D scene has.
    glGenSamplers(1, &m_sampler);
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL_LINEAR without a mipmap mode reads only the base level, so pictures need no mipmaps for
    // the UI.
    glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Text laid on whole pixels at its own size reads each texel at its centre, where filtering
    // changes nothing: the nearest texel is cheaper to fetch.
    glGenSamplers(1, &m_exactSampler);
    glSamplerParameteri(m_exactSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_exactSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_exactSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m_exactSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so the buffer
    // must be bound first. Upload later replaces the store under the same buffer name, which keeps
    // these pointers valid.
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<void*>(bytes); };  // NOLINT: GL offset
    // Attribute numbers 0 to 3 match the layout locations in the vertex shaders; change them
    // together.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

// Needs the GL context still current, as the objects are deleted by name.
UiRenderer::~UiRenderer()
{
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteSamplers(1, &m_sampler);
    glDeleteSamplers(1, &m_exactSampler);
}

// Ids count upwards and are not handed out again after UnregisterTexture, so an old reference
// finds nothing rather than another picture. Resolve reads id 0 as no id, so the counter must not
// give out 0.
std::uint32_t UiRenderer::RegisterTexture(std::shared_ptr<Texture2D> texture)
{
    const std::uint32_t id = m_nextId++;
    m_registered[id] = std::move(texture);
    return id;
}

void UiRenderer::UnregisterTexture(std::uint32_t id)
{
    // Drops only the renderer's share of the texture; an unknown id changes nothing.
    m_registered.erase(id);
}

// Finds the texture of a reference: by registered id when it has one, otherwise by asset name
// through a cache that looks at the disk again every kNameRecheckFrames frames. Null when there is
// none.
std::shared_ptr<Texture2D> UiRenderer::Resolve(const TextureRef& ref, int frame)
{
    // An id decides alone: if it is no longer registered the result is null, even when the
    // reference also has a name.
    if (ref.id != 0) {
        const auto it = m_registered.find(ref.id);
        return it != m_registered.end() ? it->second : nullptr;
    }
    if (ref.name.empty())
        return nullptr;
    // Creates the entry on the first request; checkedFrame 0 stands for a name not looked up yet.
    NamedTexture& entry = m_named[ref.name];
    // A cached null is returned too, so a missing file does not cost disk probes every frame. A
    // name checked at frame 100 is looked at again from frame 160.
    if (entry.checkedFrame != 0 && frame - entry.checkedFrame < kNameRecheckFrames)
        return entry.texture;
    const bool firstLook = entry.checkedFrame == 0;
    entry.checkedFrame = frame;
    // A name with an extension is a file (absolute, or under the assets folder); a bare asset
    // name may be a PNG or a JPEG.
    const std::filesystem::path asGiven(ref.name);
    const std::filesystem::path base = asGiven.is_absolute() ? asGiven : m_assets / asGiven;
    std::vector<std::filesystem::path> candidates;
    if (asGiven.has_extension())
        candidates.push_back(base);
    // The extension is appended, not replaced, so a dot within an asset name survives: "icon.big"
    // is tried as given and then as "icon.big.png".
    for (const char* extension : {".png", ".jpg", ".jpeg"})
        candidates.push_back(std::filesystem::path(base.string() + extension));
    for (const std::filesystem::path& candidate : candidates) {
        // The overload with an error code does not throw; a path that cannot be examined counts as
        // no file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        // A file that exists but does not load falls through to the next candidate.
        if (auto texture = Texture2D::Load(candidate)) {
            entry.texture = std::move(texture);
            return entry.texture;
        }
    }
    // Only the first failed look warns; later rechecks of the same name stay silent.
    if (firstLook)
        Debug::LogWarning("UI texture \"" + ref.name + "\" not found; drawn as plain colour.");
    // A picture whose file has vanished since the last look is let go here.
    entry.texture = nullptr;
    return nullptr;
}

int UiRenderer::textTextureCount() const
{
    return m_text->textureCount();
}

// The short way for a caller without a 3D view to fit in between: prepares and paints at once, and
// returns the number of draw calls.
int UiRenderer::Draw(const World& world, int widthPixels, int heightPixels, int frame)
{
    Prepare(world, widthPixels, heightPixels, frame);
    return Draw();
}

// Builds everything the frame's drawing needs and works out what changed since the previous call.
// True means an opaque rectangle hides the whole screen, so nothing painted below the UI could be
// seen.
bool UiRenderer::Prepare(const World& world, int widthPixels, int heightPixels, int frame)
{
    m_width = widthPixels;
    m_height = heightPixels;
    m_quads.clear();
    Gather(world, frame);
    // Runs after Gather, whose Render calls pass this frame's number: texts in use now are thereby
    // told apart from unused ones, and the quads keep valid texture names.
    m_text->Evict(frame);
    // Everything under the last rectangle that covers the screen is hidden by it.
    m_firstSeen = 0;
    m_covered = false;
    // Searches from the top down, so the first hit is the last covering rectangle in painting
    // order and hides the most.
    for (std::size_t i = m_quads.size(); i-- > 0;)
        if (m_quads[i].Covers(static_cast<float>(widthPixels), static_cast<float>(heightPixels))) {
            m_firstSeen = i;
            m_covered = true;
            break;
        }
    // Draw paints the covering rectangle with a clear, so it needs no vertices. If quad 4 of 10
    // covers the screen, only quads 5 to 9 are laid out.
    m_firstUploaded = m_covered ? m_firstSeen + 1 : m_firstSeen;
    // The swap turns the current arrays into last frame's and reuses the older storage. It must
    // come before the two builds, which overwrite m_vertices and m_signature.
    std::swap(m_vertices, m_lastVertices);
    std::swap(m_signature, m_lastSignature);
    BuildVertices(m_firstUploaded);
    BuildSignature();
    FindChange();
    // An unchanged frame finds last frame's vertices still in the buffer.
    if (m_change != Change::None && m_firstUploaded < m_quads.size())
        Upload();
    return m_covered;
}

// Records what affects the picture but is not in the vertices: four header words (size, covered
// flag, two of cover colour), then two words per laid out quad. FindChange depends on exactly this
// layout.
void UiRenderer::BuildSignature()
{
    // Copies the float's bits, so values are compared exactly and without rounding.
    const auto bits = [](float f) {
        std::uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<std::uint64_t>(u);
    };
    m_signature.clear();
    m_signature.push_back(static_cast<std::uint64_t>(m_width) << 32 | static_cast<std::uint32_t>(m_height));
    m_signature.push_back(m_covered ? 1 : 0);
    // The cover's colour is here because it has no vertices. Its alpha can be left out, since
    // Covers demands full opacity.
    const Color c = m_covered ? m_quads[m_firstSeen].color : Color{};
    m_signature.push_back(bits(c.r) << 32 | bits(c.g));
    m_signature.push_back(bits(c.b));
    for (std::size_t i = m_firstUploaded; i < m_quads.size(); ++i) {
        const Quad& q = m_quads[i];
        // The texture name sits above the low eight bits, where FindChange reads it back; the
        // flags are below. Texture 7, pixel exact and clockwise, gives 7 * 256 + 2 + 1 = 1795.
        m_signature.push_back(static_cast<std::uint64_t>(q.texture) << 8 | (q.radial ? 4u : 0u) |
                              (q.pixelExact ? 2u : 0u) | (q.fillClockwise ? 1u : 0u));
        // Only a radial fill puts its amount and origin in uniforms; a straight cut already shows
        // in the vertices.
        m_signature.push_back(q.radial ? bits(q.fillAmount) << 8 | static_cast<std::uint8_t>(q.fillOrigin) : 0);
    }
}

// Sets m_change to None, Part or Whole, and for Part the pixel box in m_changed. It compares quads
// by their place in the list, so it needs both frames' vertices and signatures built and swapped.
void UiRenderer::FindChange()
{
    // Ten floats a vertex and six vertices make 60 floats a quad.
    constexpr std::size_t kFloatsPerQuad = sizeof(UiVertex) / sizeof(float) * kVerticesPerQuad;
    // This and kPerQuad must follow the number of words BuildSignature pushes.
    constexpr std::size_t kHeader = 4;
    constexpr std::size_t kPerQuad = 2;
    // Both lists are taken before any early return. Taking the text list empties it, so names left
    // in it would show up as fresh in a later frame.
    std::vector<unsigned int> fresh = m_cache.TakeUploadedTextures();
    const std::vector<unsigned int> texts = m_text->TakeRenderedTextures();
    fresh.insert(fresh.end(), texts.begin(), texts.end());
    // Sorted for the binary search made for each quad below.
    std::sort(fresh.begin(), fresh.end());
    m_change = Change::Whole;
    // With another number of quads, screen size or cover, quads cannot be matched one to one, so
    // the whole screen counts as changed. Quads hidden under the cover play no part.
    if (m_signature.size() != m_lastSignature.size() || m_vertices.size() != m_lastVertices.size() ||
        !std::equal(m_signature.begin(), m_signature.begin() + kHeader, m_lastSignature.begin()))
        return;
    // The pixels of the rectangles that moved, changed or look different: where they are now and
    // where they were.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool any = false;
    // Widens the box by the six vertices of one quad; until the first vertex arrives, `any` is
    // false and the zeros in the box are ignored.
    const auto take = [&](const std::vector<float>& vertices, std::size_t quad) {
        constexpr std::size_t kStride = sizeof(UiVertex) / sizeof(float);
        for (std::size_t v = 0; v < kVerticesPerQuad; ++v) {
            const float x = vertices[quad * kFloatsPerQuad + v * kStride];
            const float y = vertices[quad * kFloatsPerQuad + v * kStride + 1];
            x0 = any ? Mathf::Min(x0, x) : x;
            x1 = any ? Mathf::Max(x1, x) : x;
            y0 = any ? Mathf::Min(y0, y) : y;
            y1 = any ? Mathf::Max(y1, y) : y;
            any = true;
        }
    };
    const std::size_t quads = m_vertices.size() / kFloatsPerQuad;
    for (std::size_t i = 0; i < quads; ++i) {
        const std::size_t s = kHeader + i * kPerQuad;
        // The name alone does not prove the picture is the same: its pixels may have been uploaded
        // again, or GL may have reused a freed name for a new text. The fresh list catches both.
        const auto texture = static_cast<unsigned int>(m_signature[s] >> 8);
        const bool same = std::equal(m_signature.begin() + static_cast<std::ptrdiff_t>(s),
                                     m_signature.begin() + static_cast<std::ptrdiff_t>(s + kPerQuad),
                                     m_lastSignature.begin() + static_cast<std::ptrdiff_t>(s)) &&
                          std::equal(m_vertices.begin() + static_cast<std::ptrdiff_t>(i * kFloatsPerQuad),
                                     m_vertices.begin() + static_cast<std::ptrdiff_t>((i + 1) * kFloatsPerQuad),
                                     m_lastVertices.begin() + static_cast<std::ptrdiff_t>(i * kFloatsPerQuad)) &&
                          (texture == 0 || !std::binary_search(fresh.begin(), fresh.end(), texture));
        if (same)
            continue;
        // A moved quad also uncovers what was under it. One going from x 10..20 to x 50..60
        // therefore marks 10..60.
        take(m_vertices, i);
        take(m_lastVertices, i);
    }
    if (!any) {
        m_change = Change::None;
        return;
    }
    // A pixel or two round it for filtering that reaches past a rectangle's edge.
    const int left = Mathf::Max(0, static_cast<int>(std::floor(x0)) - 2);
    const int bottom = Mathf::Max(0, static_cast<int>(std::floor(y0)) - 2);
    // Right and top are exclusive: x1 = 100.2 is rounded up to 101 and widened to 103, then held
    // to the window's width.
    const int right = Mathf::Min(m_width, static_cast<int>(std::ceil(x1)) + 2);
    const int top = Mathf::Min(m_height, static_cast<int>(std::ceil(y1)) + 2);
    if (right <= left || top <= bottom) {
        m_change = Change::None;
        return;
    }
    m_change = Change::Part;
    // Left, bottom, width and height in pixels, counted from the lower left as glScissor does.
    m_changed = {left, bottom, right - left, top - bottom};
}

// Writes the nearest depth where opaque plain rectangles will be, so depth-tested 3D drawing skips
// those pixels. Call it after Prepare and before the 3D view, with no depth clear in between. It
// leaves depth test and depth writes on, and culling and blending off.
void UiRenderer::DrawOccluders()
{
    // Under a full cover there is no 3D view to save work in, and without laid out quads there is
    // nothing to mark.
    if (m_covered || m_firstUploaded >= m_quads.size())
        return;
    const Programs& p = *m_programs;
    p.plain->Use();
    p.plain->Set(p.plainScreen, Vector2{static_cast<float>(m_width), static_cast<float>(m_height)});
    p.plain->Set(p.plainDepth, -1.0f);
    glBindVertexArray(m_vertexArray);
    // Only depth is wanted here; the colours are painted later by Draw.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL writes depth only while the depth test is enabled, so it is switched on with a comparison
    // that passes whatever the buffer holds.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Plain opaque rectangles will cover their pixels whatever is drawn there first.
    std::size_t i = m_firstUploaded;
    while (i < m_quads.size()) {
        if (!m_quads[i].Opaque()) {
            ++i;
            continue;
        }
        // Neighbouring opaque quads share one call. The buffer starts at m_firstUploaded: if that
        // is 5, quads 7 to 9 start at vertex (7 - 5) * 6 = 12 and take 18 vertices.
        std::size_t end = i + 1;
        while (end < m_quads.size() && m_quads[end].Opaque())
            ++end;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>((i - m_firstUploaded) * kVerticesPerQuad),
                     static_cast<GLsizei>((end - i) * kVerticesPerQuad));
        i = end;
    }
    // Without this, the 3D view and the clear in Draw would write no colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    // Draw uses the same program without setting uDepth, so it has to go back to 0 here.
    p.plain->Set(p.plainDepth, 0.0f);
    glBindVertexArray(0);
}

// Fills m_quads in painting order: canvases, then their elements, then each element's graphics,
// later ones over earlier ones. Pictures are resolved and texts rasterised on the way, so the GL
// context must be current.
void UiRenderer::Gather(const World& world, int frame)
{
    const Vector2 screen{static_cast<float>(m_width), static_cast<float>(m_height)};
    std::vector<Canvas::Element> elements;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
        const float scale = canvas->ScaleFactor(screen);
        canvas->CollectVisibleElements(screen, elements);
        for (const Canvas::Element& element : elements) {
            const Affine2D& toCanvas = element.localToCanvas;
            const Rect& r = element.rect;
            // Takes a point from the element's own units through the canvas to pixels. Corners go
            // through it one by one, which keeps rotation and skew.
            const auto toPixels = [&](Vector2 local) { return toCanvas.Apply(local) * scale; };
            Quad rectQuad;
            rectQuad.corners = {toPixels({r.x, r.y}), toPixels({r.x + r.width, r.y}), toPixels({r.x, r.y + r.height}),
                                toPixels({r.x + r.width, r.y + r.height})};
            for (const auto& component : element.rectTransform->gameObject()->components()) {
                // The cast below is unchecked, so the registered kind must be Graphic before it;
                // disabled components are passed over as well.
                const std::type_info* kind = component->registryKind();
                if (!kind || *kind != typeid(Graphic) || !component->isActiveAndEnabled())
                    continue;
                const auto* graphic = static_cast<const Graphic*>(component.get());
                // Each graphic starts from its own copy, so several on one object do not disturb
                // each other.
                Quad quad = rectQuad;
                // Colours are clamped to 0..1 as the engine does; a channel above 1 would scale the
                // glyph and fill coverage in the shader.
                const Color c = graphic->drawColor();
                quad.color = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
                // Leaving before the switch means an invisible graphic loads no picture and
                // rasterises no text.
                if (quad.color.a <= 0.0f)
                    continue;
                switch (graphic->kind()) {
                case Graphic::Kind::Image: {
                    const auto* image = static_cast<const Image*>(graphic);
                    // If no texture comes of it, the name stays 0 and the image is painted as a
                    // plain rectangle in its colour.
                    if (image->sprite)
                        quad.texture = m_cache.TextureFor(Resolve(image->sprite.texture, frame));
                    std::array<Image::Slice, 9> slices;
                    // A picture cut into slices becomes up to nine quads; a count of 0 sends the
                    // image on as a single rectangle.
                    if (const int count = quad.texture != 0 ? image->Slices(r, slices) : 0; count > 0) {
                        for (int k = 0; k < count; ++k) {
                            const Rect& s = slices[static_cast<std::size_t>(k)].rect;
                            Quad part = quad;
                            part.corners = {toPixels({s.x, s.y}), toPixels({s.x + s.width, s.y}),
                                            toPixels({s.x, s.y + s.height}), toPixels({s.x + s.width, s.y + s.height})};
                            part.uv = slices[static_cast<std::size_t>(k)].uv;
                            // A shaded centre is painted plain, in the image's colour times the
                            // shade: 0.8 at shade 0.5 gives 0.4. Without a texture it can also
                            // count as opaque and serve DrawOccluders.
                            if (slices[static_cast<std::size_t>(k)].centre && image->sprite.centreShade > 0.0f) {
                                part.texture = 0;
                                const float shade = Mathf::Clamp01(image->sprite.centreShade);
                                part.color = {quad.color.r * shade, quad.color.g * shade, quad.color.b * shade, quad.color.a};
                            }
                            if (!part.OffScreen(screen.x, screen.y))
                                m_quads.push_back(part);
                        }
                        // The slices are already in the list, so this goes on to the next
                        // component and skips the shared push at the end.
                        continue;
                    }
                    // A fill of 1 needs no cutting and goes on as a whole rectangle.
                    if (image->type == Image::Type::Filled && image->fillAmount() < 1.0f) {
                        if (image->fillAmount() <= 0.0f)
                            continue;
                        // A wipe is not a rectangle, so it is left to the shader; the straight
                        // fills are cut here and can share draw calls with other quads.
                        if (image->fillMethod == Image::FillMethod::Radial360) {
                            quad.radial = true;
                            quad.fillAmount = image->fillAmount();
                            quad.fillOrigin = image->fillOrigin;
                            quad.fillClockwise = image->fillClockwise;
                        } else {
                            // Origin 0 keeps the left or bottom part, any other origin the right
                            // or top part.
                            quad.Cut(image->fillMethod == Image::FillMethod::Vertical, image->fillOrigin == 0,
                                     image->fillAmount());
                        }
                    }
                    break;
                }
                case Graphic::Kind::RawImage: {
                    const auto* raw = static_cast<const RawImage*>(graphic);
                    // A raw image without its picture draws nothing, as a missing download shows.
                    quad.texture = m_cache.TextureFor(Resolve(raw->texture, frame));
                    if (quad.texture == 0)
                        continue;
                    quad.uv = raw->uvRect;
                    break;
                }
                case Graphic::Kind::Text: {
                    const auto* text = static_cast<const Text*>(graphic);
                    // The square root of the area scale is the mean length scale. An element
                    // scaled by 1.5 both ways has determinant 2.25, hence 1.5; on a canvas of
                    // scale 2 that makes 3 pixels a unit, and a font size of 20 becomes 60 pixels.
                    const float elementScale = Mathf::Sqrt(Mathf::Abs(toCanvas.determinant())) * scale;
                    if (text->text.empty() || elementScale <= 0.0f)
                        continue;
                    // A text too long for its box (a long translation) is drawn smaller until it fits.
                    const int boxWidth = Mathf::RoundToInt(r.width * elementScale);
                    const int pixelSize =
                        m_text->FitSize(text->text, Mathf::RoundToInt(static_cast<float>(text->fontSize) * elementScale),
                                        text->bold, text->font, boxWidth, Mathf::RoundToInt(r.height * elementScale));
                    // The wrap width is the box width FitSize was given, so the lines break as
                    // they did when the size was chosen.
                    const TextRasterizer::Rendered* rendered = m_text->Render(
                        text->text, pixelSize, text->bold, text->font, boxWidth, HorizontalOf(text->alignment), frame);
                    if (!rendered)
                        continue;
                    // The texture's size goes back to the element's units, so that alignment can
                    // be worked out inside the element's rectangle before rotation.
                    const float w = static_cast<float>(rendered->width) / elementScale;
                    const float h = static_cast<float>(rendered->height) / elementScale;
                    const TextRasterizer::Align horizontal = HorizontalOf(text->alignment);
                    const float x = horizontal == TextRasterizer::Align::Left     ? r.x
                                    : horizontal == TextRasterizer::Align::Center ? r.x + (r.width - w) * 0.5f
                                                                                  : r.x + r.width - w;
                    const int vertical = VerticalOf(text->alignment);
                    // y grows upwards and the quad hangs from its lower edge, so upper alignment
                    // subtracts the text's height from the top.
                    const float y = vertical == 0 ? r.y + r.height - h : vertical == 1 ? r.y + (r.height - h) * 0.5f : r.y;
                    quad.corners = {toPixels({x, y}), toPixels({x + w, y}), toPixels({x, y + h}), toPixels({x + w, y + h})};
                    // Unrotated text lands on whole pixels, so its glyphs stay sharp.
                    if (toCanvas.b == 0.0f && toCanvas.c == 0.0f) {
                        // A lower left corner at (10.4, 20.6) moves to (10, 21), and the quad
                        // takes the texture's exact size, one texel a pixel.
                        const Vector2 origin{Mathf::Round(quad.corners[0].x), Mathf::Round(quad.corners[0].y)};
                        const Vector2 size{static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
                        quad.corners = {origin, origin + Vector2{size.x, 0.0f}, origin + Vector2{0.0f, size.y}, origin + size};
                        quad.pixelExact = toCanvas.a > 0.0f && toCanvas.d > 0.0f;
                    }
                    quad.texture = rendered->texture;
                    quad.uv = {0.0f, 1.0f, 1.0f, -1.0f};  // the text's rows run from the top down
                    break;
                }
                }
                // The slices above were tested one by one; every other quad is tested here, after
                // cuts and text placement have settled its corners.
                if (quad.OffScreen(screen.x, screen.y))
                    continue;
                m_quads.push_back(quad);
            }
        }
    }
}

// Writes the quads from `first` on as triangles, six vertices each. The order of the floats must
// match UiVertex.
void UiRenderer::BuildVertices(std::size_t first)
{
    constexpr std::size_t kFloats = sizeof(UiVertex) / sizeof(float);
    // Sized exactly before the raw pointer is taken, since the loop writes without checks: three
    // quads give 3 * 6 * 10 = 180 floats. A cover on top of everything leaves the array empty.
    m_vertices.resize(first < m_quads.size() ? (m_quads.size() - first) * kVerticesPerQuad * kFloats : 0);
    float* out = m_vertices.data();
    for (std::size_t i = first; i < m_quads.size(); ++i) {
        const Quad& q = m_quads[i];
        // A negative uv height flips the picture: text has y = 1 and height -1, so its lower
        // corners read v = 1 and its upper ones v = 0.
        const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
        const float corner[4][6] = {
            {q.corners[0].x, q.corners[0].y, u0, v0, 0.0f, 0.0f},
            {q.corners[1].x, q.corners[1].y, u1, v0, 1.0f, 0.0f},
            {q.corners[2].x, q.corners[2].y, u0, v1, 0.0f, 1.0f},
            {q.corners[3].x, q.corners[3].y, u1, v1, 1.0f, 1.0f},
        };
        // Two triangles share the diagonal from lower right to upper left, so no gap shows between
        // them.
        for (const int k : {0, 1, 2, 2, 1, 3}) {
            for (const float v : corner[k])
                *out++ = v;
            *out++ = q.color.r;
            *out++ = q.color.g;
            *out++ = q.color.b;
            *out++ = q.color.a;
        }
    }
}

// Sends m_vertices to the GPU. The store only ever grows, to twice the need: ten quads are 2400
// bytes and reserve 4800, enough for twenty.
void UiRenderer::Upload()
{
    const std::size_t bytes = m_vertices.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // A fresh store each frame: the driver need not wait for the last frame's draws to finish.
    if (bytes > m_vertexBufferBytes)
        m_vertexBufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexBufferBytes), nullptr, GL_STREAM_DRAW);
    // Fills only the front of the store; the rest stays undefined and is not drawn, as Draw counts
    // its vertices from the quads.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
}

// Paints the prepared quads into the bound framebuffer and returns the number of glDrawArrays
// calls. m_elements counts the rectangles painted, including a cover that was painted by the
// clear.
int UiRenderer::Draw()
{
    m_elements = 0;
    int drawCalls = 0;
    glViewport(0, 0, m_width, m_height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const std::size_t first = m_firstUploaded;
    if (m_covered) {
        // The covering page is a plain colour over every pixel: a clear paints it cheapest.
        const Color c = m_quads[m_firstSeen].color;
        glClearColor(c.r, c.g, c.b, 1.0f);
        // A clear obeys the scissor box and the colour mask, so a caller's scissor limits it as it
        // does the quads.
        glClear(GL_COLOR_BUFFER_BIT);
        ++m_elements;
    }
    if (first >= m_quads.size())
        return drawCalls;
    // Alpha has its own factors so that an opaque target stays opaque: painting alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_sampler);
    glBindVertexArray(m_vertexArray);
    const Vector2 screen{static_cast<float>(m_width), static_cast<float>(m_height)};
    Programs& p = *m_programs;
    // Uniforms belong to one program each, so every program is made current in turn to receive the
    // screen size.
    p.plain->Use();
    p.plain->Set(p.plainScreen, screen);
    p.textured->Use();
    p.textured->Set(p.texturedScreen, screen);
    p.textured->Set(p.texturedTexture, 0);
    p.radial->Use();
    p.radial->Set(p.radialScreen, screen);
    p.radial->Set(p.radialTexture, 0);

    const GlProgram* current = nullptr;
    // -1 matches neither state, so the first pass sets blending explicitly whatever was set
    // before.
    int blending = -1;
    unsigned int sampler = m_sampler;
    // Consecutive rectangles with the same program, texture and blending go in one call.
    std::size_t i = first;
    while (i < m_quads.size()) {
        const Quad& q = m_quads[i];
        // A texture may hold transparent texels, so textured quads blend even at full colour
        // alpha; only opaque plain colour is written straight.
        const bool blend = q.texture != 0 || q.color.a < 1.0f;
        std::size_t end = i + 1;
        // Radial quads go one to a call because their fill settings are uniforms. For the rest
        // only neighbours are joined, which keeps the painting order: plain, plain, text A, text
        // A, plain makes three calls.
        if (!q.radial)
            while (end < m_quads.size() && !m_quads[end].radial && m_quads[end].texture == q.texture &&
                   m_quads[end].pixelExact == q.pixelExact &&
                   (m_quads[end].texture != 0 || m_quads[end].color.a < 1.0f) == blend)
                ++end;
        const GlProgram* program = q.radial ? p.radial.get() : q.texture != 0 ? p.textured.get() : p.plain.get();
        if (program != current) {
            program->Use();
            current = program;
        }
        if (blending != (blend ? 1 : 0)) {
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending = blend ? 1 : 0;
        }
        if (q.radial) {
            p.radial->Set(p.radialUseTexture, q.texture != 0 ? 1 : 0);
            p.radial->Set(p.radialAmount, q.fillAmount);
            p.radial->Set(p.radialOrigin, q.fillOrigin);
            p.radial->Set(p.radialClockwise, q.fillClockwise ? 1 : 0);
        }
        // The sampler matters only when a texture is read, so plain quads in between cause no
        // switch.
        if (q.texture != 0 && sampler != (q.pixelExact ? m_exactSampler : m_sampler)) {
            sampler = q.pixelExact ? m_exactSampler : m_sampler;
            glBindSampler(0, sampler);
        }
        glBindTexture(GL_TEXTURE_2D, q.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>((i - first) * kVerticesPerQuad),
                     static_cast<GLsizei>((end - i) * kVerticesPerQuad));
        ++drawCalls;
        m_elements += static_cast<int>(end - i);
        i = end;
    }
    // A sampler object overrides the settings of any texture on its unit, so leaving it bound
    // would change how later drawing reads its textures.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return drawCalls;
}
