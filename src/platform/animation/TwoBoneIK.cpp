/*
 * Places the elbow and the hand of a two-bone limb: the target distance is limited to what the
 * bones can span, the law of cosines gives the angle at the root, and the bend hint decides to
 * which side the elbow goes.
 */
#include "platform/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace sc {

TwoBoneSolution solveTwoBone(Vec3 root, float upper, float lower, Vec3 target, Vec3 bendHint, Vec3 current) {
    const Vec3 toTarget = target - root;
    float d = toTarget.length();
    Vec3 dir = d > 1e-6f ? toTarget / d : current.normalized();
    if (dir.sqrLength() == 0.0f) dir = Vec3{0, -1, 0};

    const float minReach = std::abs(upper - lower);
    const float maxReach = upper + lower;
    // Tested before the clamp, which would make every distance look reachable.
    const bool reached = d >= minReach - 1e-5f && d <= maxReach + 1e-5f;
    d = std::clamp(d, minReach, maxReach);

    // Elbow angle at the shoulder from the triangle (upper, lower, d).
    float cosA = d > 1e-6f ? (upper * upper + d * d - lower * lower) / (2.0f * upper * d) : 1.0f;
    // With bones of 0.30 and 0.28 and d = 0.50 the ratio is 0.2616 / 0.30 = 0.872; rounding near
    // full stretch could take it past 1.
    cosA = std::clamp(cosA, -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));

    Vec3 bend = bendHint - dir * bendHint.dot(dir);
    if (bend.sqrLength() < 1e-8f) {
        bend = dir.cross(Vec3::right());
        if (bend.sqrLength() < 1e-8f) bend = dir.cross(Vec3::forward());
    }
    bend = bend.normalized();

    const Vec3 middle = root + dir * (upper * cosA) + bend * (upper * sinA);
    const Vec3 end = root + dir * d;
    return {middle, end, reached};
}

} // namespace sc
