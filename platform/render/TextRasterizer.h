#pragma once
// Turns strings into textures with SDL_ttf and the DejaVu fonts: white glyphs with coverage in
// alpha, for the UI shader to tint. Each distinct string, pixel size, style, font and wrap width
// is drawn once and kept while it is shown; textures unused for a while are freed. Needs the
// window's GL context to be current.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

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
    // Frees the textures of texts not shown in the last kKeepFrames frames, and the oldest of
    // those not shown this frame while together they hold more than kUnusedBudgetBytes (a
    // read-out that changes every frame would otherwise keep two seconds of its old numbers).
    void Evict(int frame);

    static constexpr int kKeepFrames = 120;
    static constexpr std::size_t kUnusedBudgetBytes = 2u << 20;

    int textureCount() const { return static_cast<int>(m_texts.size()); }

private:
    struct Font;
    using TextKey = std::tuple<std::string, int, bool, std::string, int, int>;
    using FontKey = std::tuple<std::string, int, bool>;

    explicit TextRasterizer(std::filesystem::path assetsFolder);
    Font* FontFor(const std::string& font, int pixelSize, bool bold);
    std::filesystem::path FontFile(const std::string& font, bool bold) const;

    std::filesystem::path m_assets;
    std::map<FontKey, std::unique_ptr<Font>> m_fonts;
    std::map<TextKey, Rendered> m_texts;
};
