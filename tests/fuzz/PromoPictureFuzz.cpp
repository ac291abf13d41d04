// libFuzzer target for the house ads' picture path: the bytes arrive as a fetched file beside a
// good picture and go through the check that decides whether they replace it. Any input must
// leave either the good picture untouched (with a reason) or a picture that decodes within the
// limits in its place, and never the fetched file behind.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/render/Texture2D.h"
#include "services/promo/PromoMedia.h"

namespace {

// Small limits, so that the fuzzer reaches them with small inputs.
constexpr PromoMedia::PictureLimits kLimits{.maxBytes = 256 * 1024, .maxSide = 300};

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<std::uint8_t>& GoodPicture()
{
    static const std::vector<std::uint8_t> png = [] {
        Texture2D picture(5, 3);
        picture.SetPixel(1, 1, Color::FromBytes(200, 40, 10));
        return picture.EncodeToPNG();
    }();
    return png;
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = std::filesystem::temp_directory_path() / ("fuzz-promo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path target = Folder() / "AD0.jpg";
    const std::filesystem::path fetched = Folder() / "AD0.jpg.download";
    WriteAll(target, GoodPicture());
    const std::span<const std::uint8_t> input(data, size);
    WriteAll(fetched, input);

    const std::string why = PromoMedia::PlacePicture(fetched, target, kLimits);
    if (std::filesystem::exists(fetched)) {
        __builtin_trap();
    }
    const std::vector<std::uint8_t> now = ReadAll(target);
    if (!why.empty()) {
        // Refused: the good picture is still there, byte for byte.
        if (now != GoodPicture()) {
            __builtin_trap();
        }
        return 0;
    }
    // Placed: exactly the input, and it decodes within the limits.
    if (!std::equal(now.begin(), now.end(), input.begin(), input.end())) {
        __builtin_trap();
    }
    Texture2D decoded(1, 1);
    if (!decoded.LoadImage(now) || decoded.width() > kLimits.maxSide || decoded.height() > kLimits.maxSide) {
        __builtin_trap();
    }
    return 0;
}
