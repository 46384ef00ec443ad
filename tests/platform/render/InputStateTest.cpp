/*
 * Checks how key, mouse and controller events become per-frame input state, and how the window
 * code parses sizes and reports a missing display. The input tests play the event source
 * themselves: beginFrame opens a frame, setters report changes, and queries are read before the
 * next beginFrame. A press is gone after that call, while a held key stays held. The display test
 * changes the process environment through a scope guard that restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/InputState.h"
#include "platform/render/Window.h"

namespace sc::gfx {
namespace {

TEST(InputStateTest, PressAndReleaseEdgesLastOneFrameAndHoldCarriesOver) {
    InputState in;
    in.beginFrame();
    in.setKey(Key::Space, true);
    EXPECT_TRUE(in.pressed(Key::Space));
    EXPECT_TRUE(in.held(Key::Space));
    in.setKey(Key::Space, true); // key repeat is not a new press
    in.beginFrame();
    EXPECT_FALSE(in.pressed(Key::Space));
    EXPECT_TRUE(in.held(Key::Space));
    in.setKey(Key::Space, false);
    EXPECT_TRUE(in.released(Key::Space));
    EXPECT_FALSE(in.held(Key::Space));

    // A tap inside one frame still reports the press.
    in.beginFrame();
    in.setMouseButton(true);
    in.setMouseButton(false);
    EXPECT_TRUE(in.mousePressed());
    EXPECT_TRUE(in.mouseReleased());
    EXPECT_FALSE(in.mouseHeld());
}

TEST(InputStateTest, KeyNamesRoundTripAndUnknownNamesAreRefused) {
    // Relies on the keys being numbered from 0 without gaps and Count coming last; a key added
    // before Count is covered too.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        Key key = static_cast<Key>(k);
        EXPECT_EQ(InputState::keyFromName(InputState::keyName(key)), key);
    }
    EXPECT_EQ(InputState::keyFromName("escape"), Key::Escape);
    EXPECT_FALSE(InputState::keyFromName("Escape").has_value());
    EXPECT_FALSE(InputState::keyFromName("").has_value());
}

TEST(InputStateTest, ControllerDisconnectReleasesEverything) {
    InputState in;
    in.setPadConnected(true);
    in.setPadButton(PadButton::A, true);
    in.setPadAxis(PadAxis::LeftX, 3.0f);
    EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), 1.0f);
    // No release event arrives for a pad that is unplugged, so without this reset the button would
    // stay held.
    in.setPadConnected(false);
    EXPECT_FALSE(in.padHeld(PadButton::A));
    EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), 0.0f);
}

TEST(WindowTest, ParseSize) {
    // Either case of x separates two positive whole numbers, and nothing may follow them: 12a0x720
    // fails despite its leading digits.
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } table[] = {
        {"1280x720", true, 1280, 720}, {"640X480", true, 640, 480}, {"1280", false, 0, 0},
        {"0x720", false, 0, 0},        {"12a0x720", false, 0, 0},   {"1280x", false, 0, 0},
        {"-5x10", false, 0, 0},        {"800x600x", false, 0, 0},
    };
    for (const Case& c : table) {
        int w = 0, h = 0;
        EXPECT_EQ(Window::parseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv or
        // unsetenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was unset, which differs from being set to an empty
        // text.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WindowTest, NoDisplayGivesAClearMessageInsteadOfAnInvisibleWindow) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    auto window = Window::open({.hidden = true}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

} // namespace
} // namespace sc::gfx
