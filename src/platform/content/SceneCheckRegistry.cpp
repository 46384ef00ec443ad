/*
 * Created on the first call, so registrations made during static initialization find it ready.
 */
#include "platform/content/SceneCheckRegistry.h"

namespace sc {

SceneCheckRegistry& SceneCheckRegistry::instance() {
    static SceneCheckRegistry registry;
    return registry;
}

} // namespace sc
