/*
 * Exercises text layout and the packed glyph texture against a real TrueType font installed on the
 * system. A fixture loads the font afresh for each test and skips the test where the font file is
 * absent, so such a machine reports skips instead of failures. The layout tests mostly compare
 * results with one another, such as one string at two sizes or wrapped and unwrapped, and so need
 * no exact font metrics. One test follows the laid-out quads into the atlas pixels they sample.
 * Load failures are tested outside the fixture, since they need no installed font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/render/FontAtlas.h"

namespace sc::gfx {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the tests use font_
    // without a null check.
    void SetUp() override {
        if (!std::filesystem::exists(FontAtlas::kDefaultFontPath))
            GTEST_SKIP() << FontAtlas::kDefaultFontPath << " is missing (package fonts-dejavu-core)";
        std::string error;
        font_ = FontAtlas::load(FontAtlas::kDefaultFontPath, error);
        ASSERT_NE(font_, nullptr) << error;
    }
    std::unique_ptr<FontAtlas> font_;
};

TEST_F(FontAtlasTest, WidthScalesWithSizeAndLinesBreakAtNewlines) {
    TextLayout small = font_->layout("Level 10", 20);
    TextLayout large = font_->layout("Level 10", 40);
    ASSERT_EQ(small.lines.size(), 1u);
    EXPECT_EQ(small.lines[0].glyphs.size(), 7u) << "spaces make no quad";
    // Doubling the size need not double the width exactly: a small width of 80 lets the large one
    // lie between 153.6 and 166.4.
    EXPECT_NEAR(large.width, small.width * 2, small.width * 0.08f);
    TextLayout two = font_->layout("A\nB", 20);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.height, 2 * two.lineHeight);
    EXPECT_GT(two.lines[1].glyphs[0].y0, two.lines[0].glyphs[0].y1 - 1);
}

TEST_F(FontAtlasTest, WrapKeepsEveryLineWithinTheWidth) {
    const std::string text = "Take the injured person to the hospital before the time runs out";
    TextLayout wrapped = font_->layout(text, 24, 200);
    TextLayout single = font_->layout(text, 24);
    EXPECT_GT(wrapped.lines.size(), 2u);
    std::size_t glyphs = 0;
    for (const TextLine& line : wrapped.lines) {
        EXPECT_LE(line.width, 200.5f);
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_FALSE(line.glyphs.empty());
        EXPECT_GE(line.glyphs.front().x0, -2.0f) << "each line starts at the left again";
        glyphs += line.glyphs.size();
    }
    EXPECT_EQ(glyphs, single.lines[0].glyphs.size()) << "wrapping loses no glyph";
    // A word longer than the width stays whole on its own line.
    TextLayout word = font_->layout("Ambulance", 24, 10);
    EXPECT_EQ(word.lines.size(), 1u);
}

TEST_F(FontAtlasTest, UnknownAndMalformedCodePointsDrawAsQuestionMarks) {
    TextLayout q = font_->layout("?", 20);
    TextLayout unknown = font_->layout("\xE2\x82\xAC", 20); // euro sign: outside Latin-1
    TextLayout broken = font_->layout("\xC3", 20);          // truncated sequence
    TextLayout latin1 = font_->layout("\xC3\xA9", 20);      // e acute
    ASSERT_EQ(unknown.lines[0].glyphs.size(), 1u);
    EXPECT_FLOAT_EQ(unknown.width, q.width);
    EXPECT_FLOAT_EQ(broken.width, q.width);
    ASSERT_EQ(latin1.lines[0].glyphs.size(), 1u);
    // A different place in the atlas shows that the accented letter has its own glyph and was not
    // replaced.
    EXPECT_NE(latin1.lines[0].glyphs[0].u0, q.lines[0].glyphs[0].u0);
}

// The atlas keeps only the rows its glyphs use; every glyph of every baked size still
// samples its own ink, the lowest ones included.
TEST_F(FontAtlasTest, CroppedAtlasStillHoldsEveryGlyph) {
    const int w = font_->atlasWidth(), h = font_->atlasHeight();
    ASSERT_EQ(font_->pixels().size(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    EXPECT_LT(h, 1024) << "rows below the lowest glyph are dropped";
    std::string all;
    for (int c = 0x21; c < 0x7f; ++c) all += static_cast<char>(c);
    // Latin-1 letters take two bytes in UTF-8: 0xe9 becomes 0xc3 0xa9. The range starts after
    // 0xa0, the no-break space, which has no ink to find.
    for (int c = 0xa1; c <= 0xff; ++c)
        all += {static_cast<char>(0xc0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3f))};
    float lowest = 0;
    for (float size : {16.0f, 32.0f, 64.0f}) {
        const TextLayout laid = font_->layout(all, size);
        ASSERT_EQ(laid.lines.size(), 1u);
        for (const GlyphQuad& g : laid.lines[0].glyphs) {
            // Also keeps the pixel loop in bounds: with v1 at most 1, y stays below h.
            ASSERT_LE(g.v1, 1.0f);
            lowest = std::max(lowest, g.v1);
            int ink = 0;
            // Texture coordinates are fractions of the atlas, scaled back to texels here; pixels
            // are one byte each, row by row.
            for (int y = static_cast<int>(g.v0 * static_cast<float>(h));
                 y < static_cast<int>(g.v1 * static_cast<float>(h)); ++y)
                for (int x = static_cast<int>(g.u0 * static_cast<float>(w));
                     x < static_cast<int>(g.u1 * static_cast<float>(w)); ++x)
                    ink += font_->pixels()[static_cast<std::size_t>(y * w + x)] != 0;
            EXPECT_GT(ink, 0) << "a glyph at " << size << " px samples no ink";
        }
    }
    // In an atlas 500 rows high this leaves fewer than 15 rows under the lowest glyph.
    EXPECT_GT(lowest, 0.97f) << "the atlas ends just below its lowest glyph";
}

TEST(FontAtlasLoadTest, BadFilesNameTheFile) {
    std::string error;
    EXPECT_EQ(FontAtlas::load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    auto notFont = std::filesystem::temp_directory_path() / "sc_render_not_a_font.ttf";
    { std::ofstream(notFont) << "hello"; }
    // The temporary stream above is destroyed at the end of its statement, so the text is on disk
    // before the load reads it.
    EXPECT_EQ(FontAtlas::load(notFont.string(), error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

} // namespace
} // namespace sc::gfx
