#pragma once
// Which widget a mouse or touch point lands on: the topmost raycast target, where ads
// lie over every canvas, canvases stack by sorting order (equal orders by list order)
// and later items of a canvas lie over earlier ones. Pure data; no GL needed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/AdOverlay.h"
#include "platform/render/CanvasItem.h"

namespace sc::gfx {

struct UiHit {
    std::uint32_t id = 0; // the item's (or ad part's) id; 0 for an anonymous blocker
    bool onAd = false;
    std::size_t canvas = 0; // index into the canvas list (when not on an ad)
    std::size_t item = 0;   // index into that canvas's items
};

class UiHitTest {
public:
    // Canvas indices in drawing order (bottom first).
    static std::vector<std::size_t> drawOrder(const std::vector<Canvas>& canvases);

    // The topmost target under (x, y), or none. A full-screen ad takes every point.
    static std::optional<UiHit> topmost(const std::vector<Canvas>& canvases,
                                        const std::vector<AdOverlay>& ads, float screenWidth,
                                        float screenHeight, float x, float y);
};

} // namespace sc::gfx
