// Measuring and fitting text without a window: the fonts of each script, shaping, and the fit of
// a long text into a small box.
#include "platform/window/TextRasterizer.h"

#include <gtest/gtest.h>

namespace {

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        text = TextRasterizer::Create(TILTRIDER_SOURCE_DIR "/assets", &error);
        ASSERT_TRUE(text) << error;
    }
    std::unique_ptr<TextRasterizer> text;
};

TEST_F(TextRasterizerTest, EveryScriptOfTheGameHasItsGlyphs)
{
    for (const char* words : {"PLAY", "Français", "खेलें", "अपने दोस्तों को Tiltrider के बारे में बताएँ!", "इनाम x2"})
        for (const bool bold : {false, true})
            EXPECT_EQ(text->MissingGlyphs(words, bold, ""), 0) << words << (bold ? " bold" : "");
    EXPECT_GT(text->MissingGlyphs("日本", false, ""), 0) << "a script no font has shows as boxes, and is told";
}

TEST_F(TextRasterizerTest, DevanagariIsShapedIntoClusters)
{
    // A conjunct (ka, virama, ssa) joins into one glyph narrower than its letters drawn apart.
    const int joined = text->Measure("क्ष", 40, false, "", 0).width;
    const int apart = text->Measure("क", 40, false, "", 0).width + text->Measure("्", 40, false, "", 0).width +
                      text->Measure("ष", 40, false, "", 0).width;
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, apart);
}

TEST_F(TextRasterizerTest, ALongTextIsDrawnSmallerUntilItFitsItsBox)
{
    struct Case {
        const char* words;
        int boxWidth;
        int boxHeight;
        bool shrinks;
    };
    const Case cases[] = {
        {"PLAY", 300, 60, false},
        {"SCHNELLES RENNEN", 380, 60, true},
        {"Come back every day for bigger gifts!", 300, 320, false},  // wraps in a tall box
        {"मोटरबाइक रेसिंग", 260, 50, true},
        {"no box of its own", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const int size = text->FitSize(c.words, 44, true, "", c.boxWidth, c.boxHeight);
        EXPECT_EQ(size < 44, c.shrinks) << size;
        EXPECT_GE(size, static_cast<int>(44 * TextRasterizer::kMinFitFraction));
        if (c.shrinks) {
            EXPECT_TRUE(text->Fits(c.words, size, true, "", c.boxWidth, c.boxHeight));
        }
    }
}

} // namespace
