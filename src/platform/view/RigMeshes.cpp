/*
 * Builds a standing figure out of simple solids placed on an animator's current bone pose.
 * append() lists the body parts, and Figure turns each into a mesh instance: span() fills the
 * stretch between two joints and at() hangs a solid on one joint. Nothing is kept between calls;
 * the meshes go to the end of the caller's list.
 */
#include "platform/view/RigMeshes.h"

#include "platform/animation/Animator.h"
#include "platform/view/ViewMath.h"

namespace sc {

namespace {

using B = HumanBone;
using gfx::PrimitiveKind;

// Holds references only, so it must not outlive the animator or the list it was made with.
struct Figure {
    const Animator& animator;
    std::vector<gfx::MeshInstance>& out;

    BonePose bone(B b) const { return animator.GetBoneTransform(b); }

    void add(PrimitiveKind kind, Vec3 centre, Quat rotation, Vec3 size, Color c) {
        out.push_back({.kind = kind, .model = view::modelMatrix(centre, rotation, size), .colour = c});
    }
    // A solid from joint `from` to joint `to`, turned like bone `from` (whose local -y
    // points at `to`). Capsules are 2 units long in their own space, boxes 1.
    void span(PrimitiveKind kind, B from, B to, float width, float depth, Color c) {
        const BonePose a = bone(from), b = bone(to);
        const float length = Vec3::distance(a.position, b.position);
        // A capsule is 2 long before scaling, so a limb of 0.3 needs a scale of 0.15, while a box
        // needs the full 0.3. Since the length is measured from the pose, the solid reaches from
        // joint to joint.
        const float along = kind == PrimitiveKind::Box ? length : length * 0.5f;
        add(kind, Vec3::lerp(a.position, b.position, 0.5f), a.rotation, {width, along, depth}, c);
    }
    // A solid hanging off a bone's joint: `offset` in the bone's frame.
    void at(PrimitiveKind kind, B b, Vec3 offset, Vec3 size, Color c) {
        // The offset turns with the bone, so the part keeps its place when the bone tilts: the
        // head's 0.13 along y follows a nod.
        const BonePose p = bone(b);
        add(kind, p.position + p.rotation * offset, p.rotation, size, c);
    }
    void arm(B upper, B lower, B hand, const RigColours& c) {
        span(PrimitiveKind::Capsule, upper, lower, 0.11f, 0.11f, c.shirt);
        span(PrimitiveKind::Capsule, lower, hand, 0.09f, 0.09f, c.skin);
        at(PrimitiveKind::Sphere, hand, {0, -0.05f, 0}, {0.09f, 0.11f, 0.09f}, c.skin);
    }
    void leg(B upper, B lower, B foot, const RigColours& c) {
        span(PrimitiveKind::Capsule, upper, lower, 0.15f, 0.15f, c.trousers);
        span(PrimitiveKind::Capsule, lower, foot, 0.12f, 0.12f, c.trousers);
        // Pushed 0.05 along the foot's z, so the box of length 0.25 reaches 0.175 to one side of
        // the joint and 0.075 to the other.
        at(PrimitiveKind::Box, foot, {0, -0.01f, 0.05f}, {0.11f, 0.08f, 0.25f}, c.shoes);
    }
};

} // namespace

void RigMeshes::append(const Animator& animator, const RigColours& c, std::vector<gfx::MeshInstance>& out) {
    // Four solids for the trunk and head, three for each arm and three for each leg make 4 + 6 + 6
    // = 16, which is kMeshCount; the two must change together.
    Figure f{animator, out};
    f.at(PrimitiveKind::Box, B::Hips, {0, 0.02f, 0}, {0.34f, 0.18f, 0.2f}, c.trousers);
    f.span(PrimitiveKind::Box, B::Hips, B::Chest, 0.32f, 0.19f, c.shirt);
    f.span(PrimitiveKind::Box, B::Chest, B::Head, 0.44f, 0.22f, c.shirt);
    f.at(PrimitiveKind::Sphere, B::Head, {0, 0.13f, 0}, {0.24f, 0.27f, 0.25f}, c.skin);
    f.arm(B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, c);
    f.arm(B::RightUpperArm, B::RightLowerArm, B::RightHand, c);
    f.leg(B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, c);
    f.leg(B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, c);
}

} // namespace sc
