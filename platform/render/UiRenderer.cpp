/*
 * Draws the canvases' images, raw images and texts as textured or plain quads over the current
 * framebuffer. Draw sets the GL state once, then walks canvases, their visible elements and each
 * element's graphics, builds a Quad in window pixels and hands it to DrawQuad, which overwrites
 * one shared four-vertex buffer and issues one draw call. Pictures come from Resolve, by
 * registered id or by file name, and reach GL through the GpuCache; text textures come from the
 * TextRasterizer. Without a depth test, the walking order alone decides what lies on top.
 */
#include "platform/render/UiRenderer.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <epoxy/gl.h>

#include <array>

namespace {

// Positions arrive in pixels from the lower left corner and are mapped to -1..1: on a screen 1920
// wide, x = 480 becomes 480 / 1920 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vLocal runs 0..1 across the element's rectangle from its lower left corner; the fill keeps the
// part of it that fillAmount gives.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform vec4 uColor;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform int uFillMethod;
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillClockwise;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
    if (uFillMethod == 0) {
        float t = uFillOrigin == 0 ? vLocal.x : 1.0 - vLocal.x;
        if (t > uFillAmount) discard;
    } else if (uFillMethod == 1) {
        float t = uFillOrigin == 0 ? vLocal.y : 1.0 - vLocal.y;
        if (t > uFillAmount) discard;
    } else if (uFillMethod == 2) {
        vec2 p = vLocal - vec2(0.5);
        float start = uFillOrigin == 0 ? -0.25 * TAU : uFillOrigin == 1 ? 0.0 : uFillOrigin == 2 ? 0.25 * TAU : 0.5 * TAU;
        float a = atan(p.y, p.x);
        float swept = uFillClockwise != 0 ? start - a : a - start;
        if (mod(swept, TAU) / TAU > uFillAmount) discard;
    }
    vec4 c = uColor;
    if (uUseTexture != 0) c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

// The numbers must match those compared with uFillMethod in the fragment shader. -1 matches no
// branch there, so the whole quad is kept.
enum FillMethodCode { kNoFill = -1, kFillHorizontal = 0, kFillVertical = 1, kFillRadial = 2 };

// The field order is the shader's attribute order, and the constructor computes offsets from it:
// 0, 8 and 16 bytes with a stride of 24. A field of another size would break that formula.
struct UiVertex {
    float position[2];
    float uv[2];
    float local[2];
};

// How long a texture found by asset name is trusted before its file is looked at again, so a
// downloaded picture that overwrote the file shows within about a second.
constexpr int kNameRecheckFrames = 60;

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
    // Relies on the enumerators standing in rows of three, upper row first: the value 4 gives 1,
    // the middle row.
    return static_cast<int>(a) / 3;
}

} // namespace

// What one draw call needs. The defaults describe an unfilled rectangle in plain colour, texture 0
// meaning none, so Draw sets only what a graphic changes. The corner order is that of a triangle
// strip.
struct UiRenderer::Quad {
    std::array<Vector2, 4> corners;  // pixels: lower left, lower right, upper left, upper right
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture coordinates at the lower left corner and the size
    Color color;
    unsigned int texture = 0;
    int fillMethod = kNoFill;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

// Builds the shader first, then the text rasterizer; whichever fails receives `error` to fill in,
// and the result is null. Both create GL or font resources, so the GL context must be current.
std::unique_ptr<UiRenderer> UiRenderer::Create(GpuCache& cache, const std::filesystem::path& assetsFolder,
                                               std::string* error)
{
    auto program = GlProgram::Create(kUiVertex, kUiFragment, error);
    if (!program)
        return nullptr;
    auto text = TextRasterizer::Create(assetsFolder, error);
    if (!text)
        return nullptr;
    return std::unique_ptr<UiRenderer>(new UiRenderer(cache, std::move(program), std::move(text), assetsFolder));
}

UiRenderer::UiRenderer(GpuCache& cache, std::unique_ptr<GlProgram> program, std::unique_ptr<TextRasterizer> text,
                       std::filesystem::path assetsFolder)
    : m_cache(cache), m_program(std::move(program)), m_text(std::move(text)), m_assets(std::move(assetsFolder))
{
    m_loc.screen = m_program->Location("uScreen");
    m_loc.texture = m_program->Location("uTexture");
    m_loc.color = m_program->Location("uColor");
    m_loc.useTexture = m_program->Location("uUseTexture");
    m_loc.fillMethod = m_program->Location("uFillMethod");
    m_loc.fillAmount = m_program->Location("uFillAmount");
    m_loc.fillOrigin = m_program->Location("uFillOrigin");
    m_loc.fillClockwise = m_program->Location("uFillClockwise");
    // UI pictures are drawn once across their rectangle: clamped, so no edge bleeds in from the
    // opposite side, whatever wrap mode a texture shared with the 3D scene has.
    glGenSamplers(1, &m_sampler);
    // While bound to a texture unit, a sampler's settings replace those of the texture itself, so
    // shared textures need no change. The linear minifying filter reads level 0 only.
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Reserves room for four vertices without data; DrawQuad fills it anew for each quad.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(4 * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(attribute * 2 * sizeof(float)));  // NOLINT: GL offset
    }
    glBindVertexArray(0);
}

// The context must still be current, also for the members destroyed after this body: the text
// rasterizer deletes its textures then.
UiRenderer::~UiRenderer()
{
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteSamplers(1, &m_sampler);
}

// The map's shared pointer keeps the picture alive until UnregisterTexture is called with the
// returned id.
std::uint32_t UiRenderer::RegisterTexture(std::shared_ptr<Texture2D> texture)
{
    const std::uint32_t id = m_nextId++;
    m_registered[id] = std::move(texture);
    return id;
}

void UiRenderer::UnregisterTexture(std::uint32_t id)
{
    m_registered.erase(id);
}

// A non-zero id decides alone: if it is no longer registered the result is null, and the name is
// not tried. Names go through m_named, which remembers the last result and the frame it was looked
// up.
std::shared_ptr<Texture2D> UiRenderer::Resolve(const TextureRef& ref, int frame)
{
    if (ref.id != 0) {
        const auto it = m_registered.find(ref.id);
        return it != m_registered.end() ? it->second : nullptr;
    }
    if (ref.name.empty())
        return nullptr;
    NamedTexture& entry = m_named[ref.name];
    // Misses are remembered as well, so a missing file does not cost disk checks each frame. A
    // name looked up at frame 100 is looked up again from frame 160 on.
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
    // The extension is appended to the full name, not swapped in: "icon.v2" is tried as given,
    // then as "icon.v2.png", so a dot inside a name does no harm.
    for (const char* extension : {".png", ".jpg", ".jpeg"})
        candidates.push_back(std::filesystem::path(base.string() + extension));
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        // Load shares the picture of an unchanged file, so a recheck normally returns the same
        // object. A file that cannot be decoded lets the next candidate have its turn.
        if (auto texture = Texture2D::Load(candidate)) {
            entry.texture = std::move(texture);
            return entry.texture;
        }
    }
    // Only the first look warns; later rechecks of the same missing name stay silent.
    if (firstLook)
        Debug::LogWarning("UI texture \"" + ref.name + "\" not found; drawn as plain colour.");
    entry.texture = nullptr;
    return nullptr;
}

int UiRenderer::Draw(const World& world, int widthPixels, int heightPixels, int frame)
{
    m_drawCalls = 0;
    m_elements = 0;
    const Vector2 screen{static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
    glViewport(0, 0, widthPixels, heightPixels);
    glDisable(GL_DEPTH_TEST);
    // An element mirrored by a negative scale has its corners wound the other way and would vanish
    // with culling on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over an opaque 1.0 gives 0.5 + 1.0
    // * 0.5 = 1.0. With the colour factors it would drop to 0.75 and leave the target partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program->Use();
    m_program->Set(m_loc.screen, screen);
    m_program->Set(m_loc.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_sampler);
    glBindVertexArray(m_vertexArray);
    // The vertex array does not record this binding, and DrawQuad's buffer update writes to
    // whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);

    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
        const float scale = canvas->ScaleFactor(screen);
        for (const Canvas::Element& element : canvas->CollectVisibleElements(screen)) {
            const Affine2D& toCanvas = element.localToCanvas;
            const Rect& r = element.rect;
            // Element space to canvas units by the matrix, then to window pixels by the canvas
            // scale.
            const auto toPixels = [&](Vector2 local) { return toCanvas.Apply(local) * scale; };
            Quad rectQuad;
            rectQuad.corners = {toPixels({r.x, r.y}), toPixels({r.x + r.width, r.y}), toPixels({r.x, r.y + r.height}),
                                toPixels({r.x + r.width, r.y + r.height})};
            for (const Graphic* graphic : element.rectTransform->gameObject()->GetComponents<Graphic>()) {
                if (!graphic->isActiveAndEnabled())
                    continue;
                // One element may carry several graphics, so each starts from a fresh copy of the
                // rectangle.
                Quad quad = rectQuad;
                // Colours are clamped to 0..1 as the engine does; a channel above 1 would scale the
                // glyph and fill coverage in the shader.
                const Color c = graphic->drawColor();
                quad.color = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
                // Skipped before its texture is resolved, so an invisible graphic triggers no file
                // lookup.
                if (quad.color.a <= 0.0f)
                    continue;
                if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                    if (image->type == Image::Type::Filled) {
                        // The shader discards only what lies beyond the amount, so at 0 the
                        // starting edge could still show.
                        if (image->fillAmount() <= 0.0f)
                            continue;
                        quad.fillMethod = image->fillMethod == Image::FillMethod::Horizontal ? kFillHorizontal
                                          : image->fillMethod == Image::FillMethod::Vertical ? kFillVertical
                                                                                              : kFillRadial;
                        quad.fillAmount = image->fillAmount();
                        // For a radial fill, the origins 0, 1, 2 and 3 start at the bottom, right,
                        // top and left. Origin 2, clockwise, with amount 0.25 keeps the upper
                        // right quarter. Angles are taken in the 0..1 local square, so they
                        // stretch with a rectangle that is not square.
                        quad.fillOrigin = image->fillOrigin;
                        quad.fillClockwise = image->fillClockwise;
                    }
                    if (image->sprite)
                        quad.texture = m_cache.TextureFor(Resolve(image->sprite.texture, frame));
                } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
                    // A raw image without its picture draws nothing, as a missing download shows.
                    quad.texture = m_cache.TextureFor(Resolve(raw->texture, frame));
                    if (quad.texture == 0)
                        continue;
                    quad.uv = raw->uvRect;
                } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                    // The root of the determinant is the matrix's average scale, unaffected by
                    // rotation. Scaled 2 x 2 the determinant is 4 and the root 2; with a canvas
                    // scale of 1.5 that makes 3, so font size 20 is drawn at 60 pixels instead of
                    // being enlarged from 20.
                    const float elementScale = Mathf::Sqrt(Mathf::Abs(toCanvas.determinant())) * scale;
                    if (text->text.empty() || elementScale <= 0.0f)
                        continue;
                    const TextRasterizer::Rendered* rendered =
                        m_text->Render(text->text, Mathf::RoundToInt(static_cast<float>(text->fontSize) * elementScale),
                                       text->bold, text->font, Mathf::RoundToInt(r.width * elementScale),
                                       HorizontalOf(text->alignment), frame);
                    if (!rendered)
                        continue;
                    // Back from pixels to element units, so the text can be aligned within the
                    // rectangle: 60 pixels at scale 3 are 20 units.
                    const float w = static_cast<float>(rendered->width) / elementScale;
                    const float h = static_cast<float>(rendered->height) / elementScale;
                    const TextRasterizer::Align horizontal = HorizontalOf(text->alignment);
                    // Centred, a text 40 wide in a rectangle from 0 to 100 starts at 30; one 140
                    // wide starts at -20 and sticks out equally on both sides.
                    const float x = horizontal == TextRasterizer::Align::Left     ? r.x
                                    : horizontal == TextRasterizer::Align::Center ? r.x + (r.width - w) * 0.5f
                                                                                  : r.x + r.width - w;
                    const int vertical = VerticalOf(text->alignment);
                    // y grows upwards and marks the text's lower edge: with height 50 and a text
                    // 20 high, upper gives 30, middle 15 and lower 0.
                    const float y = vertical == 0 ? r.y + r.height - h : vertical == 1 ? r.y + (r.height - h) * 0.5f : r.y;
                    quad.corners = {toPixels({x, y}), toPixels({x + w, y}), toPixels({x, y + h}), toPixels({x + w, y + h})};
                    // Unrotated text lands on whole pixels, so its glyphs stay sharp.
                    if (toCanvas.b == 0.0f && toCanvas.c == 0.0f) {
                        // Rounding the corner and using the texture's own size maps one texel to
                        // one pixel; a corner at 100.4 would otherwise be blended between
                        // neighbouring pixels.
                        const Vector2 origin{Mathf::Round(quad.corners[0].x), Mathf::Round(quad.corners[0].y)};
                        const Vector2 size{static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
                        quad.corners = {origin, origin + Vector2{size.x, 0.0f}, origin + Vector2{0.0f, size.y}, origin + size};
                    }
                    quad.texture = rendered->texture;
                    quad.uv = {0.0f, 1.0f, 1.0f, -1.0f};  // the text's rows run from the top down
                } else {
                    continue;
                }
                DrawQuad(quad);
                ++m_elements;
            }
        }
    }
    // Runs after all texts are drawn and stamped with this frame. Run earlier, it could free
    // textures that are about to be shown again.
    m_text->Evict(frame);
    // A sampler left on unit 0 would override the wrap and filter modes of whatever is drawn there
    // next. Depth test and culling stay off, so later 3D drawing has to enable them itself.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return m_drawCalls;
}

// Relies on the program, sampler, vertex array and buffer that Draw has bound. Overwriting the
// same buffer for each quad works because GL behaves as if each draw had finished before the next
// update.
void UiRenderer::DrawQuad(const Quad& q)
{
    const float u0 = q.uv.x;
    const float v0 = q.uv.y;
    const float u1 = q.uv.x + q.uv.width;
    // A negative height flips the picture: the text's {0, 1, 1, -1} gives v0 = 1 and v1 = 0, so
    // the lower corners read the last uploaded row.
    const float v1 = q.uv.y + q.uv.height;
    // The third pair runs 0..1 whatever the texture coordinates are, so a fill cuts the rectangle
    // and not the picture's cut-out.
    const UiVertex vertices[4] = {
        {{q.corners[0].x, q.corners[0].y}, {u0, v0}, {0.0f, 0.0f}},
        {{q.corners[1].x, q.corners[1].y}, {u1, v0}, {1.0f, 0.0f}},
        {{q.corners[2].x, q.corners[2].y}, {u0, v1}, {0.0f, 1.0f}},
        {{q.corners[3].x, q.corners[3].y}, {u1, v1}, {1.0f, 1.0f}},
    };
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
    m_program->Set(m_loc.color, q.color);
    // Without a texture the shader skips sampling and outputs the plain colour.
    m_program->Set(m_loc.useTexture, q.texture != 0 ? 1 : 0);
    m_program->Set(m_loc.fillMethod, q.fillMethod);
    m_program->Set(m_loc.fillAmount, q.fillAmount);
    m_program->Set(m_loc.fillOrigin, q.fillOrigin);
    m_program->Set(m_loc.fillClockwise, q.fillClockwise ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++m_drawCalls;
}
