/*
 * Draws strings through SDL_ttf into OpenGL textures and keeps them in a map for reuse. Render
 * looks a text up by its full key; on a miss it takes an opened font from FontFor, which finds the
 * file through FontFile, then uploads the pixels and stores the entry. Render stamps the entry
 * with the frame number it is given, and Evict compares those stamps with its own, so both need
 * the same frame counter. Evict belongs after the frame's last Render, because an entry with an
 * older stamp may be freed.
 */
#include "platform/render/TextRasterizer.h"

#include "platform/core/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
// Glyphs this small or large are not worth drawing or would make huge textures.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

} // namespace

// Owns one SDL_ttf handle: dropping the map entry closes the font.
struct TextRasterizer::Font {
    TTF_Font* font = nullptr;
    ~Font()
    {
        if (font)
            TTF_CloseFont(font);
    }
};

std::unique_ptr<TextRasterizer> TextRasterizer::Create(const std::filesystem::path& assetsFolder, std::string* error)
{
    if (TTF_Init() != 0) {
        if (error)
            *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    // From here on the destructor pairs TTF_Quit with the TTF_Init above, also when the font check
    // below fails. The constructor is private, so make_unique cannot be used.
    auto rasterizer = std::unique_ptr<TextRasterizer>(new TextRasterizer(assetsFolder));
    if (!rasterizer->FontFor("", 16, false)) {
        if (error)
            *error = std::string("the default font ") + kDefaultFont + " is missing";
        return nullptr;
    }
    return rasterizer;
}

TextRasterizer::TextRasterizer(std::filesystem::path assetsFolder) : m_assets(std::move(assetsFolder)) {}

TextRasterizer::~TextRasterizer()
{
    for (auto& [key, rendered] : m_texts)
        glDeleteTextures(1, &rendered.texture);
    // Fonts must be closed before TTF_Quit; left to the member destructors, they would be closed
    // after it.
    m_fonts.clear();
    TTF_Quit();
}

std::filesystem::path TextRasterizer::FontFile(const std::string& font, bool bold) const
{
    const std::string base = font.empty() ? kDefaultFont : font;
    // An empty name with bold gives "DejaVuSans-Bold.ttf".
    const std::string file = base + (bold ? "-Bold" : "") + ".ttf";
    for (const std::filesystem::path& folder : {m_assets / "fonts", std::filesystem::path(kSystemFontFolder)}) {
        // With an error code, an unreadable folder counts as "not there" instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec))
            return folder / file;
    }
    return {};
}

// Falls back in steps: the bold file, the regular file of the same name, then the default font in
// the asked style. The recursion ends after one level because it passes an empty name. The font is
// owned by m_fonts.
TextRasterizer::Font* TextRasterizer::FontFor(const std::string& font, int pixelSize, bool bold)
{
    const FontKey key{font, pixelSize, bold};
    if (const auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second.get();
    std::filesystem::path file = FontFile(font, bold);
    if (file.empty() && bold)
        file = FontFile(font, false);
    if (file.empty() && !font.empty()) {
        static std::set<std::string> reported;
        if (reported.insert(font).second)
            Debug::LogWarning("Font \"" + font + "\" not found; using " + kDefaultFont + ".");
        return FontFor("", pixelSize, bold);
    }
    if (file.empty())
        return nullptr;
    auto entry = std::make_unique<Font>();
    entry->font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!entry->font) {
        Debug::LogError("Font " + file.string() + " could not be opened: " + TTF_GetError());
        return nullptr;
    }
    Font* raw = entry.get();
    m_fonts.emplace(key, std::move(entry));
    return raw;
}

const TextRasterizer::Rendered* TextRasterizer::Render(const std::string& text, int pixelSize, bool bold,
                                                       const std::string& font, int wrapWidth, Align align, int frame)
{
    if (text.empty())
        return nullptr;
    // Clamped before the key is built, so sizes 2 and 4 share one texture, and 600 is drawn at
    // 512.
    pixelSize = pixelSize < kMinPixelSize ? kMinPixelSize : (pixelSize > kMaxPixelSize ? kMaxPixelSize : pixelSize);
    wrapWidth = wrapWidth < 0 ? 0 : wrapWidth;
    const TextKey key{text, pixelSize, bold, font, wrapWidth, static_cast<int>(align)};
    if (const auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    Font* f = FontFor(font, pixelSize, bold);
    if (!f)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int lineWidth = 0;
    int lineHeight = 0;
    TTF_SizeUTF8(f->font, text.c_str(), &lineWidth, &lineHeight);
    // The text is measured as one line first: 250 pixels against a wrap width of 200 takes the
    // wrapped path, 180 does not.
    const bool multiLine = text.find('\n') != std::string::npos || (wrapWidth > 0 && lineWidth > wrapWidth);
    SDL_Surface* surface = nullptr;
    if (multiLine) {
        // The alignment is state of the shared font, so it is set before each wrapped drawing.
        TTF_SetFontWrappedAlign(f->font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                         : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                  : TTF_WRAPPED_ALIGN_RIGHT);
        surface = TTF_RenderUTF8_Blended_Wrapped(f->font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(f->font, text.c_str(), white);
    }
    if (!surface)
        return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what the upload
    // below declares.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
        return nullptr;
    Rendered rendered;
    rendered.width = rgba->w;
    rendered.height = rgba->h;
    rendered.lastUsedFrame = frame;
    glGenTextures(1, &rendered.texture);
    glBindTexture(GL_TEXTURE_2D, rendered.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, so GL gets the row length in pixels: pitch bytes / 4. It is
    // reset after the upload because the setting also applies to later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only level 0 exists; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    // Map nodes do not move, so the pointer stays valid until Evict erases the entry.
    return &m_texts.emplace(key, rendered).first->second;
}

void TextRasterizer::Evict(int frame)
{
    std::vector<std::map<TextKey, Rendered>::iterator> unused;
    std::size_t unusedBytes = 0;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // At frame 300 a text last used at 179 goes (121 > 120), while one from 180 stays.
        if (frame - it->second.lastUsedFrame > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_texts.erase(it);
            continue;
        }
        if (it->second.lastUsedFrame != frame) {
            unused.push_back(it);
            unusedBytes += static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        }
        ++it;
    }
    if (unusedBytes <= kUnusedBudgetBytes)
        return;
    // Oldest first. Erasing from a map leaves the other iterators valid, so the collected list can
    // be walked while entries disappear.
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsedFrame < b->second.lastUsedFrame; });
    for (const auto& it : unused) {
        if (unusedBytes <= kUnusedBudgetBytes)
            break;
        unusedBytes -= static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        glDeleteTextures(1, &it->second.texture);
        m_texts.erase(it);
    }
}
