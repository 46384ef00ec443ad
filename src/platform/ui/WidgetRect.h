#pragma once
// Layout values of a widget in the 1280x720 reference canvas: pixels, origin at the
// top left, y growing downwards. See UiLayout.h for how they combine.
#include <string>

#include "platform/core/Codec.h"

namespace sc {

struct WidgetRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WidgetRect&) const = default;
    // Half-open: a point on the right or bottom edge belongs to the next rectangle.
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// The point of the parent rectangle a widget hangs from; Stretch fills the parent.
enum class WidgetAnchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Stretch
};

template <> struct EnumNames<WidgetAnchor> {
    static constexpr std::pair<const char*, WidgetAnchor> values[] = {
        {"TopLeft", WidgetAnchor::TopLeft},         {"Top", WidgetAnchor::Top},
        {"TopRight", WidgetAnchor::TopRight},       {"Left", WidgetAnchor::Left},
        {"Center", WidgetAnchor::Center},           {"Right", WidgetAnchor::Right},
        {"BottomLeft", WidgetAnchor::BottomLeft},   {"Bottom", WidgetAnchor::Bottom},
        {"BottomRight", WidgetAnchor::BottomRight}, {"Stretch", WidgetAnchor::Stretch},
    };
};

// Written as [x, y, w, h].
template <> struct Codec<WidgetRect> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "rect [x, y, w, h]"; }
    static std::string decode(const Value& v, WidgetRect& out, ValueResolver&) {
        if (!v.isArray() || v.size() != 4) return detail::describeMismatch("[x, y, w, h]", v);
        float f[4];
        std::string e;
        if (!detail::decodeFloats(v, f, 4, e)) return e;
        out = {f[0], f[1], f[2], f[3]};
        return {};
    }
    static std::string encode(const WidgetRect& r) { return detail::encodeVec({r.x, r.y, r.w, r.h}); }
};

} // namespace sc
