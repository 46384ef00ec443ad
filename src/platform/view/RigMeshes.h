#pragma once
// The procedural humanoid rig drawn as primitives: boxes for the pelvis, the belly and
// the chest, spheres for the head and the hands, capsules for the limbs and boxes for
// the feet, each spanning a bone from its joint to the next joint of the pose the
// animator left this frame (after the IK pass). The rig keeps its own size; the
// object's scale does not apply, as for the rig itself.
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/view/RigColours.h"

namespace sc {

class Animator;
class HumanoidRig;

class RigMeshes {
public:
    // Meshes one figure adds to a frame.
    static constexpr int kMeshCount = 16;

    static void append(const Animator& animator, const RigColours& colours,
                       std::vector<gfx::MeshInstance>& out);
    // The same figure for a rig posed by someone else (StandingFigure).
    static void append(const HumanoidRig& rig, const RigColours& colours,
                       std::vector<gfx::MeshInstance>& out);
};

} // namespace sc
