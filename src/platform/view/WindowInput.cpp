/*
 * Turns the window's keys, controller, mouse and touches into the run's Input, holding back
 * presses that land on ads. Keys and controller are merged per key and compared with the previous
 * call to find presses. A pointer or finger that goes down on an ad belongs to it until it lifts,
 * so that ownership is kept between calls. Lifting on the same close button it went down on
 * presses close on the hub.
 */
#include "platform/view/WindowInput.h"

#include <optional>

#include "platform/adnetworks/AdNetworks.h"
#include "platform/render/UiHitTest.h"
#include "platform/view/AdOverlayBuilder.h"

namespace sc {

namespace {

using GK = gfx::Key;
using PB = gfx::PadButton;
using PA = gfx::PadAxis;

// Strict threshold on the signed axis: LeftX at -0.6 with sign -1 gives 0.6 and holds Left, while
// exactly 0.5 does not.
constexpr float kAxisPress = 0.5f;

struct KeySource {
    Key key;
    GK window;
};

// Each Key may appear in one row only: feedKeys keeps one held flag per Key, so a second row would
// release what the first had pressed.
constexpr KeySource kKeys[] = {
    {Key::Up, GK::Up},         {Key::Down, GK::Down}, {Key::Left, GK::Left}, {Key::Right, GK::Right},
    {Key::W, GK::W},           {Key::A, GK::A},       {Key::S, GK::S},       {Key::D, GK::D},
    {Key::Space, GK::Space},   {Key::L, GK::L},       {Key::F12, GK::F12},   {Key::Escape, GK::Escape},
    {Key::Return, GK::Return}, {Key::F3, GK::F3},
};

// The controller's share of a key: held now, and went down this frame.
struct PadState {
    bool held = false, pressed = false;
};

PadState padFor(const gfx::InputState& in, Key key) {
    if (!in.padConnected()) return {};
    PadState s;
    auto button = [&](PB b) {
        s.held = s.held || in.padHeld(b);
        s.pressed = s.pressed || in.padPressed(b);
    };
    // An axis reports only held, never pressed; its press comes from feedKeys seeing held change
    // from false to true.
    auto axis = [&](PA a, float sign) { s.held = s.held || in.padAxis(a) * sign > kAxisPress; };
    switch (key) {
    case Key::Up:
        button(PB::DpadUp);
        axis(PA::LeftY, -1);
        axis(PA::TriggerRight, 1);
        break;
    case Key::Down:
        button(PB::DpadDown);
        axis(PA::LeftY, 1);
        axis(PA::TriggerLeft, 1);
        break;
    case Key::Left:
        button(PB::DpadLeft);
        axis(PA::LeftX, -1);
        break;
    case Key::Right:
        button(PB::DpadRight);
        axis(PA::LeftX, 1);
        break;
    case Key::Return: button(PB::A); break;
    case Key::Escape:
        button(PB::B);
        button(PB::Back);
        break;
    case Key::Space: button(PB::X); break;
    case Key::L: button(PB::Y); break;
    default: break;
    }
    return s;
}

} // namespace

void WindowInput::feed(const gfx::InputState& in, const std::vector<gfx::AdOverlay>& ads, float width,
                       float height, Input& out, AdNetworks* hub) {
    feedKeys(in, out);
    feedPointer(in, ads, width, height, out, hub);
    feedTouches(in, ads, width, height, out, hub);
}

// The id of the ad element under the point, or nothing. The canvas list is passed empty, so the
// game's own UI cannot be hit here.
std::optional<std::uint32_t> WindowInput::adHit(const std::vector<gfx::AdOverlay>& ads, float width,
                                                float height, float x, float y) const {
    if (ads.empty()) return std::nullopt;
    const auto hit = gfx::UiHitTest::topmost({}, ads, width, height, x, y);
    if (!hit || !hit->onAd) return std::nullopt;
    return hit->id;
}

void WindowInput::feedTouches(const gfx::InputState& in, const std::vector<gfx::AdOverlay>& ads, float width,
                              float height, Input& out, AdNetworks* hub) {
    for (const gfx::TouchEvent& e : in.touchEvents()) {
        const auto onAd = adHit(ads, width, height, e.x, e.y);
        auto gate = touchesOnAds_.find(e.id);
        switch (e.phase) {
        case gfx::TouchPhase::Down:
            if (onAd) {
                // The entry marks the finger as the ad's; its value is the close button's id, or 0
                // for the rest of the ad, where lifting does nothing.
                touchesOnAds_[e.id] = AdOverlayBuilder::isCloseId(*onAd) ? *onAd : 0;
            } else {
                // A leftover entry under a reused id would swallow this new touch's moves and its
                // lift.
                if (gate != touchesOnAds_.end()) touchesOnAds_.erase(gate);
                out.touchDown(e.id, e.x, e.y);
            }
            break;
        case gfx::TouchPhase::Move:
            if (gate == touchesOnAds_.end()) out.touchMove(e.id, e.x, e.y);
            break;
        case gfx::TouchPhase::Up:
            if (gate != touchesOnAds_.end()) {
                // Sliding off the close button before lifting cancels it. The entry is erased even
                // without a hub.
                if (gate->second != 0 && onAd == gate->second && hub) hub->pressClose();
                touchesOnAds_.erase(gate);
            } else if (const Input::Touch* t = out.touch(e.id); t && onAd) {
                // A touch begun off the ads must still end for the game, so it ends at the
                // position Input holds for it, not at the point on the ad.
                out.touchUp(e.id, t->x, t->y);
            } else {
                out.touchUp(e.id, e.x, e.y);
            }
            break;
        }
    }
}

void WindowInput::feedKeys(const gfx::InputState& in, Input& out) {
    // Analog driving inputs of the first gamepad (0 without one).
    const bool pad = in.padConnected();
    out.padLeftX = pad ? in.padAxis(gfx::PadAxis::LeftX) : 0.0f;
    // Without a reading the previous value stays, unlike the pad axes, which fall back to 0.
    if (const auto& a = in.accelerometer()) out.accelerometer = *a;
    out.padLeftTrigger = pad ? in.padAxis(gfx::PadAxis::TriggerLeft) : 0.0f;
    out.padRightTrigger = pad ? in.padAxis(gfx::PadAxis::TriggerRight) : 0.0f;
    for (const KeySource& k : kKeys) {
        const PadState pad = padFor(in, k.key);
        const bool held = in.held(k.window) || pad.held;
        const bool wentDown = in.pressed(k.window) || pad.pressed;
        bool& was = held_[std::size_t(k.key)];
        // Keys held across frames press once, on the change. For a tap shorter than a frame, held
        // is false and wentDown true, so press is called and then release, and the tap is not
        // lost.
        if (held && !was)
            out.press(k.key);
        else if (!held && wentDown)
            out.press(k.key); // down and up within this frame
        if (!held) out.release(k.key);
        was = held;
    }
}

void WindowInput::feedPointer(const gfx::InputState& in, const std::vector<gfx::AdOverlay>& ads, float width,
                              float height, Input& out, AdNetworks* hub) {
    out.mouseX = in.mouseX();
    out.mouseY = in.mouseY();
    std::optional<gfx::UiHit> hit;
    if (!ads.empty()) hit = gfx::UiHitTest::topmost({}, ads, width, height, in.mouseX(), in.mouseY());
    if (hit && !hit->onAd) hit.reset();

    if (in.mousePressed()) {
        if (hit) {
            pointerOnAd_ = true;
            pressedClose_ = AdOverlayBuilder::isCloseId(hit->id) ? hit->id : 0;
        } else {
            out.mouseDown = true;
        }
    }
    // Computed after the press is handled, so a press on an ad is hidden from the game in its very
    // first frame, and before the release clears the flag.
    out.mouseHeld = in.mouseHeld() && !pointerOnAd_;
    if (in.mouseReleased()) {
        if (pointerOnAd_) {
            // The id noted at the press must match the one under the pointer now; 0 means the
            // press missed a close button.
            if (pressedClose_ != 0 && hit && hit->id == pressedClose_ && hub) hub->pressClose();
            pointerOnAd_ = false;
            pressedClose_ = 0;
        } else if (!hit) {
            out.mouseUp = true;
        }
    }
}

} // namespace sc
