#pragma once
// GreyWhenNotInteractable: draws a button that cannot be pressed greyed out. Every
// frame it follows the Button on its object: while not interactable the button's
// Image takes a grey tint and its label child's Text a dim colour; once interactable
// again both get back the colours they had when this component was created. It only
// reads the button's state, which stays its owner's.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"

class GreyWhenNotInteractable : public sc::Component {
public:
    void onCreate() override;
    void onFrame() override;

    static void describe(sc::Fields<GreyWhenNotInteractable>& f);

private:
    sc::Color image_;
    sc::Color label_;
    bool greyed_ = false;
};
