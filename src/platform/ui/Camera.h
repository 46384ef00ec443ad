#pragma once
// A camera: it looks along its object's forward axis. Its on/off switch is the
// component's own enabled flag (the scene's "enabled"). Angles in degrees, clip
// distances in metres.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60; // vertical
    float nearClip = 0.3f;
    float farClip = 1000;

    static void describe(Fields<Camera>& f);

    // Created and destroyed: joins and leaves the run's roster of cameras, which
    // mainCamera() walks instead of searching the world every frame.
    void onCreate() final;
    void onDestroy() final;
};

// The main camera: the first enabled camera of an active object tagged
// "MainCamera", else the first enabled camera, else none ("first" in creation
// order, as a world search finds them). Valid inside the current callback only.
Camera* mainCamera(World& world);

} // namespace sc
