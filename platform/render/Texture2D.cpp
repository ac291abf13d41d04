/*
 * Pictures are held in CPU memory as RGBA bytes, bottom row first, and converted from and to
 * encoded files with the stb libraries. Load asks a cache shared by the whole process, and on a
 * miss reads the file, decodes it through LoadImage and leaves a weak reference behind. LoadImage
 * and LoadRawTextureData replace the pixels and raise m_version, while SetPixel writes without
 * touching it. Since files run from the top down, rows are flipped on decoding and again on
 * encoding.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Debug.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>

namespace {

// Starts at 1, so 0 is not handed out. Relaxed order is enough, because the numbers only have to
// differ between threads.
std::uint64_t NextTextureId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Clamps before narrowing: 1.2 would otherwise become 306, which wraps to 50 in a byte, where it
// should saturate at 255.
std::uint8_t ToByte(float v)
{
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

// Decoded files by path, kept while something still uses them. An entry only serves a load while
// the file keeps the size and modification time it had when decoded (downloads overwrite files).
struct CacheEntry {
    // Weak, so the cache does not keep a texture alive. Once its last user is gone the entry stays
    // but serves nothing, until a new load of the path replaces it.
    std::weak_ptr<Texture2D> texture;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
};

// Guards the map below. Load holds it for the lookup and for the store but not while decoding, so
// a slow picture does not block other threads.
std::mutex g_cacheMutex;
std::map<std::filesystem::path, CacheEntry>& Cache()
{
    static std::map<std::filesystem::path, CacheEntry> cache;
    return cache;
}

} // namespace

// Sizes below 1 become 1, so there is always at least one pixel; all start as transparent black.
Texture2D::Texture2D(int width, int height)
    : m_id(NextTextureId()), m_width(width > 0 ? width : 1), m_height(height > 0 ? height : 1),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0)
{
}

Color Texture2D::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color::clear();
    // Four bytes a pixel, row by row: in a texture 4 wide, x 1 and y 2 give (2 * 4 + 1) * 4 = 36.
    // The casts come before the products so that large textures do not overflow int.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return Color::FromBytes(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    // Writing outside the picture is ignored, just as reading there gives the clear colour.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    m_pixels[i] = ToByte(color.r);
    m_pixels[i + 1] = ToByte(color.g);
    m_pixels[i + 2] = ToByte(color.b);
    m_pixels[i + 3] = ToByte(color.a);
}

// The data must have exactly width * height * 4 bytes in the texture's own row order. On a refusal
// the pixels and the version stay as they were.
bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> rgba)
{
    if (rgba.size() != m_pixels.size())
        return false;
    std::copy(rgba.begin(), rgba.end(), m_pixels.begin());
    ++m_version;
    return true;
}

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const std::uint8_t> bytes)
{
    // The length is tested first, since the comparison reads all eight signature bytes.
    return bytes.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

bool IsJpeg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Every chunk of a PNG fits in the bytes there are. The decoder reserves a chunk's stated length
// before it reads the chunk, so one forged length would cost gigabytes for a file of a few
// hundred bytes; such a file is refused instead.
bool PngChunksFit(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum, in bytes
    std::size_t at = sizeof kPngSignature;
    // The caller has checked the signature and each step stays within the bytes, so at never
    // exceeds the size and the unsigned subtraction cannot wrap.
    while (bytes.size() - at >= kChunkFrame) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
        // Compares with what is left instead of adding to the length: in a file of 100 bytes the
        // first chunk, at 8, may hold at most 100 - 8 - 12 = 80.
        if (length > bytes.size() - at - kChunkFrame)
            return false;
        // The type follows the four length bytes. IEND closes the picture, so whatever comes after
        // it is not examined.
        const bool end = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND");
        at += kChunkFrame + length;
        if (end)
            break;
    }
    // Also reached when fewer than 12 bytes remain without an IEND; such a file is left for the
    // decoder to judge.
    return true;
}

} // namespace

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes)
{
    // The decoder takes the length as an int, so anything larger is refused before the cast. All
    // failures in this method leave the old picture in place.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    if (IsPng(bytes) && !PngChunksFit(bytes))
        return false;
    int w = 0;
    int h = 0;
    int channels = 0;
    // Files store the top row first; textures keep the bottom row first.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds; channels only reports the file's own
    // count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!decoded)
        return false;
    // The texture takes on the picture's size, whatever size it was created with.
    m_width = w;
    m_height = h;
    m_pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(decoded);
    ++m_version;
    return true;
}

std::optional<Texture2D::PictureSize> Texture2D::ReadPictureSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    int w = 0;
    int h = 0;
    int channels = 0;
    // The decoder knows other formats too; only PNG and JPEG count as pictures here.
    if (!IsPng(bytes) && !IsJpeg(bytes))
        return std::nullopt;
    // Reads the size from the header without decoding pixels, which makes it cheap but says
    // nothing about whether the rest of the file is intact.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) == 0 || w <= 0 || h <= 0)
        return std::nullopt;
    return PictureSize{w, h};
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    // In a picture 3 rows high, row 0 goes to row 2 and row 2 to row 0.
    std::vector<std::uint8_t> topDown(m_pixels.size());
    for (int y = 0; y < m_height; ++y)
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride), stride,
                    topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_height - 1 - y) * stride));
    std::vector<std::uint8_t> bytes;
    // The writer may deliver the file in several pieces, so each is added at the end. The lambda
    // captures nothing because stb takes a plain function pointer; the vector travels as the
    // context.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &bytes, m_width, m_height, 4, topDown.data(), static_cast<int>(stride)) == 0)
        return {};
    return bytes;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path)
{
    std::error_code ec;
    // The time and size are taken before the contents are read. If the file is overwritten in
    // between, the entry carries the old values and the next load decodes it again.
    const auto modified = std::filesystem::last_write_time(path, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(path, ec);
    if (ec) {
        Debug::LogError("Texture not found: " + path.string());
        return nullptr;
    }
    {
        // Locking the weak reference yields an owning pointer or null in one step, so a texture
        // found here cannot vanish before it is returned.
        const std::lock_guard lock(g_cacheMutex);
        const auto it = Cache().find(path);
        if (it != Cache().end() && it->second.modified == modified && it->second.size == size)
            if (auto cached = it->second.texture.lock())
                return cached;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Catches a file that did not open. An empty one passes and is refused by LoadImage instead.
    if (!in.good() && !in.eof()) {
        Debug::LogError("Texture could not be read: " + path.string());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(bytes)) {
        Debug::LogError("Texture could not be decoded: " + path.string());
        return nullptr;
    }
    texture->name = path.stem().string();
    const std::lock_guard lock(g_cacheMutex);
    // Replaces an outdated or expired entry. When two threads miss on the same path, each returns
    // its own texture and the later one stays in the cache.
    Cache()[path] = CacheEntry{texture, modified, size};
    return texture;
}
