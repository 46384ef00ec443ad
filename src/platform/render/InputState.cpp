/*
 * Turns down and up reports into held states and the edges between them. Edges gather until
 * beginFrame clears them, so it has to run before a frame's reports are fed in, not after.
 */
#include "platform/render/InputState.h"

#include <algorithm>

namespace sc::gfx {
namespace {

// In the order of Key: both lookups convert by position, so a name out of place gives the wrong
// key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "up", "down", "left", "right", "w", "a", "s", "d", "space", "l", "f12", "escape", "return", "f3"};

} // namespace

void InputState::Edge::set(bool down) {
    // A repeated down while held is no new press. Down and up within one frame leave both edges
    // set and held false, so a quick tap still shows.
    if (down && !held) pressed = true;
    if (!down && held) released = true;
    held = down;
}

void InputState::beginFrame() {
    for (Edge& e : keys_) e.pressed = e.released = false;
    for (Edge& e : pad_) e.pressed = e.released = false;
    mouse_.pressed = mouse_.released = false;
}

void InputState::setKey(Key key, bool down) { keys_[index(key)].set(down); }

std::optional<Key> InputState::keyFromName(std::string_view name) {
    auto it = std::find(kKeyNames.begin(), kKeyNames.end(), name);
    if (it == kKeyNames.end()) return std::nullopt;
    return static_cast<Key>(it - kKeyNames.begin());
}

std::string_view InputState::keyName(Key key) { return kKeyNames[index(key)]; }

void InputState::setMousePosition(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
}

void InputState::setMouseButton(bool down) { mouse_.set(down); }

void InputState::setPadConnected(bool connected) {
    padConnected_ = connected;
    if (!connected) {
        // Goes through set() so a button held at unplugging gets its release edge instead of
        // staying held.
        for (Edge& e : pad_) e.set(false);
        axes_.fill(0);
    }
}

void InputState::setPadButton(PadButton button, bool down) { pad_[index(button)].set(down); }

void InputState::setPadAxis(PadAxis axis, float value) {
    axes_[index(axis)] = std::clamp(value, -1.0f, 1.0f);
}

} // namespace sc::gfx
