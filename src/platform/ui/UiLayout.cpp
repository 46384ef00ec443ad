/*
 * Computes an object's rectangle by recursing up to its canvas, or to the root if there is none,
 * then placing each level inside its parent's result. Nothing is cached, so each query sees the
 * current hierarchy.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace sc {

namespace {

struct Frame {
    WidgetRect rect;
    float sx = 1, sy = 1; // scale accumulated below the canvas
};

// Relies on the enum's row-by-row order: Bottom is 7, so 7 % 3 = 1 gives fx 0.5 and 7 / 3 = 2
// gives fy 1. Stretch does not fit this grid and must be handled before.
void anchorPoint(WidgetAnchor a, float& fx, float& fy) {
    int i = int(a);
    fx = float(i % 3) * 0.5f;
    fy = float(i / 3) * 0.5f;
}

Frame frameOf(const SceneObject& o) {
    Frame canvas{{0, 0, UiLayout::referenceWidth, UiLayout::referenceHeight}, 1, 1};
    if (o.getComponent<Canvas>()) return canvas;
    const SceneObject* parent = o.parent().get();
    Frame p = parent ? frameOf(*parent) : canvas;
    Vec3 s = o.localScale();
    Frame f{p.rect, p.sx * s.x, p.sy * s.y};
    const Widget* w = UiLayout::rectWidget(o);
    if (!w) return f;
    const WidgetRect& r = w->rect;
    float cx, cy, width, height;
    if (w->anchor == WidgetAnchor::Stretch) {
        cx = p.rect.x + p.rect.w * 0.5f + r.x * p.sx;
        cy = p.rect.y + p.rect.h * 0.5f + r.y * p.sy;
        // The parent's rectangle is already scaled, so just r.w needs the ancestors' scale: parent
        // width 400, p.sx 2, r.w -20 and own scale 1 give 360.
        width = (p.rect.w + r.w * p.sx) * s.x;
        height = (p.rect.h + r.h * p.sy) * s.y;
    } else {
        float ax, ay;
        anchorPoint(w->anchor, ax, ay);
        cx = p.rect.x + ax * p.rect.w + r.x * p.sx;
        cy = p.rect.y + ay * p.rect.h + r.y * p.sy;
        width = r.w * f.sx;
        height = r.h * f.sy;
    }
    f.rect = {cx - width * 0.5f, cy - height * 0.5f, width, height};
    return f;
}

} // namespace

const Widget* UiLayout::rectWidget(const SceneObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i)
        if (auto* w = dynamic_cast<const Widget*>(&object.componentAt(i)); w && w->hasRect()) return w;
    return nullptr;
}

WidgetRect UiLayout::rectOf(const SceneObject& object) { return frameOf(object).rect; }

} // namespace sc
