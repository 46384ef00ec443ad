/*
 * Runs the every-frame hook through virtual dispatch for a stretch of components, skipping those
 * not live and turning each std::exception into a scene error so the rest still run.
 */
#include "platform/core/FrameBatch.h"

#include "platform/core/World.h"

namespace sc {

void FrameBatch::runVirtual(Component* const* list, size_t from, size_t to, size_t size, World& world) {
    for (size_t i = from; i < to; ++i) {
        fetchAhead(list, i, size);
        Component* c = list[i];
        if (!live(*c)) continue;
        try {
            c->onFrame();
        } catch (const std::exception& e) {
            report(world, c, e);
        }
    }
}

void FrameBatch::report(World& world, const Component* c, const std::exception& e) {
    world.reportError(c, "every frame", e.what());
}

} // namespace sc
