#pragma once
// Turns canvas items and test-ad overlays into UiBatch triangles: images with fill
// amounts, texts, buttons (normal, pressed and disabled tints), sliders, toggles, the
// radar panel, and the labelled test ads with their close button and countdown.
// Needs the batch begun with a pixel-space transform (y down) by the caller.
#include <epoxy/gl.h>

#include <string_view>
#include <vector>

#include "platform/render/AdOverlay.h"
#include "platform/render/CanvasItem.h"

namespace sc::gfx {

class UiBatch;
class FontAtlas;
class TextureCache;

class CanvasPainter {
public:
    CanvasPainter(UiBatch& batch, const FontAtlas& font, GLuint fontTexture, TextureCache& textures);

    // Canvases in sorting order, each item over the ones before it.
    void paintCanvases(const std::vector<Canvas>& canvases);
    void paintAds(const std::vector<AdOverlay>& ads, float screenWidth, float screenHeight);

    void paintItem(const CanvasItem& item);
    // Text aligned inside `rect`; a zero-size rect aligns around its corner point.
    void text(std::string_view text, UiRect rect, float size, Color colour, TextAlign align, bool wrap);
    void rect(UiRect r, Color colour);

private:
    void image(const UiImage& image, UiRect r);
    void button(const UiButton& button, UiRect r);
    void slider(const UiSlider& slider, UiRect r);
    void toggle(const UiToggle& toggle, UiRect r);
    void radar(const UiRadar& radar, UiRect r);
    void ad(const AdOverlay& ad, float screenWidth, float screenHeight);
    void frame(UiRect r, float thickness, Color colour);
    void line(float x0, float y0, float x1, float y1, float thickness, Color colour);
    void disc(float cx, float cy, float radius, Color colour, int segments = 32);
    void radialFill(UiRect r, float amount, bool counterClockwise, Color colour);

    UiBatch& batch_;
    const FontAtlas& font_;
    GLuint fontTexture_;
    TextureCache& textures_;
};

} // namespace sc::gfx
