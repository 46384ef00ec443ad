/*
 * Turns an ad's kind and the screen size into the pixel rectangles it occupies.
 */
#include "platform/render/AdLayout.h"

#include <algorithm>

namespace sc::gfx {

AdLayout AdLayout::of(const AdOverlay& ad, float screenWidth, float screenHeight) {
    AdLayout layout;
    switch (ad.kind) {
    case AdKind::Banner: layout.frame = {0, 0, 320, 50}; break;
    case AdKind::Native: layout.frame = {std::max(0.0f, screenWidth - 280), 0, 280, 80}; break;
    case AdKind::Interstitial:
    case AdKind::RewardedVideo:
        layout.frame = {0, 0, screenWidth, screenHeight};
        layout.fullScreen = true;
        if (ad.closable) {
            // A square in the top right corner, large enough for a finger.
            float side = std::clamp(screenHeight * 0.08f, 32.0f, 72.0f);
            // The side is 8% of the height, held to 32..72: a height of 1080 gives 86.4, so 72,
            // with a margin of 21.6.
            layout.close = {screenWidth - side - side * 0.3f, side * 0.3f, side, side};
        }
        break;
    }
    return layout;
}

} // namespace sc::gfx
