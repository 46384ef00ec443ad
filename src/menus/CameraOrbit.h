#pragma once
// CameraOrbit: circles its object (a menu's camera) slowly round the vertical through
// `centre`, one full turn every `period` seconds, turning its heading with it, so what
// stands at the centre keeps its place on the screen while the backdrop goes round.
// It starts from the pose the scene gives the camera: the first frame shows that view.
//
// Clock: its own, the unscaled deltas summed from its first frame (a paused game or a
// time scale does not stop it; the frame rate does not change its speed). With
// `step` > 0 the camera moves only every `step` seconds (to the pose of that moment),
// so the renderer can reuse the unchanged 3D picture between steps.
// Window runs only: a headless run never moves the camera, so the driver's answers
// stay as they were. Moment: once a frame (onFrame).
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

class CameraOrbit : public sc::Component {
public:
    sc::Vec3 centre{0, 0, 0}; // world point whose vertical the camera circles
    float period = 60.0f;     // seconds for a full turn; <= 0 holds the camera still
    float step = 0.0f;        // seconds between camera moves; 0 moves it every frame

    void onFrame() override;

    // Degrees turned about the vertical after `seconds` on the orbit's clock (steps and
    // whole turns taken into account), 0 at its start.
    float angleAt(double seconds) const;
    double elapsed() const { return elapsed_; }

    static void describe(sc::Fields<CameraOrbit>& f);

private:
    bool started_ = false;
    double elapsed_ = 0;
    sc::Vec3 startPosition_;
    sc::Quat startRotation_;
};
