/*
 * Turns strings into GL textures with SDL_ttf, and measures them and shrinks them to fit boxes.
 * Render, Measure and MeasureInk all draw through RenderSurface, which picks a font by the text's
 * script and draws text that needs two fonts in runs. One open face serves all sizes, so a Font
 * from FontFor has the requested size only until the next call for the same face. Textures and fit
 * results are cached by their inputs, and Evict drops textures by age and by a byte budget.
 * Render, Evict and the destructor need the GL context.
 */
#include "platform/window/TextRasterizer.h"

#include "platform/core/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
// Searched in this order, after the assets folder, for each file name tried.
constexpr const char* kSystemFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto"};
// Scripts the default font has no glyphs for: their code point range, their Noto font and the
// ISO 15924 name HarfBuzz shapes them by.
struct ScriptFont {
    // Both ends of the range are included.
    char32_t first;
    char32_t last;
    const char* font;
    const char* script;
    char32_t reference;  // a letter whose top is the script's line top (Devanagari: the headline)
};
// ScriptOf takes the first row whose range matches, and FontFor compares font names with these
// rows to set up shaping.
constexpr ScriptFont kScriptFonts[] = {
    {0x0900, 0x097F, "NotoSansDevanagari", "Deva", 0x0915},
};

// Fit results kept at most, before the cache starts again (texts that change every frame).
constexpr std::size_t kMaxFits = 4096;

// Glyphs this small or large are not worth drawing or would make huge textures.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

// The code point at text[i] (UTF-8) and the bytes it takes.
char32_t Decode(const std::string& text, std::size_t i, int* length)
{
    const auto c = static_cast<unsigned char>(text[i]);
    *length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E0
    // A4 95 gives 0, then 0x24, then 0x24 << 6 | 0x15 = 0x915.
    char32_t code = *length == 1 ? c : c & (0x3Fu >> (*length - 1));
    // A sequence cut off by the end of the text stops here, yet `length` stays the full length, so
    // the callers' index passes the end and their loops finish.
    for (int k = 1; k < *length && i + static_cast<std::size_t>(k) < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    return code;
}

// The first script of kScriptFonts that the text uses, or null.
const ScriptFont* ScriptOf(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        int length = 1;
        const char32_t code = Decode(text, i, &length);
        for (const ScriptFont& script : kScriptFonts)
            if (code >= script.first && code <= script.last)
                return &script;
        i += static_cast<std::size_t>(length);
    }
    return nullptr;
}

// True for ASCII other than letters. Setting bit 0x20 folds capitals onto small letters, so 'A'
// (0x41) is tested as 'a' (0x61).
bool IsNeutral(char32_t code) { return code < 0x80 && !((code | 0x20) >= 'a' && (code | 0x20) <= 'z'); }

// A stretch of text drawn in one font.
struct Run {
    // Borrowed from the rasterizer's open faces; a run does not close it.
    TTF_Font* font;
    std::string text;
};

// Splits a line into runs: what the script's font has glyphs for in it, the rest in the base
// font; spaces, digits and punctuation stay with the run they are in.
std::vector<Run> RunsOf(const std::string& line, TTF_Font* script, TTF_Font* base)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < line.size();) {
        int length = 1;
        const char32_t code = Decode(line, i, &length);
        TTF_Font* font = script;
        // The current run's font keeps a neutral character if it has the glyph; otherwise the
        // script's font comes first and the base font takes what is left, even a glyph neither
        // has. If the script font has spaces and digits but no Latin letters, a Devanagari word
        // followed by " 5 Bob 7" gives two runs: the word with " 5 ", then "Bob 7".
        if (!runs.empty() && IsNeutral(code) && TTF_GlyphIsProvided32(runs.back().font, code))
            font = runs.back().font;
        else if (!TTF_GlyphIsProvided32(script, code))
            font = base;
        // A run ends only where the font changes, so letters that shape together stay in one
        // string.
        if (runs.empty() || runs.back().font != font)
            runs.push_back({font, {}});
        runs.back().text.append(line, i, static_cast<std::size_t>(length));
        i += static_cast<std::size_t>(length);
    }
    return runs;
}

// Adds up the runs as RenderMixedLine lays them out, so wrapping and word checks agree with what
// is drawn.
int LineWidth(const std::string& line, TTF_Font* script, TTF_Font* base)
{
    int width = 0;
    for (const Run& run : RunsOf(line, script, base)) {
        int w = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &w, nullptr);
        width += w;
    }
    return width;
}

// One line of runs side by side on a shared baseline.
SDL_Surface* RenderMixedLine(const std::string& line, TTF_Font* script, TTF_Font* base, int height, int ascent)
{
    std::vector<SDL_Surface*> parts;
    int width = 0;
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<Run> runs = RunsOf(line, script, base);
    for (const Run& run : runs) {
        SDL_Surface* part = run.text.empty() ? nullptr : TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
        // Null parts are kept too, so that parts[r] and runs[r] belong together below.
        parts.push_back(part);
        width += part ? part->w : 0;
    }
    // An empty line, as between two line breaks, still gets a surface, one pixel wide.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out)
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (std::size_t r = 0; r < parts.size(); ++r) {
        SDL_Surface* part = parts[r];
        if (!part)
            continue;
        if (out) {
            // Copies the part's pixels with their alpha instead of blending them into the
            // background.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            // Lowers the font with the smaller ascent until the baselines meet: with a shared
            // ascent of 20, a font of ascent 15 starts at y = 5.
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[r].font), part->w, part->h};
            SDL_BlitSurface(part, nullptr, out, &at);
        }
        x += part->w;
        // Parts are freed even when `out` could not be made.
        SDL_FreeSurface(part);
    }
    return out;
}

// A text in two fonts, wrapped at spaces to `wrapWidth` (0: only at line breaks), its lines
// aligned as asked.
SDL_Surface* RenderMixed(const std::string& text, TTF_Font* script, TTF_Font* base, int wrapWidth, int align)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The `<=` gives a text that ends in a line break its last, empty line: "a\n" becomes "a" and
    // "".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t w = 0;
        while (w <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', w), paragraph.size());
            const std::string word = paragraph.substr(w, space - w);
            // Two spaces in a row yield an empty word, so the spacing inside a line is kept.
            const std::string longer = line.empty() ? word : line + " " + word;
            // Lines are filled greedily. A word wider than the wrap width goes on a line of its
            // own and is not split, and the check for an empty line keeps a blank line from being
            // pushed before it.
            if (wrapWidth > 0 && !line.empty() && LineWidth(longer, script, base) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            w = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    const int ascent = std::max(TTF_FontAscent(script), TTF_FontAscent(base));
    // SDL_ttf gives descents as negative numbers: ascents 20 and 18 with descents -5 and -8 make
    // 20 + 8 = 28, room for both fonts on one baseline.
    const int height = ascent - std::min(TTF_FontDescent(script), TTF_FontDescent(base));
    // At least the full height, so that neighbouring lines do not overlap.
    const int skip = std::max({TTF_FontLineSkip(script), TTF_FontLineSkip(base), height});
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        rendered.push_back(RenderMixedLine(line, script, base, height, ascent));
        if (rendered.back())
            width = std::max(width, rendered.back()->w);
    }
    // The last line needs only its height, not a whole skip: 3 lines with skip 30 and height 28
    // take 88.
    const int total = skip * (static_cast<int>(lines.size()) - 1) + height;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, total, 32, SDL_PIXELFORMAT_RGBA32);
    if (out)
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i];
        if (!line)
            continue;
        if (out) {
            // 0 is left, 1 centre and 2 right, as RenderSurface translates them from Align.
            const int x = align == 0 ? 0 : align == 1 ? (width - line->w) / 2 : width - line->w;
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, static_cast<int>(i) * skip, line->w, line->h};
            SDL_BlitSurface(line, nullptr, out, &at);
        }
        SDL_FreeSurface(line);
    }
    return out;
}

// A single line of a script's text moved up or down in its surface so that the band from the
// script's own line top (its reference letter's top) to its baseline sits in the middle, as the
// capitals of Latin text do: a font's ascent and descent alone put Devanagari high, its
// descent leaves room for the vowel signs below the line. Moves by at most half the descent,
// so nothing below the baseline is cut.
SDL_Surface* CentreOnScriptBand(SDL_Surface* line, TTF_Font* font, char32_t reference)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Takes over `line`: the result is either the same surface, or a moved copy with the old one
    // freed. Null passes through, and a font without the reference letter leaves the line as it
    // was.
    if (!line || TTF_GlyphMetrics32(font, reference, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY <= 0)
        return line;
    const int ascent = TTF_FontAscent(font);
    const int descent = -TTF_FontDescent(font);
    // Measured from the top of the surface, where the baseline lies at `ascent`. With ascent 30,
    // descent 14, letter top 20 and a height of 44 the band's centre is at 20 and the surface's at
    // 22, so the text moves down by 2, within the limit of 7.
    const float bandCentre = static_cast<float>(ascent) - static_cast<float>(maxY) * 0.5f;
    int shift = static_cast<int>(std::lround(static_cast<float>(line->h) * 0.5f - bandCentre));
    shift = std::clamp(shift, -descent / 2, descent / 2);
    if (shift == 0)
        return line;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, line->w, line->h, 32, SDL_PIXELFORMAT_RGBA32);
    // Without a second surface the line is still usable, only not centred.
    if (!out)
        return line;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_Rect at{0, shift, line->w, line->h};
    SDL_BlitSurface(line, nullptr, out, &at);
    SDL_FreeSurface(line);
    return out;
}

// True when some letter of the text is missing from the script's font but drawn by the base font.
bool NeedsBaseFont(const std::string& text, TTF_Font* script, TTF_Font* base)
{
    for (std::size_t i = 0; i < text.size();) {
        int length = 1;
        const char32_t code = Decode(text, i, &length);
        // A character that neither font has does not count, since switching fonts would not help
        // it. Control characters such as line breaks are passed over.
        if (code >= 0x20 && !TTF_GlyphIsProvided32(script, code) && TTF_GlyphIsProvided32(base, code))
            return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

} // namespace

// One open face per font file and weight, set to the size asked for before each use: a face
// opened per size would keep its own copy of the font's tables and glyph cache.
struct TextRasterizer::Font {
    TTF_Font* font = nullptr;
    // The size the face is set to now, which lets FontFor skip setting it again.
    int pixelSize = 0;
    ~Font()
    {
        // Null when the face could not be opened and FontFor discards the entry.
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
    // From here the destructor balances TTF_Init, also when the default font turns out to be
    // missing.
    auto rasterizer = std::unique_ptr<TextRasterizer>(new TextRasterizer(assetsFolder));
    // Loads the default font as a check, since FontFor falls back to it. The size is of no
    // account, as each later call sets its own.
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
    // Faces must be closed before TTF_Quit shuts down the library they belong to.
    m_fonts.clear();
    TTF_Quit();
}

// Returns an empty path when nothing is found. All folders are tried for one spelling before the
// next, so a plainly named file in a system folder wins over a "-Regular" one in the assets.
std::filesystem::path TextRasterizer::FontFile(const std::string& font, bool bold) const
{
    const std::string base = font.empty() ? kDefaultFont : font;
    // DejaVu names its regular face plainly, Noto with "-Regular".
    const std::string files[] = {base + (bold ? "-Bold" : "") + ".ttf", base + (bold ? "-Bold" : "-Regular") + ".ttf"};
    // With an error code, a folder that cannot be read counts as not found instead of throwing.
    std::error_code ec;
    for (const std::string& file : files) {
        if (std::filesystem::is_regular_file(m_assets / "fonts" / file, ec))
            return m_assets / "fonts" / file;
        for (const char* folder : kSystemFontFolders)
            if (std::filesystem::is_regular_file(std::filesystem::path(folder) / file, ec))
                return std::filesystem::path(folder) / file;
    }
    return {};
}

// Falls back step by step: the open face, the file in the weight asked for, the regular weight,
// then the default font; null when even that is missing or a file does not open. The map owns the
// result, which stays at its address while its size follows the latest call.
TextRasterizer::Font* TextRasterizer::FontFor(const std::string& font, int pixelSize, bool bold)
{
    const FontKey key{font, bold};
    if (const auto it = m_fonts.find(key); it != m_fonts.end()) {
        Font* found = it->second.get();
        // If setting the size fails, the old one stays recorded, so the next call tries again.
        if (found->pixelSize != pixelSize && TTF_SetFontSize(found->font, pixelSize) == 0)
            found->pixelSize = pixelSize;
        return found;
    }
    std::filesystem::path file = FontFile(font, bold);
    // The regular face is then stored under the bold key, so later calls find it without
    // searching.
    if (file.empty() && bold)
        file = FontFile(font, false);
    // The empty name cannot enter this branch, so the call below goes only one level deep. The
    // static set limits the warning to one per font name.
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
    entry->pixelSize = pixelSize;
    // Gives HarfBuzz the script and direction, so that signs and joined letters are shaped
    // properly; other faces keep SDL_ttf's defaults.
    for (const ScriptFont& script : kScriptFonts)
        if (font == script.font) {
            TTF_SetFontScriptName(entry->font, script.script);
            TTF_SetFontDirection(entry->font, TTF_DIRECTION_LTR);
        }
    Font* raw = entry.get();
    m_fonts.emplace(key, std::move(entry));
    return raw;
}

// The script of the text outranks the font asked for: a single Devanagari letter selects the
// script's font for the whole text, and RenderSurface then draws missing Latin letters in the base
// font.
TextRasterizer::Font* TextRasterizer::FontForText(const std::string& text, const std::string& font, int pixelSize,
                                                  bool bold)
{
    if (const ScriptFont* script = ScriptOf(text)) {
        static std::set<std::string> reported;
        // Looked up first because FontFor would fall back to the default font by itself, and the
        // caller's own font should be used in that case.
        if (!FontFile(script->font, false).empty())
            return FontFor(script->font, pixelSize, bold);
        if (reported.insert(script->font).second)
            Debug::LogWarning(std::string("Font \"") + script->font + "\" not found; its script draws as empty boxes.");
    }
    return FontFor(font, pixelSize, bold);
}

// The caller owns the returned surface; null means an empty text, no font or a failed drawing.
// `wrapWidth` must not be negative, since it ends up unsigned; 0 breaks only at line breaks.
SDL_Surface* TextRasterizer::RenderSurface(const std::string& text, int pixelSize, bool bold, const std::string& font,
                                    int wrapWidth, Align align)
{
    if (text.empty())
        return nullptr;
    Font* f = FontForText(text, font, pixelSize, bold);
    if (!f)
        return nullptr;
    const ScriptFont* script = ScriptOf(text);
    // True when the script's own font was really picked. After a fallback both calls return the
    // same entry, and the reference letter would say nothing about that font.
    const bool scriptFont = script && f != FontFor(font, pixelSize, bold);
    // A script's text with words its font cannot draw (a name in Latin letters) is drawn in runs.
    if (Font* base = FontFor(font, pixelSize, bold); base && base != f && NeedsBaseFont(text, f->font, base->font)) {
        SDL_Surface* mixed =
            RenderMixed(text, f->font, base->font, wrapWidth, align == Align::Left ? 0 : align == Align::Center ? 1 : 2);
        const bool oneLine = text.find('\n') == std::string::npos && (wrapWidth <= 0 || !mixed || mixed->w <= wrapWidth);
        return scriptFont && oneLine ? CentreOnScriptBand(mixed, f->font, script->reference) : mixed;
    }
    const SDL_Color white{255, 255, 255, 255};
    int lineWidth = 0;
    int lineHeight = 0;
    TTF_SizeUTF8(f->font, text.c_str(), &lineWidth, &lineHeight);
    // Without a line break or an overlong line the plain call is enough, and only this path
    // centres the script's band.
    const bool multiLine = text.find('\n') != std::string::npos || (wrapWidth > 0 && lineWidth > wrapWidth);
    if (!multiLine) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(f->font, text.c_str(), white);
        return scriptFont ? CentreOnScriptBand(line, f->font, script->reference) : line;
    }
    // The alignment is kept in the face, which other texts share, so it is set before each wrapped
    // drawing.
    TTF_SetFontWrappedAlign(f->font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                     : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                              : TTF_WRAPPED_ALIGN_RIGHT);
    return TTF_RenderUTF8_Blended_Wrapped(f->font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
}

// Draws the text and throws the picture away, so the size includes wrapping, shaping and mixed
// fonts just as Render would give them. Alignment does not change the size. An empty text or a
// failed drawing gives an empty Size.
TextRasterizer::Size TextRasterizer::Measure(const std::string& text, int pixelSize, bool bold, const std::string& font,
                                             int wrapWidth)
{
    pixelSize = pixelSize < kMinPixelSize ? kMinPixelSize : (pixelSize > kMaxPixelSize ? kMaxPixelSize : pixelSize);
    SDL_Surface* surface = RenderSurface(text, pixelSize, bold, font, wrapWidth < 0 ? 0 : wrapWidth, Align::Left);
    if (!surface)
        return {};
    const Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// Counts the characters that neither the chosen font nor the base font can draw, each occurrence
// on its own. Which glyphs a face has does not depend on the size, so 16 is only a value to open
// it with.
int TextRasterizer::MissingGlyphs(const std::string& text, bool bold, const std::string& font)
{
    Font* f = FontForText(text, font, 16, bold);
    Font* base = FontFor(font, 16, bold);
    if (!f)
        return 0;
    int missing = 0;
    for (std::size_t i = 0; i < text.size();) {
        int length = 1;
        const char32_t code = Decode(text, i, &length);
        // Joiners that shaping consumes need no glyph of their own.
        if (code >= 0x20 && code != 0x200C && code != 0x200D && !TTF_GlyphIsProvided32(f->font, code) &&
            !(base && TTF_GlyphIsProvided32(base->font, code)))
            ++missing;
        i += static_cast<std::size_t>(length);
    }
    return missing;
}

// Tests go from cheap to costly, as FitSize calls this once per size: the width of one line, then
// the single words, and only then a full drawing by Measure.
bool TextRasterizer::Fits(const std::string& text, int pixelSize, bool bold, const std::string& font, int boxWidth,
                          int boxHeight)
{
    // A text without a box of its own has nothing to fit in.
    if (text.empty() || boxWidth <= 0)
        return true;
    Font* f = FontForText(text, font, pixelSize, bold);
    // One line that is narrow enough fits without being drawn.
    int lineWidth = 0;
    if (f && text.find('\n') == std::string::npos && TTF_SizeUTF8(f->font, text.c_str(), &lineWidth, nullptr) == 0 &&
        lineWidth <= boxWidth)
        return true;
    // Lines break between words only: a word wider than the box would be cut inside.
    if (!WordsFit(text, pixelSize, bold, font, boxWidth))
        return false;
    const Size size = Measure(text, pixelSize, bold, font, boxWidth);
    if (size.width > boxWidth + 1)
        return false;
    const int lineHeight = f ? TTF_FontLineSkip(f->font) : size.height;
    // A result of one line passes even in a lower box; several lines must stay within the box
    // height plus one pixel. With a line skip of 20 and a box height of 30, a height of 20 passes
    // and 40 does not.
    return size.height <= lineHeight || size.height <= boxHeight + 1;
}

// Checks each word alone against the box width. Without fonts it answers true, as there is nothing
// to measure.
bool TextRasterizer::WordsFit(const std::string& text, int pixelSize, bool bold, const std::string& font, int boxWidth)
{
    if (text.empty() || boxWidth <= 0)
        return true;
    Font* f = FontForText(text, font, pixelSize, bold);
    Font* base = FontFor(font, pixelSize, bold);
    if (!f || !base)
        return true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) {
            const std::string word = text.substr(start, end - start);
            // One font measures the word directly; with two, it is split into runs and their
            // widths added up.
            const int width = f == base ? [&] {
                int w = 0;
                TTF_SizeUTF8(f->font, word.c_str(), &w, nullptr);
                return w;
            }()
                                        : LineWidth(word, f->font, base->font);
            // Allows the same extra pixel as Fits.
            if (width > boxWidth + 1)
                return false;
        }
        start = end + 1;
    }
    return true;
}

// Tries the asked size, then one pixel less each time, and returns the first that fits. The
// smallest size is returned without a test, so the text may still overflow there. Were
// kMinFitFraction 0.5, a size of 40 would stop at 20. A size already at or below the smallest
// comes back unchanged.
int TextRasterizer::FitSize(const std::string& text, int pixelSize, bool bold, const std::string& font, int boxWidth,
                            int boxHeight)
{
    const FitKey key{text, pixelSize, bold, font, boxWidth, boxHeight};
    if (const auto it = m_fits.find(key); it != m_fits.end())
        return it->second;
    const int smallest = std::max(kMinPixelSize, static_cast<int>(static_cast<float>(pixelSize) * kMinFitFraction));
    int size = pixelSize;
    while (size > smallest && !Fits(text, size, bold, font, boxWidth, boxHeight))
        --size;
    // Emptying the whole cache loses nothing but time, since each result can be worked out again.
    if (m_fits.size() >= kMaxFits)
        m_fits.clear();
    m_fits.emplace(key, size);
    return size;
}

// Returns a cached texture or makes one, and stamps it with `frame`, which Evict goes by. The
// pointer leads into the map and holds until Evict drops that entry; other insertions do not move
// it. Null means there is nothing to draw.
const TextRasterizer::Rendered* TextRasterizer::Render(const std::string& text, int pixelSize, bool bold,
                                                       const std::string& font, int wrapWidth, Align align, int frame)
{
    if (text.empty())
        return nullptr;
    pixelSize = pixelSize < kMinPixelSize ? kMinPixelSize : (pixelSize > kMaxPixelSize ? kMaxPixelSize : pixelSize);
    wrapWidth = wrapWidth < 0 ? 0 : wrapWidth;
    // Built after the clamping, so sizes 600 and 512 share one texture, as do wrap widths -1 and
    // 0.
    const TextKey key{text, pixelSize, bold, font, wrapWidth, static_cast<int>(align)};
    if (const auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    SDL_Surface* surface = RenderSurface(text, pixelSize, bold, font, wrapWidth, align);
    if (!surface)
        return nullptr;
    // RGBA32 fixes the byte order as R, G, B, A on every machine, so the alpha is at byte 3 of
    // each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
        return nullptr;
    Rendered rendered;
    rendered.width = rgba->w;
    rendered.height = rgba->h;
    rendered.lastUsedFrame = frame;
    // The glyphs are white: only the coverage is kept, a quarter of the bytes, and the texture
    // reads as white with that alpha.
    std::vector<unsigned char> coverage(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Source rows are `pitch` bytes apart, which may be more than 4 * w; the rows of
        // `coverage` follow each other without gaps.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        unsigned char* out = coverage.data() + static_cast<std::ptrdiff_t>(y) * rgba->w;
        for (int x = 0; x < rgba->w; ++x)
            out[x] = row[x * 4 + 3];
    }
    glGenTextures(1, &rendered.texture);
    m_renderedTextures.push_back(rendered.texture);
    glBindTexture(GL_TEXTURE_2D, rendered.texture);
    // Rows are one byte per pixel with no padding. Under GL's default alignment of 4, a row 5
    // pixels wide would be read as 8 bytes and the picture would shear. The default is put back
    // after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, rgba->w, rgba->h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    // The texture has no mipmaps, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at an edge from mixing in the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &m_texts.emplace(key, rendered).first->second;
}

TextRasterizer::Ink TextRasterizer::MeasureInk(const std::string& text, int pixelSize, bool bold, const std::string& font)
{
    Ink ink;
    SDL_Surface* surface = RenderSurface(text, pixelSize, bold, font, 0, Align::Center);
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(surface);
    if (!rgba)
        return ink;
    ink.height = rgba->h;
    // Starts from reversed ends so that the first inked row sets both. A text without ink keeps
    // top = height and bottom = 0.
    ink.top = rgba->h;
    ink.bottom = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        // Only pixels more than about half covered count, so faint smoothed edges do not widen the
        // band. `bottom` is one past the last row: ink in rows 5 to 17 gives top 5 and bottom 18.
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] > 128) {
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
                break;
            }
    }
    SDL_FreeSurface(rgba);
    return ink;
}

// The first pass drops texts unused for too long; the second drops the longest unused of the rest
// until they fit the budget. Texts drawn in `frame` do not count towards the budget, so call this
// after the frame's Render calls and with the same counter. Pointers from Render to dropped texts
// become invalid.
void TextRasterizer::Evict(int frame)
{
    // Erasing from a std::map leaves iterators to other entries valid, so this list survives both
    // passes.
    std::vector<std::map<TextKey, Rendered>::iterator> unused;
    std::size_t unusedBytes = 0;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // The limit itself is still kept: were kKeepFrames 100, a text last used in frame 20 would
        // stay at frame 120 and go at 121.
        if (frame - it->second.lastUsedFrame > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_texts.erase(it);
            continue;
        }
        if (it->second.lastUsedFrame != frame) {
            unused.push_back(it);
            // Width times height is the size in bytes, as the textures hold one byte per pixel.
            unusedBytes += static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height);
        }
        ++it;
    }
    if (unusedBytes <= kUnusedBudgetBytes)
        return;
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsedFrame < b->second.lastUsedFrame; });
    for (const auto& it : unused) {
        if (unusedBytes <= kUnusedBudgetBytes)
            break;
        // Size and texture name are read before the erase, which destroys the entry they are in.
        unusedBytes -= static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height);
        glDeleteTextures(1, &it->second.texture);
        m_texts.erase(it);
    }
}
