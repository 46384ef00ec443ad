#pragma once
// A follow camera: keeps its object `distance` metres behind its target (behind the
// target's heading, turned about the vertical only) and `height` metres above it,
// and looks at the target. Put it on the object of a Camera.
//
// Moment: AnimationService step 6, after every object and rig has moved this frame.
// Smoothing: each frame the camera covers the fraction 1 - exp(-damping * dt) of the
// way to where it wants to be (dt scaled: a paused game holds the camera still), so
// the approach does not depend on the frame rate; `damping` <= 0 follows rigidly.
// No target (unset or destroyed): the camera stays where it is.
//
// steadyWhileReversing: once the target moves backwards (against its heading, faster
// than kReverseSpeed, judged from its movement between frames), the camera stops
// swinging round with every turn of the target: it keeps the heading it looked along
// when reversing began and turns it towards the target's heading only slowly
// (kReverseTurnDamping per second), so a driver backing up and steering sees a steady
// picture. Driving forwards again (faster than kReverseSpeed) ends it.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace sc {

class SmoothFollow : public Component {
public:
    Ref<SceneObject> target;
    float distance = 10.0f; // metres behind
    float height = 5.0f;    // metres above
    float damping = 3.0f;   // per second
    bool steadyWhileReversing = false;

    static constexpr float kReverseSpeed = 0.5f;        // m/s
    static constexpr float kReverseTurnDamping = 0.15f; // per second

    // Where the camera wants to be for the target's current pose.
    Vec3 wantedPosition() const;
    // Called by AnimationService once per frame.
    void follow(float dt);

    void onCreate() override;
    bool reversing() const { return reversing_; }

    static void describe(Fields<SmoothFollow>& f);

private:
    // The target's heading on the ground plane (its forward without the vertical).
    Vec3 targetHeading() const;
    void trackReversing(float dt);

    Vec3 lastTargetPosition_;
    bool hasLastTarget_ = false;
    bool reversing_ = false;
    Vec3 heldHeading_; // while reversing
};

} // namespace sc
