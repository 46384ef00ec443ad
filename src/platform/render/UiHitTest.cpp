/*
 * Walks everything that can be hit from top to bottom and stops at the first target holding the
 * point: ads from last to first, then canvases in reverse drawOrder(), then each canvas's items
 * from last to first.
 */
#include "platform/render/UiHitTest.h"

#include <algorithm>
#include <numeric>

#include "platform/render/AdLayout.h"

namespace sc::gfx {

std::vector<std::size_t> UiHitTest::drawOrder(const std::vector<Canvas>& canvases) {
    std::vector<std::size_t> order(canvases.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort must be stable to keep equal orders in list order: sorting orders 5, 0, 5 give the
    // indices 1, 0, 2, so canvas 2 is tested first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return canvases[a].sortingOrder < canvases[b].sortingOrder;
    });
    return order;
}

std::optional<UiHit> UiHitTest::topmost(const std::vector<Canvas>& canvases,
                                        const std::vector<AdOverlay>& ads, float screenWidth,
                                        float screenHeight, float x, float y) {
    for (auto ad = ads.rbegin(); ad != ads.rend(); ++ad) {
        AdLayout layout = AdLayout::of(*ad, screenWidth, screenHeight);
        // The close button is tested before the frame, or a frame around it would take its clicks.
        // A width of 0 skips it.
        if (layout.close.w > 0 && layout.close.contains(x, y)) return UiHit{.id = ad->closeId, .onAd = true};
        if (layout.frame.contains(x, y)) return UiHit{.id = ad->id, .onAd = true};
    }
    std::vector<std::size_t> order = drawOrder(canvases);
    for (auto c = order.rbegin(); c != order.rend(); ++c) {
        const std::vector<CanvasItem>& items = canvases[*c].items;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i].raycastTarget && items[i].rect.contains(x, y))
                return UiHit{.id = items[i].id, .onAd = false, .canvas = *c, .item = i};
        }
    }
    return std::nullopt;
}

} // namespace sc::gfx
