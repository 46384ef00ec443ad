#pragma once
// EscapeKeyHandler: shows `objectToEnable` (optional) on the frame the back key
// (escape) goes down. It never hides it.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class EscapeKeyHandler : public sc::Component {
public:
    sc::Ref<sc::SceneObject> objectToEnable;

    void onFrame() override;

    static void describe(sc::Fields<EscapeKeyHandler>& f);
};
