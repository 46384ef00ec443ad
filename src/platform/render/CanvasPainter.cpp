/*
 * Reduces widgets and test ads to textured quads and triangles in one shared UiBatch. Canvas items
 * go from paintCanvases through paintItem to the painter for their look, ads from paintAds to ad,
 * and both build on the same small shapes such as rect, frame, line and text. What is sent later
 * lies on top, so backgrounds go first, and paintAds must follow paintCanvases for the ads to
 * cover the canvases. A shape sets its texture on the batch before sending geometry.
 */
#include "platform/render/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/render/AdLayout.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiHitTest.h"

namespace sc::gfx {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Colour and alpha scale separately, so a shade darkens without making the colour see-through, and
// a fade thins it without darkening.
Color tint(Color c, float rgb, float alpha = 1.0f) { return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha}; }

// Canvases blend colour by source alpha and keep the target's alpha under a clear
// source, so a tint of alpha 0 leaves every pixel as it was. Such items (a clear
// full-window holder of texts, for one) are left out rather than blended pixel by
// pixel; skipping them before their texture is bound also keeps the runs around them
// in one draw.
bool clear(Color c) { return c.a <= 0.0f; }

UiVertex vertex(float x, float y, float u, float v, Color c) { return {x, y, 0, u, v, c.r, c.g, c.b, c.a}; }

} // namespace

// Keeps references to the batch, the font and the texture cache, so all three must outlive the
// painter.
CanvasPainter::CanvasPainter(UiBatch& batch, const FontAtlas& font, GLuint fontTexture,
                             TextureCache& textures)
    : batch_(batch), font_(font), fontTexture_(fontTexture), textures_(textures) {}

void CanvasPainter::paintCanvases(const std::vector<Canvas>& canvases) {
    for (std::size_t index : UiHitTest::drawOrder(canvases))
        for (const CanvasItem& item : canvases[index].items) paintItem(item);
}

void CanvasPainter::paintItem(const CanvasItem& item) {
    const UiRect r = item.rect;
    // The chain has no final else: a look type added to UiLook without a branch here still
    // compiles and draws nothing.
    std::visit(
        [&](const auto& look) {
            using T = std::decay_t<decltype(look)>;
            if constexpr (std::is_same_v<T, UiImage>)
                image(look, r);
            else if constexpr (std::is_same_v<T, UiText>)
                text(look.text, r, look.size, look.colour, look.align, look.wrap);
            else if constexpr (std::is_same_v<T, UiButton>)
                button(look, r);
            else if constexpr (std::is_same_v<T, UiSlider>)
                slider(look, r);
            else if constexpr (std::is_same_v<T, UiToggle>)
                toggle(look, r);
            else if constexpr (std::is_same_v<T, UiRadar>)
                radar(look, r);
        },
        item.look);
}

void CanvasPainter::rect(UiRect r, Color colour) {
    if (clear(colour)) return;
    batch_.setTexture(textures_.white());
    batch_.quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 1, 1, colour);
}

void CanvasPainter::frame(UiRect r, float t, Color colour) {
    rect({r.x, r.y, r.w, t}, colour);
    rect({r.x, r.y + r.h - t, r.w, t}, colour);
    // The sides run between the top and bottom strips, so a translucent colour is not blended
    // twice in the corners: 80 high with thickness 2 gives sides of 76.
    rect({r.x, r.y + t, t, r.h - 2 * t}, colour);
    rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, colour);
}

void CanvasPainter::line(float x0, float y0, float x1, float y1, float thickness, Color c) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction, and going on would divide by zero.
    if (len <= 0 || clear(c)) return;
    // The normal, scaled to half the thickness, widens the line to both sides: from (0,0) to
    // (10,0) with thickness 2 it is (0,1), so the strip spans y -1 to 1.
    float nx = -dy / len * thickness * 0.5f, ny = dx / len * thickness * 0.5f;
    batch_.setTexture(textures_.white());
    UiVertex a = vertex(x0 + nx, y0 + ny, 0, 0, c), b = vertex(x1 + nx, y1 + ny, 0, 0, c);
    UiVertex d = vertex(x1 - nx, y1 - ny, 0, 0, c), e = vertex(x0 - nx, y0 - ny, 0, 0, c);
    batch_.triangle(a, b, d);
    batch_.triangle(a, d, e);
}

void CanvasPainter::disc(float cx, float cy, float radius, Color c, int segments) {
    if (clear(c)) return;
    batch_.setTexture(textures_.white());
    for (int i = 0; i < segments; ++i) {
        float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        batch_.triangle(vertex(cx, cy, 0, 0, c),
                        vertex(cx + radius * std::cos(a0), cy + radius * std::sin(a0), 0, 0, c),
                        vertex(cx + radius * std::cos(a1), cy + radius * std::sin(a1), 0, 0, c));
    }
}

void CanvasPainter::radialFill(UiRect r, float amount, bool counterClockwise, Color c) {
    // A fan from the centre, clockwise from twelve o'clock. The corners' angles are
    // sampled too so the fan follows the rectangle's edge exactly.
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const float end = amount * kTwoPi;
    std::vector<float> angles;
    for (int i = 0; i <= 64; ++i) angles.push_back(end * static_cast<float>(i) / 64.0f);
    // Angles from twelve o'clock to the four corners: 45, 135, 225 and 315 degrees in a square. At
    // amount 0.25 the fan ends at 90, so just the first is added. A triangle spanning a corner
    // would cut it off.
    for (float corner : {std::atan2(r.w, r.h), kTwoPi / 2 - std::atan2(r.w, r.h),
                         kTwoPi / 2 + std::atan2(r.w, r.h), kTwoPi - std::atan2(r.w, r.h)})
        if (corner < end) angles.push_back(corner);
    std::sort(angles.begin(), angles.end());
    auto edgePoint = [&](float a) {
        float dx = std::sin(a) * (counterClockwise ? -1.0f : 1.0f), dy = -std::cos(a);
        // Stretches the direction until it meets an edge: in a 200x100 rectangle, 90 degrees gives
        // t = 100, the right edge. Width and height must be above zero, which image() checks
        // first. Texture coordinates follow from the position, so a counter-clockwise fill does
        // not mirror the picture.
        float t = 1.0f / std::max(std::fabs(dx) / (r.w / 2), std::fabs(dy) / (r.h / 2));
        float x = cx + dx * t, y = cy + dy * t;
        return vertex(x, y, (x - r.x) / r.w, (y - r.y) / r.h, c);
    };
    UiVertex centre = vertex(cx, cy, 0.5f, 0.5f, c);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        batch_.triangle(centre, edgePoint(angles[i]), edgePoint(angles[i + 1]));
}

void CanvasPainter::image(const UiImage& img, UiRect r) {
    float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (amount <= 0 || r.w <= 0 || r.h <= 0 || clear(img.colour)) return;
    batch_.setTexture(textures_.get(img.texturePath));
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Edge and texture coordinate move together, so a partial fill crops the picture instead of
    // squeezing it. At amount 0.25 a 200 wide image filled from the left ends at x0 + 50 with u1 =
    // 0.25; from the right it starts at x1 - 50 with u0 = 0.75.
    switch (img.fillMethod) {
    case FillMethod::Horizontal:
        if (img.fillFromEnd) {
            x0 = x1 - r.w * amount;
            u0 = 1 - amount;
        } else {
            x1 = x0 + r.w * amount;
            u1 = amount;
        }
        break;
    case FillMethod::Vertical:
        if (img.fillFromEnd) {
            y1 = y0 + r.h * amount;
            v1 = amount;
        } else {
            y0 = y1 - r.h * amount;
            v0 = 1 - amount;
        }
        break;
    case FillMethod::Radial360:
        if (amount < 1) {
            radialFill(r, amount, img.fillFromEnd, img.colour);
            return;
        }
        break;
    }
    batch_.quad(x0, y0, x1, y1, u0, v0, u1, v1, img.colour);
}

void CanvasPainter::button(const UiButton& b, UiRect r) {
    // The usual widget tints: pressed darkens, disabled darkens and fades.
    float shade = b.look == ButtonLook::Normal ? 1.0f : 0.78f;
    float fade = b.look == ButtonLook::Disabled ? 0.5f : 1.0f;
    // The border is tinted from this shaded face, so a pressed button's border has 0.78 * 0.6 =
    // 0.468 of the base colour. The label is drawn even when the face is clear; it fades with a
    // disabled button but is not darkened.
    Color face = tint(b.colour, shade, fade);
    if (!clear(face)) {
        batch_.setTexture(textures_.get(b.texturePath));
        batch_.quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 1, 1, face);
        if (b.texturePath.empty()) frame(r, 2, tint(face, 0.6f));
    }
    if (!b.label.empty())
        text(b.label, r, b.labelSize, tint(b.labelColour, 1.0f, fade), TextAlign::MiddleCenter, false);
}

void CanvasPainter::slider(const UiSlider& s, UiRect r) {
    float value = std::clamp(s.value, 0.0f, 1.0f);
    float barH = std::max(2.0f, r.h * 0.35f);
    float handleW = std::max(6.0f, r.h * 0.6f);
    // The track is one handle width shorter than the widget, so the handle stays inside r at both
    // ends. For 200x40 the handle is 24 wide and the track runs from 12 to 188; at value 1 the
    // handle ends at 200. A widget narrower than its handle gets a track of 0.
    float left = r.x + handleW / 2, width = std::max(0.0f, r.w - handleW);
    float barY = r.y + (r.h - barH) / 2;
    rect({left, barY, width, barH}, s.background);
    rect({left, barY, width * value, barH}, s.fill);
    rect({left + width * value - handleW / 2, r.y, handleW, r.h}, s.handle);
}

void CanvasPainter::toggle(const UiToggle& t, UiRect r) {
    float side = std::min(r.h, r.w);
    UiRect box{r.x, r.y + (r.h - side) / 2, side, side};
    rect(box, t.box);
    frame(box, std::max(1.0f, side * 0.06f), tint(t.box, 0.5f));
    if (t.on) {
        float w = std::max(2.0f, side * 0.14f);
        line(box.x + side * 0.2f, box.y + side * 0.52f, box.x + side * 0.42f, box.y + side * 0.75f, w,
             t.check);
        line(box.x + side * 0.42f, box.y + side * 0.75f, box.x + side * 0.8f, box.y + side * 0.25f, w,
             t.check);
    }
    if (!t.label.empty())
        text(t.label, {box.x + side * 1.3f, r.y, std::max(0.0f, r.w - side * 1.3f), r.h}, t.labelSize,
             t.labelColour, TextAlign::MiddleLeft, false);
}

void CanvasPainter::radar(const UiRadar& radar, UiRect r) {
    float radius = std::min(r.w, r.h) / 2;
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    disc(cx, cy, radius, radar.background, 48);
    for (int i = 0; i < 48; ++i) {
        float a0 = kTwoPi * static_cast<float>(i) / 48, a1 = kTwoPi * static_cast<float>(i + 1) / 48;
        line(cx + radius * std::cos(a0), cy + radius * std::sin(a0), cx + radius * std::cos(a1),
             cy + radius * std::sin(a1), 2, radar.ring);
    }
    line(cx - radius, cy, cx + radius, cy, 1, tint(radar.ring, 1, 0.5f));
    line(cx, cy - radius, cx, cy + radius, 1, tint(radar.ring, 1, 0.5f));
    float dot = std::max(3.0f, radius * 0.06f);
    for (const RadarMarker& m : radar.markers) {
        float x = m.x, y = m.y;
        float d = std::sqrt(x * x + y * y);
        if (d > 1) { // out of range: pinned to the edge in its direction
            x /= d;
            y /= d;
        }
        // Scaling by radius - dot keeps a marker on the rim wholly inside the ring: with radius
        // 100 the dot is 6 and its centre stops at 94. A marker at (3, 4) arrives here as (0.6,
        // 0.8). Subtracting y makes ahead point up.
        disc(cx + x * (radius - dot), cy - y * (radius - dot), dot, m.colour, 16);
    }
    // The player: an arrow pointing ahead (up).
    Color p = radar.player;
    // Bound again because the shapes above return before binding when their colours are clear.
    batch_.setTexture(textures_.white());
    batch_.triangle(vertex(cx, cy - dot * 1.8f, 0, 0, p), vertex(cx + dot * 1.2f, cy + dot * 1.2f, 0, 0, p),
                    vertex(cx - dot * 1.2f, cy + dot * 1.2f, 0, 0, p));
}

void CanvasPainter::text(std::string_view str, UiRect r, float size, Color colour, TextAlign align,
                         bool wrap) {
    if (str.empty() || size <= 0 || clear(colour)) return;
    TextLayout layout = font_.layout(str, size, wrap ? r.w : 0);
    // Relies on TextAlign listing its values row by row, three to a row: MiddleRight is 5, giving
    // column 2 and row 1.
    int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    float oy = row == 0 ? r.y : row == 1 ? r.y + (r.h - layout.height) / 2 : r.y + r.h - layout.height;
    // Whole-pixel origins keep centring from shifting glyphs by half a pixel: a 23 high text in a
    // 50 high rectangle at y 0 starts at 13.5, rounded to 14.
    oy = std::round(oy);
    batch_.setTexture(fontTexture_);
    for (const TextLine& line : layout.lines) {
        float ox = column == 0 ? r.x : column == 1 ? r.x + (r.w - line.width) / 2 : r.x + r.w - line.width;
        ox = std::round(ox);
        for (const GlyphQuad& g : line.glyphs)
            batch_.quad(ox + g.x0, oy + g.y0, ox + g.x1, oy + g.y1, g.u0, g.v0, g.u1, g.v1, colour);
    }
}

void CanvasPainter::paintAds(const std::vector<AdOverlay>& ads, float screenWidth, float screenHeight) {
    for (const AdOverlay& a : ads) ad(a, screenWidth, screenHeight);
}

void CanvasPainter::ad(const AdOverlay& a, float screenWidth, float screenHeight) {
    const AdLayout layout = AdLayout::of(a, screenWidth, screenHeight);
    const UiRect f = layout.frame;
    const Color white{1, 1, 1, 1}, yellow{1.0f, 0.85f, 0.2f, 1};
    if (!layout.fullScreen) {
        bool banner = a.kind == AdKind::Banner;
        rect(f, banner ? Color{0.12f, 0.18f, 0.32f, 0.95f} : Color{0.22f, 0.12f, 0.3f, 0.95f});
        frame(f, 2, yellow);
        // The badge ends 52 pixels in and the body starts at 58, its width leaving 4 on the right:
        // 58 + 258 = 316 of a banner's 320.
        UiRect badge{f.x + 6, f.y + 6, 46, 18};
        rect(badge, yellow);
        text("Test Ad", badge, 11, {0.1f, 0.1f, 0.1f, 1}, TextAlign::MiddleCenter, false);
        UiRect body{f.x + 58, f.y + 2, f.w - 62, f.h - 4};
        text(a.label.empty() ? (banner ? "Banner 320x50" : "Native 280x80") : a.label, body, banner ? 14 : 16,
             white, banner ? TextAlign::MiddleLeft : TextAlign::UpperLeft, true);
        return;
    }
    rect(f, {0.06f, 0.07f, 0.1f, 0.97f});
    frame({f.x + 8, f.y + 8, f.w - 16, f.h - 16}, 3, yellow);
    bool rewarded = a.kind == AdKind::RewardedVideo;
    // The text sizes below derive from this one: a height of 720 gives 64.8, so the title spans
    // 180 to 264.24 and the next line starts at 270.72. Fractions of f.h serve as y positions
    // because a full-screen frame starts at 0.
    float big = std::clamp(screenHeight * 0.09f, 24.0f, 72.0f);
    UiRect middle{f.x + 24, f.y, f.w - 48, f.h};
    text("Test Ad", {middle.x, f.h * 0.25f, middle.w, big * 1.3f}, big, yellow, TextAlign::MiddleCenter,
         false);
    text(rewarded ? "Rewarded video" : "Interstitial", {middle.x, f.h * 0.25f + big * 1.4f, middle.w, big},
         big * 0.5f, white, TextAlign::MiddleCenter, false);
    if (!a.label.empty())
        text(a.label, {middle.x, f.h * 0.5f, middle.w, f.h * 0.2f}, big * 0.4f, white, TextAlign::UpperCenter,
             true);
    if (a.countdownSeconds >= 0) {
        // Rounding up keeps 0 for the very end: 0.3 seconds left still reads 1.
        int seconds = static_cast<int>(std::ceil(a.countdownSeconds));
        std::string count =
            rewarded ? "Reward in " + std::to_string(seconds) + " s" : std::to_string(seconds) + " s";
        text(count, {middle.x, f.h * 0.78f, middle.w, big}, big * 0.5f, white, TextAlign::MiddleCenter,
             false);
    }
    if (layout.close.w > 0) {
        UiRect c = layout.close;
        disc(c.x + c.w / 2, c.y + c.h / 2, c.w / 2, {0.85f, 0.85f, 0.85f, 1});
        // The cross stays 30% away from the sides: in a 60 pixel square its strokes run from 18 to
        // 42, within the disc.
        float inset = c.w * 0.3f;
        Color dark{0.1f, 0.1f, 0.1f, 1};
        line(c.x + inset, c.y + inset, c.x + c.w - inset, c.y + c.h - inset, c.w * 0.1f, dark);
        line(c.x + c.w - inset, c.y + inset, c.x + inset, c.y + c.h - inset, c.w * 0.1f, dark);
    }
}

} // namespace sc::gfx
