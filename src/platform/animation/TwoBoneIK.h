#pragma once
// Two-bone inverse kinematics (an arm: shoulder, elbow, hand), solved exactly with
// the law of cosines.
#include "platform/math/Vec3.h"

namespace sc {

struct TwoBoneSolution {
    Vec3 middle;  // the elbow
    Vec3 end;     // the hand
    bool reached; // the end is on the target (else it points at it, fully stretched or folded)
};

// `root` is the shoulder, `upper` and `lower` the bone lengths (metres), `bendHint` a
// direction the elbow should bend towards (its part along the root-target line is
// ignored; any direction perpendicular to that line is used when nothing is left).
// `current` is the end's direction used when the target sits on the root.
TwoBoneSolution solveTwoBone(Vec3 root, float upper, float lower, Vec3 target, Vec3 bendHint,
                             Vec3 current = Vec3{0, -1, 0});

} // namespace sc
