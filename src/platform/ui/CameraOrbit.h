#pragma once
// A slow turn round a showpiece (the menus' vehicle): each frame its object, a camera,
// stands `radius` metres from `target` and `height` metres above it, `degreesPerSecond`
// further round (unscaled time, so a paused menu still turns), looking at the point
// `lookHeight` metres above the target. It starts where the camera stands in the scene.
// Window runs only: a headless run leaves the camera where the scene put it, so the
// menus' scripted runs see the same camera every time. Moment: once a frame (onFrame).
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace sc {

class CameraOrbit : public Component {
public:
    Ref<SceneObject> target;
    float radius = 7.0f;
    float height = 2.0f;
    float lookHeight = 0.5f;
    float degreesPerSecond = 8.0f;

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(Fields<CameraOrbit>& f);

private:
    float startDegrees_ = 0;
    double startTime_ = 0;
};

} // namespace sc
