#pragma once
// A person who stays put, drawn as the same procedural humanoid as the walkers but
// without an Animator: the renderer poses its rig when it draws (an idle pose, the head
// turned towards what the person watches), again only after the object or the fields
// change, so a headless run does no work for it and a still crowd next to none. Colours from a HumanoidLook
// on the same object, as for the walkers; no shadow (see SceneRenderer).
//
// Poses: "Stand" (arms down), "HandsOnHips", "ArmsCrossed", "Wave" (one hand up,
// waving), "Phone" (a hand at the ear), "Point" (an arm out ahead), "Lying" (on the
// back on the ground, the head towards the object's +z, the arms by the sides).
// `lookAt`: a point in the object's own axes the head turns to (standing poses).
// The figure stands on its object's origin facing its +z; lying, it is centred there.
#include <utility>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/Codec.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

enum class FigurePose { Stand, HandsOnHips, ArmsCrossed, Wave, Phone, Point, Lying };

template <> struct EnumNames<FigurePose> {
    static constexpr std::pair<const char*, FigurePose> values[] = {
        {"Stand", FigurePose::Stand},
        {"HandsOnHips", FigurePose::HandsOnHips},
        {"ArmsCrossed", FigurePose::ArmsCrossed},
        {"Wave", FigurePose::Wave},
        {"Phone", FigurePose::Phone},
        {"Point", FigurePose::Point},
        {"Lying", FigurePose::Lying},
    };
};

class StandingFigure : public Component {
public:
    FigurePose pose = FigurePose::Stand;
    Vec3 lookAt{0, 1.6f, 5};

    // The rig in the pose; the renderer calls it before drawing.
    const HumanoidRig& posed();

    static void describe(Fields<StandingFigure>& f);

private:
    struct Key {
        Vec3 position;
        Quat rotation;
        FigurePose pose;
        Vec3 lookAt;
        bool operator==(const Key&) const = default;
    };
    HumanoidRig rig_;
    Key key_{};
    bool posedOnce_ = false;
};

} // namespace sc
