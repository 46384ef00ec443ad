#pragma once
// Text in the 3D world, drawn at its object's transform facing along its forward
// axis; `characterSize` is the height of a line in metres. Not a canvas widget: it
// has no rectangle and takes no pointer hits.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace sc {

class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 1;
    Color color = Color::white();

    static void describe(Fields<TextMesh>& f);
};

} // namespace sc
