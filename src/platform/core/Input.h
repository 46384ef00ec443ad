#pragma once
// Keys, mouse and touches of this frame. The window (or the scripted driver) feeds it
// at the start of each frame; game code reads it. Escape is the back key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vec3.h"

namespace sc {

enum class Key { Escape, Up, Down, Left, Right, W, A, S, D, Space, L, F12, Return, F3, Count };

class Input {
public:
    // Down in this frame only.
    bool keyDown(Key k) const { return down_[size_t(k)]; }
    // Held this frame (includes the frame it went down).
    bool key(Key k) const { return held_[size_t(k)]; }

    // Feeding side: press = down this frame and held until released.
    void press(Key k) {
        down_[size_t(k)] = true;
        held_[size_t(k)] = true;
    }
    void release(Key k) { held_[size_t(k)] = false; }
    // Called at the start of every frame, before new input arrives.
    void beginFrame();
    void releaseAll() {
        held_.fill(false);
        down_.fill(false);
    }

    // Pointer in window pixels (origin top left).
    float mouseX = 0, mouseY = 0;
    bool mouseDown = false; // pressed this frame
    bool mouseHeld = false;
    bool mouseUp = false; // released this frame

    // A finger on the screen, apart from the mouse: each has its own id while it stays
    // down, its position in window pixels and its edges, as the mouse's.
    struct Touch {
        std::int64_t id = 0;
        float x = 0, y = 0;
        bool down = false; // went down this frame
        bool held = false;
        bool up = false; // went up this frame
    };
    // The touches of this frame in the order they went down: those held, and those that
    // went up this frame (dropped at the next beginFrame).
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(std::int64_t id) const;
    bool touchHeld(std::int64_t id) const {
        const Touch* t = touch(id);
        return t && t->held;
    }
    // Feeding side. A touch that goes down while its id is still down starts over there;
    // a move or an up of an id that is not down is ignored (false).
    void touchDown(std::int64_t id, float x, float y);
    bool touchMove(std::int64_t id, float x, float y);
    bool touchUp(std::int64_t id, float x, float y);

    // Set by the widget input while a touch's press or release runs a widget's handlers
    // (none while the mouse's do, or outside them), so a hold-to-act control can follow
    // the pointer that pressed it.
    std::optional<std::int64_t> touchInAction;

    // The first game controller's analog controls, set by the window each frame (0
    // without one): the left stick's x (-1 full left .. 1 full right) and the
    // triggers (0 released .. 1 fully pulled).
    float padLeftX = 0, padLeftTrigger = 0, padRightTrigger = 0;

    // The device's accelerometer when it has one (none on most desktops), in m/s² along
    // the screen's axes as the player holds it: x to the right, y up, z out of the screen.
    // Held upright it reads about (0, 9.81, 0). Kept until the window (or the driver's
    // "tilt" step) reports another reading.
    std::optional<Vec3> accelerometer;

private:
    Touch* findTouch(std::int64_t id);

    std::vector<Touch> touches_;
    std::array<bool, size_t(Key::Count)> down_{};
    std::array<bool, size_t(Key::Count)> held_{};
};

} // namespace sc
