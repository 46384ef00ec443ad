#pragma once
// A TrueType font baked into one 8-bit coverage atlas at a few pixel sizes (16, 32 and
// 64), with text layout in pixels: alignment-free lines with glyph quads, optional word
// wrap. Covers Latin-1 (U+0020..U+007E, U+00A0..U+00FF); other code points draw as '?'.
// CPU only: the renderer uploads `pixels()` as a texture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc::gfx {

struct GlyphQuad {
    float x0, y0, x1, y1; // pixels, y down, relative to the layout's top left
    float u0, v0, u1, v1; // atlas texture coordinates
};

struct TextLine {
    std::vector<GlyphQuad> glyphs;
    float width = 0; // advance width of the line
    float top = 0;   // y of the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;  // widest line
    float height = 0; // lines * lineHeight
};

class FontAtlas {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Reads and bakes the font; on failure returns null and sets `error` (names the file).
    static std::unique_ptr<FontAtlas> load(const std::string& path, std::string& error);
    ~FontAtlas();

    // Lays out UTF-8 text at `pixelSize` (the em height). `wrapWidth` > 0 breaks lines at
    // spaces so they fit (a single word wider than that stays on its own line).
    TextLayout layout(std::string_view utf8, float pixelSize, float wrapWidth = 0) const;

    int atlasWidth() const { return width_; }
    int atlasHeight() const { return height_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

private:
    struct Baked;
    FontAtlas();
    const Baked& bakedFor(float pixelSize) const;

    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
    std::vector<std::unique_ptr<Baked>> baked_;
};

} // namespace sc::gfx
