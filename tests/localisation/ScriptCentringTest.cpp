#include "platform/window/TextRasterizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Labels of each script sit in the middle of their rows: the band from the script's line top to
// its baseline (Latin capitals, the Devanagari headline) is centred on the drawn surface, which
// the text's box centres.
TEST(ScriptCentring, EachScriptsLineSitsInTheMiddleOfItsRow)
{
    std::string error;
    const std::unique_ptr<TextRasterizer> rasterizer = TextRasterizer::Create(TILTRIDER_SOURCE_DIR "/assets", &error);
    ASSERT_TRUE(rasterizer) << error;
    struct Case {
        const char* text;  // without letters that reach below the line, so the ink is the band
        int size;
    };
    for (const Case& c : {Case{"PLAY", 30}, Case{"कमल", 30}, Case{"नगर", 40}, Case{"कार", 24}, Case{"HOME", 40}}) {
        const TextRasterizer::Ink ink = rasterizer->MeasureInk(c.text, c.size, true, "");
        ASSERT_GT(ink.bottom, ink.top) << c.text;
        const float inkMiddle = static_cast<float>(ink.top + ink.bottom) * 0.5f;
        EXPECT_NEAR(inkMiddle, static_cast<float>(ink.height) * 0.5f, 0.08f * static_cast<float>(c.size))
            << c.text << " at " << c.size << ": ink " << ink.top << ".." << ink.bottom << " of " << ink.height;
    }
}
