#include "platform/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace sc::gfx {
namespace {

constexpr int kFirstAscii = 32, kAsciiCount = 95;    // ' ' .. '~'
constexpr int kFirstLatin1 = 160, kLatin1Count = 96; // U+00A0 .. U+00FF
constexpr std::array<float, 3> kBakedSizes{16.0f, 32.0f, 64.0f};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as '?'.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'?';
    }
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return U'?';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// stb_truetype trusts the file's offsets; check the table directory first so a
// truncated or foreign file is refused instead of read out of bounds.
bool plausibleFont(const std::vector<unsigned char>& f) {
    auto be16 = [&](std::size_t at) { return static_cast<std::uint32_t>(f[at] << 8 | f[at + 1]); };
    auto be32 = [&](std::size_t at) { return be16(at) << 16 | be16(at + 2); };
    if (f.size() < 12) return false;
    const std::uint32_t tag = be32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    const std::size_t tables = be16(4);
    if (tables == 0 || f.size() < 12 + 16 * tables) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        const std::uint64_t offset = be32(record + 8), length = be32(record + 12);
        if (offset + length > f.size()) return false;
    }
    return true;
}

} // namespace

struct FontAtlas::Baked {
    float size = 0;
    float ascent = 0, lineHeight = 0; // pixels at `size`
    std::array<stbtt_packedchar, kAsciiCount> ascii{};
    std::array<stbtt_packedchar, kLatin1Count> latin1{};

    const stbtt_packedchar* chars(char32_t cp, int& index) const {
        if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount) {
            index = static_cast<int>(cp) - kFirstAscii;
            return ascii.data();
        }
        if (cp >= kFirstLatin1 && cp < kFirstLatin1 + kLatin1Count) {
            index = static_cast<int>(cp) - kFirstLatin1;
            return latin1.data();
        }
        index = '?' - kFirstAscii;
        return ascii.data();
    }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "font file '" + path + "' cannot be opened";
        return nullptr;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!plausibleFont(ttf) ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font file '" + path + "' is not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    // 1024 squared holds the three sizes of both ranges with room to spare (cut to the
    // rows in use below).
    atlas->width_ = 1024;
    atlas->height_ = 1024;
    atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_ * atlas->height_), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), atlas->width_, atlas->height_, 0, 1, nullptr)) {
        error = "font atlas for '" + path + "' cannot be allocated";
        return nullptr;
    }
    bool packed = true;
    for (float size : kBakedSizes) {
        auto baked = std::make_unique<Baked>();
        baked->size = size;
        float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
        baked->ascent = static_cast<float>(ascent) * scale;
        baked->lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = STBTT_POINT_SIZE(size);
        ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
        ranges[0].num_chars = kAsciiCount;
        ranges[0].chardata_for_range = baked->ascii.data();
        ranges[1].font_size = STBTT_POINT_SIZE(size);
        ranges[1].first_unicode_codepoint_in_range = kFirstLatin1;
        ranges[1].num_chars = kLatin1Count;
        ranges[1].chardata_for_range = baked->latin1.data();
        packed = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2) != 0 && packed;
        atlas->baked_.push_back(std::move(baked));
    }
    stbtt_PackEnd(&pack);
    if (!packed) {
        error = "font '" + path + "' does not fit its atlas";
        return nullptr;
    }
    // The packer fills rows from the top: the rows below the lowest glyph stay empty, so
    // the atlas (here and as a texture) keeps only the rows in use. Texture coordinates
    // are taken against the final height when text is laid out.
    int usedRows = 1;
    for (const auto& baked : atlas->baked_) {
        for (const stbtt_packedchar& c : baked->ascii) usedRows = std::max(usedRows, static_cast<int>(c.y1));
        for (const stbtt_packedchar& c : baked->latin1) usedRows = std::max(usedRows, static_cast<int>(c.y1));
    }
    atlas->height_ = std::min(atlas->height_, usedRows + 1); // one row of padding below
    atlas->pixels_.resize(static_cast<std::size_t>(atlas->width_ * atlas->height_));
    atlas->pixels_.shrink_to_fit();
    return atlas;
}

const FontAtlas::Baked& FontAtlas::bakedFor(float pixelSize) const {
    for (const auto& baked : baked_)
        if (baked->size >= pixelSize * 0.9f) return *baked;
    return *baked_.back();
}

TextLayout FontAtlas::layout(std::string_view utf8, float pixelSize, float wrapWidth) const {
    const Baked& baked = bakedFor(pixelSize);
    const float scale = pixelSize / baked.size;
    TextLayout out;
    out.lineHeight = baked.lineHeight * scale;
    out.lines.emplace_back();

    float x = 0; // pen position in baked pixels on the current line
    // Where the line may break at the last space: glyphs before it, the line's width
    // without the space, and the pen position after it (where the next line resumes).
    std::size_t breakGlyphs = 0;
    float breakWidth = 0, breakResume = -1;
    auto newLine = [&] {
        out.lines.emplace_back();
        x = 0;
        breakResume = -1;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp == U'\n') {
            out.lines.back().width = x * scale;
            newLine();
            continue;
        }
        int index = 0;
        const stbtt_packedchar* chars = baked.chars(cp, index);
        float qx = x, qy = baked.ascent;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(chars, width_, height_, index, &qx, &qy, &q, 0);
        TextLine& line = out.lines.back();
        if (cp == U' ') {
            if (breakResume < 0 || breakGlyphs != line.glyphs.size()) breakWidth = x;
            x = qx;
            breakGlyphs = line.glyphs.size();
            breakResume = x;
            continue;
        }
        if (wrapWidth > 0 && qx * scale > wrapWidth && breakResume > 0 && breakGlyphs > 0) {
            // Move the glyphs after the last space to a new line.
            std::vector<GlyphQuad> carried(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakGlyphs),
                                           line.glyphs.end());
            line.glyphs.resize(breakGlyphs);
            line.width = breakWidth * scale;
            float shift = breakResume * scale;
            float penBefore = x - breakResume;
            newLine();
            for (GlyphQuad& g : carried) {
                g.x0 -= shift;
                g.x1 -= shift;
            }
            out.lines.back().glyphs = std::move(carried);
            x = penBefore;
            qx = x;
            qy = baked.ascent;
            stbtt_GetPackedQuad(chars, width_, height_, index, &qx, &qy, &q, 0);
        }
        out.lines.back().glyphs.push_back(
            {q.x0 * scale, q.y0 * scale, q.x1 * scale, q.y1 * scale, q.s0, q.t0, q.s1, q.t1});
        x = qx;
    }
    out.lines.back().width = x * scale;
    for (std::size_t l = 0; l < out.lines.size(); ++l) {
        TextLine& line = out.lines[l];
        line.top = static_cast<float>(l) * out.lineHeight;
        for (GlyphQuad& g : line.glyphs) {
            g.y0 += line.top;
            g.y1 += line.top;
        }
        out.width = std::max(out.width, line.width);
    }
    out.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    return out;
}

} // namespace sc::gfx
