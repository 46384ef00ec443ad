// Keys and controller buttons from the window into the run's input.
#include <gtest/gtest.h>

#include "platform/view/WindowInput.h"

using namespace sc;

namespace {

// Holds both ends of the path, the window's raw state and the run's input, with the feeder between
// them. The tests change the window and read only the run's input.
struct WindowInputTest : ::testing::Test {
    WindowInput feeder;
    gfx::InputState window;
    Input in;
    // One frame: the window's events, then the run's frame, which ends with beginFrame.
    template <class F> void frame(F&& events) {
        // The window starts its frame before the events arrive, so they count for this frame. The
        // input starts its frame before feed, so the presses feed reports are still fresh when the
        // test reads them.
        window.beginFrame();
        events();
        in.beginFrame();
        feeder.feed(window, {}, 1280, 720, in, nullptr);
    }
};

TEST_F(WindowInputTest, KeysGoDownOnceStayHeldAndComeUp) {
    frame([&] { window.setKey(gfx::Key::Up, true); });
    EXPECT_TRUE(in.keyDown(Key::Up));
    EXPECT_TRUE(in.key(Key::Up));
    // No event arrives in this frame: the key stays held because the window still has it down,
    // while the press itself is over.
    frame([] {});
    EXPECT_FALSE(in.keyDown(Key::Up));
    EXPECT_TRUE(in.key(Key::Up));
    frame([&] { window.setKey(gfx::Key::Up, false); });
    EXPECT_FALSE(in.key(Key::Up));

    // Down and up between two frames: still down for one frame, not held.
    frame([&] {
        // The key is already up again when feed runs, so the held state alone would miss this
        // press.
        window.setKey(gfx::Key::Escape, true);
        window.setKey(gfx::Key::Escape, false);
    });
    EXPECT_TRUE(in.keyDown(Key::Escape));
    EXPECT_FALSE(in.key(Key::Escape));

    // Each key is released before the next one goes down, so a pair mapped to the wrong key cannot
    // pass on a leftover press.
    for (auto [gk, k] : {std::pair{gfx::Key::W, Key::W}, std::pair{gfx::Key::Space, Key::Space},
                         std::pair{gfx::Key::L, Key::L}, std::pair{gfx::Key::Return, Key::Return},
                         std::pair{gfx::Key::F12, Key::F12}, std::pair{gfx::Key::Right, Key::Right}}) {
        frame([&] { window.setKey(gk, true); });
        EXPECT_TRUE(in.keyDown(k)) << gfx::InputState::keyName(gk);
        frame([&] { window.setKey(gk, false); });
        EXPECT_FALSE(in.key(k)) << gfx::InputState::keyName(gk);
    }
}

TEST_F(WindowInputTest, TheControllerActsAsKeysAndSharesThemWithTheKeyboard) {
    frame([&] {
        window.setPadConnected(true);
        window.setPadAxis(gfx::PadAxis::TriggerRight, 0.9f);
        window.setPadAxis(gfx::PadAxis::LeftX, -0.8f);
        window.setPadButton(gfx::PadButton::B, true);
    });
    EXPECT_TRUE(in.keyDown(Key::Up)) << "right trigger: throttle";
    EXPECT_TRUE(in.key(Key::Left)) << "stick to the left";
    EXPECT_FALSE(in.key(Key::Right));
    EXPECT_TRUE(in.keyDown(Key::Escape)) << "B: back";

    frame([&] {
        window.setKey(gfx::Key::Up, true); // the keyboard too: no second press
        window.setPadAxis(gfx::PadAxis::LeftX, -0.3f);
    });
    EXPECT_FALSE(in.keyDown(Key::Up));
    EXPECT_FALSE(in.key(Key::Left)) << "inside the dead half of the stick";
    // Up has two holders by now, the trigger and the keyboard, and letting go of one must not
    // release it.
    frame([&] { window.setPadAxis(gfx::PadAxis::TriggerRight, 0); });
    EXPECT_TRUE(in.key(Key::Up)) << "the keyboard still holds it";
    // B never gets a release event, so losing the connection has to end the Escape it was holding.
    frame([&] { window.setPadConnected(false); });
    EXPECT_FALSE(in.key(Key::Escape)) << "a controller that goes away lets go";
}

} // namespace
