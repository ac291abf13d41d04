/*
 * Checks the picture class without a window: encoding and decoding in memory, then loading from
 * files through a cache. The memory tests pass PNG bytes straight from EncodeToPNG to LoadImage;
 * the file tests write into the harness's data folder and look at which object, or which logged
 * error, Load gives back.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Debug.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The stream closes on return, so a Load that follows sees all the bytes; trunc drops a longer
// earlier content.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(Texture2D, PngRoundTripKeepsPixelsAndTheLowerLeftOrigin)
{
    Texture2D original(3, 2);
    // Marks in opposite corners give away a flip in either direction, and the half alpha shows
    // that transparency survives.
    original.SetPixel(0, 0, Color::red());
    original.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(original.EncodeToPNG()));
    ASSERT_EQ(decoded.width(), 3);
    ASSERT_EQ(decoded.height(), 2);
    EXPECT_EQ(decoded.pixels(), original.pixels());
    EXPECT_EQ(decoded.GetPixel(0, 0), Color::red());
}

TEST(Texture2D, DamagedBytesLeaveTheTextureAsItWas)
{
    Texture2D texture(2, 2);
    texture.SetPixel(1, 1, Color::green());
    const std::uint32_t version = texture.version();
    std::vector<std::uint8_t> bytes = texture.EncodeToPNG();
    // Half the bytes still begin like a PNG, so the decoder gets some way in before it fails.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(texture.LoadImage(bytes));
    EXPECT_FALSE(texture.LoadImage({}));
    // An unchanged version means that a failed load does not count as a change.
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::green());
    EXPECT_EQ(texture.GetPixel(5, 5), Color::clear());
}

TEST(Texture2D, OnlyPngAndJpegCountAsPictures)
{
    ASSERT_TRUE(Texture2D::ReadPictureSize(Texture2D(4, 4).EncodeToPNG()));
    // A 1 x 1 BMP decodes, but a downloaded picture must be PNG or JPEG.
    const std::vector<std::uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                           0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 255, 0};
    EXPECT_TRUE(Texture2D(1, 1).LoadImage(bmp));
    EXPECT_FALSE(Texture2D::ReadPictureSize(bmp));
}

TEST(Texture2D, LoadSharesAnUnchangedFileAndRereadsARewrittenOne)
{
    EngineHarness harness;
    const auto path = harness.dataFolder() / "picture.png";
    Texture2D small(2, 2);
    WriteFile(path, small.EncodeToPNG());
    const auto first = Texture2D::Load(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Texture2D::Load(path), first);
    Texture2D larger(4, 3);
    WriteFile(path, larger.EncodeToPNG());
    const auto second = Texture2D::Load(path);
    ASSERT_NE(second, nullptr);
    // Load must give a new object here; the size of 4 proves that it holds the new content.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), 4);
}

TEST(Texture2D, MissingOrBrokenFilesGiveNullAndAnError)
{
    EngineHarness harness;
    const auto missing = harness.dataFolder() / "missing.png";
    EXPECT_EQ(Texture2D::Load(missing), nullptr);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Texture not found: " + missing.string()));
    const auto broken = harness.dataFolder() / "broken.jpg";
    // This file exists, so the error must come from decoding and not from the search for it.
    WriteFile(broken, {0xFF, 0xD8, 0xFF, 0x00, 0x01});
    EXPECT_EQ(Texture2D::Load(broken), nullptr);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Texture could not be decoded: " + broken.string()));
}

} // namespace
