/*
 * Searches the world's buttons in the order findAll gives them and returns the first that is
 * interactable, lies in the asked subtree and matches by handler or by text. A null result means
 * that no button fits at present, so callers test for it before they press.
 */
#include "app/autopilot/ButtonFinder.h"

#include <cctype>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sc {

namespace {

bool inside(const SceneObject& object, const SceneObject* within) {
    // The walk up the parents starts at the object itself, so a button sitting on `within` counts
    // as inside.
    if (!within) return true;
    for (const SceneObject* o = &object; o; o = o->parent().get())
        if (o == within) return true;
    return false;
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter for bytes above 127: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A handler line reads "Path Type.Method(args)" (HandlerList::describe).
bool calls(const std::string& line, std::string_view call, std::optional<std::string_view> args) {
    // The leading space and the bracket pin both ends of the name: " A.Go(" matches neither
    // "BA.Go(" nor "A.GoBack(".
    const std::string head = " " + std::string(call) + "(";
    const size_t at = line.find(head);
    if (at == std::string::npos) return false;
    if (!args) return true;
    const size_t open = at + head.size();
    // The arguments and one closing bracket must use up the line, so asking for `1` does not match
    // "(10)".
    return line.size() == open + args->size() + 1 && line.compare(open, args->size(), *args) == 0 &&
           line.back() == ')';
}

} // namespace

Button* ButtonFinder::byCall(const World& world, std::string_view call, std::optional<std::string_view> args,
                             const SceneObject* within) {
    for (Button* b : world.findAll<Button>()) {
        if (!b->isInteractable() || !inside(b->object(), within)) continue;
        for (const std::string& line : b->onClick.describe())
            if (calls(line, call, args)) return b;
    }
    return nullptr;
}

Button* ButtonFinder::byLabel(const World& world, std::string_view label, const SceneObject* within) {
    for (Button* b : world.findAll<Button>()) {
        if (!b->isInteractable() || !inside(b->object(), within)) continue;
        for (Text* t : b->object().getComponentsInChildren<Text>())
            if (sameText(t->text, label)) return b;
    }
    return nullptr;
}

bool ButtonFinder::press(Button& button) {
    bool ran = false;
    // An error that leaves press early skips the assignment, so the result stays false.
    button.world().guard(button, "autopilot click", [&] { ran = button.press(); });
    return ran;
}

} // namespace sc
