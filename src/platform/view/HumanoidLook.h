#pragma once
// The colours the procedural humanoid rig of an Animator on the same object is drawn
// in. Every enabled Animator of an active object is drawn as a figure (RigMeshes.h);
// without this component it wears RigColours' defaults.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/view/RigColours.h"

namespace sc {

class HumanoidLook : public Component {
public:
    Color skin = RigColours{}.skin;
    Color shirt = RigColours{}.shirt;
    Color trousers = RigColours{}.trousers;
    Color shoes = RigColours{}.shoes;

    RigColours colours() const { return {skin, shirt, trousers, shoes}; }

    static void describe(Fields<HumanoidLook>& f);
};

} // namespace sc
