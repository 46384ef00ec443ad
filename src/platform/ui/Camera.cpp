/*
 * Keeps cameras on their run's roster from creation to destruction, and picks the main one from
 * it.
 */
#include "platform/ui/Camera.h"

#include "platform/core/ComponentRoster.h"
#include "platform/core/World.h"

namespace sc {

void Camera::describe(Fields<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
}

template <> void registerType<Camera>() { addType<Camera>("Camera"); }

void Camera::onCreate() { ComponentRoster<Camera>::of(run()).add(*this); }

void Camera::onDestroy() { ComponentRoster<Camera>::of(run()).remove(*this); }

Camera* mainCamera(World& world) {
    Camera* firstEnabled = nullptr;
    // Returning true accepts an enabled, tagged camera. The others return false, but the first
    // enabled one is noted on the way, so one walk also finds the fallback.
    Camera* tagged = ComponentRoster<Camera>::of(world.run()).first(world, [&](Camera& c) {
        if (!c.enabled()) return false;
        if (c.object().compareTag("MainCamera")) return true;
        if (!firstEnabled) firstEnabled = &c;
        return false;
    });
    return tagged ? tagged : firstEnabled;
}

} // namespace sc
