#pragma once
// Carries one frame of the window's input (gfx::InputState) into the run's Input,
// before the frame runs.
//
// Keys: arrows, WASD, space, L, F12, Escape and Return as themselves; the first game
// controller as keys too: the d-pad and the left stick (past half way) as the arrows,
// the right trigger as Up and the left as Down (past half way), A as Return, B and
// Back as Escape, X as Space, Y as L. A key is held while any of its sources is held;
// one that went down and up within a frame still reads down for that frame.
//
// Pointers (the mouse, and each touch apart): the mouse's position always reaches the
// run, in window pixels; a touch reaches it from its down to its up. The test ads lie
// over the game: a press on an ad never reaches the game, nor does the release that
// ends it, nor a release over an ad (a touch lifted over an ad still ends in the run,
// as an up where it last was, so nothing it holds stays held). Pressing and releasing
// on a full-screen ad's close button calls the ad networks' pressClose().
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Input.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/InputState.h"

namespace sc {

class AdNetworks;

class WindowInput {
public:
    // `ads`: what the last frame drew, for a `width` x `height` drawable. `hub` may be null.
    void feed(const gfx::InputState& in, const std::vector<gfx::AdOverlay>& ads, float width, float height,
              Input& out, AdNetworks* hub);

private:
    void feedKeys(const gfx::InputState& in, Input& out);
    void feedPointer(const gfx::InputState& in, const std::vector<gfx::AdOverlay>& ads, float width,
                     float height, Input& out, AdNetworks* hub);

    void feedTouches(const gfx::InputState& in, const std::vector<gfx::AdOverlay>& ads, float width,
                     float height, Input& out, AdNetworks* hub);
    std::optional<std::uint32_t> adHit(const std::vector<gfx::AdOverlay>& ads, float width, float height,
                                       float x, float y) const;

    std::array<bool, std::size_t(Key::Count)> held_{};
    bool pointerOnAd_ = false;
    std::uint32_t pressedClose_ = 0;
    // Touches that went down on an ad, by id: the close button they pressed, or 0.
    std::map<std::int64_t, std::uint32_t> touchesOnAds_;
};

} // namespace sc
