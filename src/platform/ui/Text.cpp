/*
 * Registers the text widget under the name "Text", with its own four fields added to those
 * inherited from Widget.
 */
#include "platform/ui/Text.h"

namespace sc {

void Text::describe(Fields<Text>& f) {
    f.inherit<Widget>();
    f.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("color", &Text::color);
}

template <> void registerType<Text>() { addType<Text>("Text"); }

} // namespace sc
