#include "platform/ui/Camera.h"

#include "platform/core/World.h"

namespace sc {

void Camera::describe(Fields<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
}

template <> void registerType<Camera>() { addType<Camera>("Camera"); }

Camera* mainCamera(World& world) {
    Camera* firstEnabled = nullptr;
    for (Camera* c : world.findAll<Camera>()) { // objects active in the hierarchy only
        if (!c->enabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!firstEnabled) firstEnabled = c;
    }
    return firstEnabled;
}

} // namespace sc
