#pragma once
// Turns strings into textures with SDL_ttf and the DejaVu fonts: white glyphs with coverage in
// alpha, for the UI shader to tint (one byte a pixel, the coverage, read as white). Each distinct string, pixel size, style, font and wrap width
// is drawn once and kept while it is shown; textures unused for a while are freed. Render needs
// the window's GL context to be current; Measure and FitSize do not.
//
// Text in a script the DejaVu fonts lack takes the Noto font of that script instead (Devanagari:
// Noto Sans Devanagari), shaped by HarfBuzz with the script named, so conjuncts and vowel signs
// join. A text holding Devanagari is drawn in that font; words in it that the font has no glyphs
// for (a name in Latin letters) are drawn in runs of the text's own font on the same baseline.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>
#include <utility>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Surface;

class TextRasterizer {
public:
    enum class Align { Left, Center, Right };

    struct Rendered {
        unsigned int texture = 0;  // rows from the top down
        int width = 0;             // pixels
        int height = 0;            // pixels
        int lastUsedFrame = 0;
    };

    // Looks for fonts in `assetsFolder`/fonts first, then in the system's DejaVu folder. Null with
    // the reason in `error` when SDL_ttf cannot start or the default font is missing.
    static std::unique_ptr<TextRasterizer> Create(const std::filesystem::path& assetsFolder, std::string* error);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The texture of the text; lines longer than `wrapWidth` pixels wrap (0: only at line
    // breaks). Null for empty text or a text SDL_ttf refuses.
    const Rendered* Render(const std::string& text, int pixelSize, bool bold, const std::string& font, int wrapWidth,
                           Align align, int frame);
    struct Size {
        int width = 0;   // pixels
        int height = 0;  // pixels
    };
    // The size Render would give the text, without drawing it to the GPU; zero for empty text.
    Size Measure(const std::string& text, int pixelSize, bool bold, const std::string& font, int wrapWidth);
    // The largest pixel size, from `pixelSize` down to kMinFitFraction of it, at which the text
    // fits a box of `boxWidth` x `boxHeight` pixels: no line wider than the box, and wrapped
    // lines no taller than it (a single line may stand a little over a low box, as it always
    // has); a box without width fits anything. The smallest size tried when none fits.
    int FitSize(const std::string& text, int pixelSize, bool bold, const std::string& font, int boxWidth, int boxHeight);
    // True when the text at that size fits the box, by the rule above.
    bool Fits(const std::string& text, int pixelSize, bool bold, const std::string& font, int boxWidth, int boxHeight);

    // Whether every word of the text is as narrow as the box at this size, so wrapping never has
    // to cut one; Fits asks it, and FitSize shrinks a text until it holds.
    bool WordsFit(const std::string& text, int pixelSize, bool bold, const std::string& font, int boxWidth);

    // The rows of one line's drawn letters (alpha over half) in its surface of `height` rows:
    // from `top` down to `bottom` (exclusive); a surface a box centres, so the letters' middle
    // against the surface's tells how high the text sits in its box.
    struct Ink {
        int top = 0;
        int bottom = 0;
        int height = 0;
    };
    Ink MeasureInk(const std::string& text, int pixelSize, bool bold, const std::string& font);

    // Characters of the text that the font drawing it has no glyph for (they show as boxes).
    int MissingGlyphs(const std::string& text, bool bold, const std::string& font);

    // A long translation is drawn this much smaller at the least before it may overflow.
    static constexpr float kMinFitFraction = 0.6f;

    // Frees the textures of texts not shown in the last kKeepFrames frames, and the oldest of
    // those not shown this frame while together they hold more than kUnusedBudgetBytes (a
    // read-out that changes every frame would otherwise keep two seconds of its old numbers).
    void Evict(int frame);

    static constexpr int kKeepFrames = 120;
    static constexpr std::size_t kUnusedBudgetBytes = 512u << 10;  // one byte a pixel

    int textureCount() const { return static_cast<int>(m_texts.size()); }
    // The GL names of the texts rasterised since the last call.
    std::vector<unsigned int> TakeRenderedTextures() { return std::exchange(m_renderedTextures, {}); }

private:
    struct Font;
    using TextKey = std::tuple<std::string, int, bool, std::string, int, int>;
    using FontKey = std::tuple<std::string, bool>;  // font name, bold

    explicit TextRasterizer(std::filesystem::path assetsFolder);
    Font* FontFor(const std::string& font, int pixelSize, bool bold);
    // The font that draws `text`: `font` itself, or the Noto font of the text's script.
    Font* FontForText(const std::string& text, const std::string& font, int pixelSize, bool bold);
    std::filesystem::path FontFile(const std::string& font, bool bold) const;
    // The text drawn into a CPU surface, freed by the caller; null when empty.
    SDL_Surface* RenderSurface(const std::string& text, int pixelSize, bool bold, const std::string& font, int wrapWidth,
                        Align align);

    std::filesystem::path m_assets;
    std::map<FontKey, std::unique_ptr<Font>> m_fonts;
    std::map<TextKey, Rendered> m_texts;
    using FitKey = std::tuple<std::string, int, bool, std::string, int, int>;
    std::map<FitKey, int> m_fits;
    std::vector<unsigned int> m_renderedTextures;
};
