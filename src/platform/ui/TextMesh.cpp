/*
 * Registers the world-space text component as "TextMesh" with three loadable fields and no
 * inherited widget fields.
 */
#include "platform/ui/TextMesh.h"

namespace sc {

void TextMesh::describe(Fields<TextMesh>& f) {
    f.field("text", &TextMesh::text)
        .field("characterSize", &TextMesh::characterSize)
        .field("color", &TextMesh::color);
}

template <> void registerType<TextMesh>() { addType<TextMesh>("TextMesh"); }

} // namespace sc
