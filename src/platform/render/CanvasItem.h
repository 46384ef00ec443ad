#pragma once
// The 2D items of a canvas as the renderer draws them. Rectangles are in pixels of the
// drawable, origin at the top left, y growing downwards. The runtime lays widgets out
// (anchors, scale) and hands the final rectangles over; nothing here knows a scene.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"

namespace sc::gfx {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where a text sits inside its rectangle.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct UiImage {
    Color colour{};
    std::string texturePath{}; // PNG file; empty draws a flat rectangle
    float fillAmount = 1.0f;   // 0..1 of the rectangle shown
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal fills from the left, vertical from the bottom, radial clockwise from
    // the top; set to start from the other side (right, top, counter-clockwise).
    bool fillFromEnd = false;
};

struct UiText {
    std::string text{}; // UTF-8; '\n' breaks lines
    float size = 24.0f; // pixel height of a line's em
    Color colour{0, 0, 0, 1};
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true; // break words at the rectangle's width
};

enum class ButtonLook { Normal, Pressed, Disabled };

struct UiButton {
    Color colour{};
    std::string texturePath{};
    std::string label{};
    float labelSize = 24.0f;
    Color labelColour{0.1f, 0.1f, 0.1f, 1};
    ButtonLook look = ButtonLook::Normal;
};

struct UiSlider {
    float value = 0.0f; // 0..1
    Color background{0.25f, 0.25f, 0.25f, 1};
    Color fill{0.3f, 0.7f, 1.0f, 1};
    Color handle{1, 1, 1, 1};
};

struct UiToggle {
    bool on = false;
    Color box{1, 1, 1, 1};
    Color check{0.1f, 0.6f, 0.2f, 1};
    std::string label{}; // drawn to the right of the box
    float labelSize = 22.0f;
    Color labelColour{0.1f, 0.1f, 0.1f, 1};
};

// A marker on the radar panel, placed by the runtime: -1..1 from the panel's centre
// across its half-size, +y meaning ahead of the player (drawn upwards).
struct RadarMarker {
    float x = 0, y = 0;
    Color colour{1, 0.2f, 0.2f, 1};
};

struct UiRadar {
    Color background{0, 0, 0, 0.5f};
    Color ring{1, 1, 1, 0.6f};
    Color player{0.2f, 0.9f, 0.3f, 1};
    std::vector<RadarMarker> markers{};
};

using UiLook = std::variant<UiImage, UiText, UiButton, UiSlider, UiToggle, UiRadar>;

struct CanvasItem {
    std::uint32_t id = 0; // the runtime's widget id; 0 = anonymous
    UiRect rect{};
    bool raycastTarget = true; // takes part in hit testing (and blocks what lies below)
    UiLook look{};
};

// Canvases draw by ascending sorting order; equal orders keep list order. Inside a
// canvas later items draw over earlier ones.
struct Canvas {
    int sortingOrder = 0;
    std::vector<CanvasItem> items{};
};

} // namespace sc::gfx
