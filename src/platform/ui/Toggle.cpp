/*
 * Stores the toggle's state and announces real changes, first to the handler list, then to code
 * subscribers. The state is written before either runs, so a handler reading isOn() sees the new
 * value.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/World.h"

namespace sc {

namespace {
// Handlers that flip the toggle back and forth would recurse without end.
constexpr int kMaxNesting = 32;
} // namespace

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (beingLoaded()) return;
    // The flip that hits this limit is still stored, but it runs no handlers, which ends the
    // recursion.
    if (depth_ >= kMaxNesting) {
        world().reportError(this, "onValueChanged", "the change handlers keep flipping the toggle; stopped");
        return;
    }
    ++depth_;
    onValueChanged.invokeWithValue(on, this, "onValueChanged");
    try {
        valueChanged_.raise(on);
    } catch (const std::exception& e) {
        world().reportError(this, "valueChanged", e.what());
    }
    --depth_;
}

void Toggle::describe(Fields<Toggle>& f) {
    f.inherit<Selectable>();
    f.property("isOn", &Toggle::isOn, &Toggle::setIsOn).field("onValueChanged", &Toggle::onValueChanged);
}

template <> void registerType<Toggle>() { addType<Toggle>("Toggle"); }

} // namespace sc
