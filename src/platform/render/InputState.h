#pragma once
// The input of one frame as the window saw it: keys the game uses (held, and went down
// or up this frame), the mouse, the touches (each finger apart from the mouse), the
// first game controller and the close request. Escape and the platform's back key are the same key.
// Window::pumpEvents fills it; tests can set it directly.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"

namespace sc::gfx {

enum class Key { Up, Down, Left, Right, W, A, S, D, Space, L, F12, Escape, Return, F3, Count };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    Count
};
enum class TouchPhase { Down, Move, Up };
// A finger's event: its id (SDL's, unique while the finger is down), its position in
// pixels of the drawable.
struct TouchEvent {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Down;
    float x = 0, y = 0;
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class InputState {
public:
    // Clears this frame's edges (went down, went up); held states carry over.
    void beginFrame();

    void setKey(Key key, bool down);
    bool held(Key key) const { return keys_[index(key)].held; }
    bool pressed(Key key) const { return keys_[index(key)].pressed; }
    bool released(Key key) const { return keys_[index(key)].released; }

    // Key names as scripts spell them: "up", "down", "left", "right", "w", "a", "s",
    // "d", "space", "l", "f12", "escape", "return".
    static std::optional<Key> keyFromName(std::string_view name);
    static std::string_view keyName(Key key);

    // Pixels of the drawable, origin top left.
    void setMousePosition(float x, float y);
    void setMouseButton(bool down);
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }
    bool mouseHeld() const { return mouse_.held; }
    bool mousePressed() const { return mouse_.pressed; }
    bool mouseReleased() const { return mouse_.released; }

    // This frame's finger events, in the order they came.
    void addTouch(const TouchEvent& e) { touchEvents_.push_back(e); }
    const std::vector<TouchEvent>& touchEvents() const { return touchEvents_; }

    void setPadConnected(bool connected);
    void setPadButton(PadButton button, bool down);
    // Sticks -1..1 (y down positive, as controllers report it), triggers 0..1.
    void setPadAxis(PadAxis axis, float value);
    bool padConnected() const { return padConnected_; }
    bool padHeld(PadButton b) const { return pad_[index(b)].held; }
    bool padPressed(PadButton b) const { return pad_[index(b)].pressed; }
    float padAxis(PadAxis a) const { return axes_[index(a)]; }

    void requestClose() { closeRequested_ = true; }
    bool closeRequested() const { return closeRequested_; }

    // The application's place: in the background (a phone's home button or call, a
    // minimised window) and whether the window has the keyboard focus. Both carry over
    // from frame to frame until the window reports a change.
    void setInBackground(bool background) { inBackground_ = background; }
    bool inBackground() const { return inBackground_; }
    void setFocused(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }

    // The accelerometer's last reading in m/s² along the screen's axes (x right, y up, z
    // out of the screen); none without a sensor.
    void setAccelerometer(float x, float y, float z) { accelerometer_ = Vec3{x, y, z}; }
    const std::optional<Vec3>& accelerometer() const { return accelerometer_; }

private:
    struct Edge {
        bool held = false, pressed = false, released = false;
        void set(bool down);
    };
    template <typename E> static std::size_t index(E e) { return static_cast<std::size_t>(e); }

    std::array<Edge, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<Edge, static_cast<std::size_t>(PadButton::Count)> pad_{};
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes_{};
    Edge mouse_;
    std::vector<TouchEvent> touchEvents_;
    float mouseX_ = 0, mouseY_ = 0;
    bool padConnected_ = false;
    bool closeRequested_ = false;
    bool inBackground_ = false;
    bool focused_ = true;
    std::optional<Vec3> accelerometer_;
};

} // namespace sc::gfx
