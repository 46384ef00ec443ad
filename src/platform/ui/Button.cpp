#include "platform/ui/Button.h"

namespace sc {

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke(this, "onClick");
    return true;
}

void Button::describe(Fields<Button>& f) {
    f.inherit<Selectable>();
    f.field("onClick", &Button::onClick);
}

static const Registration<Button> registration{"Button"};

} // namespace sc
