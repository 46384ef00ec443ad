#pragma once
// An on/off toggle. Whenever isOn really changes, by a player or by code, it runs
// onValueChanged (dynamic entries get the new state) and then raises
// valueChanged(); setting the state it has does nothing, so handlers that write
// the state back settle. While the scene loader sets the fields nothing fires.
#include "platform/core/Event.h"
#include "platform/core/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace sc {

class Toggle : public Selectable {
public:
    HandlerList onValueChanged{HandlerArg::Bool};
    // Code-side subscribers, after the handler list.
    Event<bool>& valueChanged() { return valueChanged_; }

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // A player's click flips it.
    void pointerClicked() override { setIsOn(!isOn()); }

    static void describe(Fields<Toggle>& f);

private:
    bool isOn_ = true;
    int depth_ = 0;
    Event<bool> valueChanged_;
};

} // namespace sc
