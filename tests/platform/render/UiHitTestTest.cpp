/*
 * Checks which drawn element lies topmost at a point of an 800 by 600 window when canvases and ads
 * overlap. The tests build plain Canvas and AdOverlay values, with no scene behind them, and pass
 * them to UiHitTest::topmost, mostly through a helper that keeps just the id. Ads win over
 * canvases; among canvases the sorting order decides first, then the place in the list, then the
 * place of the item.
 */
#include <gtest/gtest.h>

#include "platform/render/AdLayout.h"
#include "platform/render/UiHitTest.h"

namespace sc::gfx {
namespace {

CanvasItem item(std::uint32_t id, UiRect rect, bool raycast = true) {
    return {.id = id, .rect = rect, .raycastTarget = raycast, .look = UiImage{}};
}

std::optional<std::uint32_t> hitId(const std::vector<Canvas>& canvases, const std::vector<AdOverlay>& ads,
                                   float x, float y) {
    auto hit = UiHitTest::topmost(canvases, ads, 800, 600, x, y);
    // No hit stays apart from a hit with id 0, which an anonymous item can give.
    if (!hit) return std::nullopt;
    return hit->id;
}

TEST(UiHitTestTest, TopmostBySortingOrderThenListOrderThenItemOrder) {
    std::vector<Canvas> canvases = {
        {.sortingOrder = 5, .items = {item(1, {0, 0, 100, 100})}},
        {.sortingOrder = -1, .items = {item(2, {0, 0, 400, 400})}},
        {.sortingOrder = 5, .items = {item(3, {50, 50, 100, 100}), item(4, {60, 60, 10, 10})}},
    };
    struct Case {
        float x, y;
        std::optional<std::uint32_t> id;
    } table[] = {
        {10, 10, 1},   // only the first order-5 canvas covers it
        {55, 55, 3},   // equal orders: the later canvas is on top
        {65, 65, 4},   // later item of a canvas over the earlier one
        {300, 300, 2}, // only the low canvas
        {500, 500, std::nullopt},
        {100, 100, 3}, // right/bottom edges are exclusive: item 1 ends at 100
    };
    for (const Case& c : table) EXPECT_EQ(hitId(canvases, {}, c.x, c.y), c.id) << c.x << "," << c.y;
    // The draw order lists canvas indices from bottom to top: order -1 first, then the two of
    // order 5 as they stand in the list.
    EXPECT_EQ(UiHitTest::drawOrder(canvases), (std::vector<std::size_t>{1, 0, 2}));
}

TEST(UiHitTestTest, NonTargetsAreTransparentAndAnonymousTargetsBlock) {
    std::vector<Canvas> canvases = {
        {.sortingOrder = 0, .items = {item(7, {0, 0, 100, 100})}},
        {.sortingOrder = 1, .items = {item(8, {0, 0, 100, 100}, false), item(0, {50, 0, 50, 100})}},
    };
    // Item 8 covers this point but is no target, and item 0 begins at x 50, so the hit falls
    // through to item 7.
    EXPECT_EQ(hitId(canvases, {}, 10, 10), 7u);
    auto blocked = UiHitTest::topmost(canvases, {}, 800, 600, 60, 10);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->id, 0u);
    EXPECT_EQ(blocked->canvas, 1u);
    EXPECT_EQ(blocked->item, 1u);
}

TEST(UiHitTestTest, AdsLieOverEveryCanvas) {
    std::vector<Canvas> canvases = {{.sortingOrder = 100, .items = {item(1, {0, 0, 800, 600})}}};
    std::vector<AdOverlay> ads = {{.kind = AdKind::Banner, .id = 20}, {.kind = AdKind::Native, .id = 21}};
    // The banner ends before x 320; the native ad begins 280 from the right edge, at x 520, so x
    // 519 reaches the canvas.
    EXPECT_EQ(hitId(canvases, ads, 319, 49), 20u);
    EXPECT_EQ(hitId(canvases, ads, 320, 49), 1u);
    EXPECT_EQ(hitId(canvases, ads, 800 - 280, 0), 21u);
    EXPECT_EQ(hitId(canvases, ads, 800 - 281, 0), 1u);

    ads.push_back({.kind = AdKind::RewardedVideo, .id = 30, .closeId = 31});
    AdLayout full = AdLayout::of(ads.back(), 800, 600);
    EXPECT_TRUE(full.fullScreen);
    EXPECT_EQ(hitId(canvases, ads, 10, 10), 30u) << "the full-screen ad covers the banner too";
    EXPECT_EQ(hitId(canvases, ads, full.close.x + 1, full.close.y + 1), 31u);
    EXPECT_GT(full.close.x, 400);
    EXPECT_LT(full.close.y, 100) << "close button in the top right corner";

    // Without a close button its box has no width, and the same point, still taken from the
    // earlier layout, now hits the ad itself.
    ads.back().closable = false;
    EXPECT_EQ(AdLayout::of(ads.back(), 800, 600).close.w, 0);
    EXPECT_EQ(hitId(canvases, ads, full.close.x + 1, full.close.y + 1), 30u);
}

} // namespace
} // namespace sc::gfx
