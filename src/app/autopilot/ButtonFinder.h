#pragma once
// Finds the buttons a player would press, by what they do or by what they say, and
// presses them the way a player's click does (Button::press: nothing happens unless
// the button is active, enabled and interactable).
//
// By call: a button whose onClick list calls "Type.Method", optionally with exactly
// the given argument text as the scene binds it (`3`, `"LevelSelection"`). This keeps
// the autopilot independent of object names and layouts.
// By label: a button whose own or child Text reads `label` (case-insensitive), the
// way a player reads the screen.
// Only buttons a player can use now are found: the object active in the hierarchy,
// the component enabled and interactable. `within` limits the search to a subtree.
#include <optional>
#include <string_view>

namespace sc {

class Button;
class SceneObject;
class World;

class ButtonFinder {
public:
    static Button* byCall(const World& world, std::string_view call,
                          std::optional<std::string_view> args = {}, const SceneObject* within = nullptr);
    static Button* byLabel(const World& world, std::string_view label, const SceneObject* within = nullptr);
    // Presses it as a player; a scene error in a handler is logged and the frame goes
    // on. Returns whether the handlers ran.
    static bool press(Button& button);
};

} // namespace sc
