/*
 * Swaps a button's image and label colours when its interactable state changes. onCreate records
 * the colours to give back, and onFrame compares the Button's state with greyed_, so colours are
 * written on a change and left alone otherwise.
 */
#include "menus/GreyWhenNotInteractable.h"

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

template <> void sc::registerType<GreyWhenNotInteractable>() {
    sc::addType<GreyWhenNotInteractable>("GreyWhenNotInteractable");
}

void GreyWhenNotInteractable::describe(sc::Fields<GreyWhenNotInteractable>&) {}

namespace {

// Takes the first direct child that has a Text; deeper descendants are not searched, and null
// means there is no label to recolour.
sc::Text* labelOf(sc::SceneObject& o) {
    for (size_t i = 0; i < o.childCount(); ++i)
        if (sc::Text* t = o.child(i)->getComponent<sc::Text>()) return t;
    return nullptr;
}

} // namespace

void GreyWhenNotInteractable::onCreate() {
    if (sc::Image* image = object().getComponent<sc::Image>()) image_ = image->color;
    if (sc::Text* text = labelOf(object())) label_ = text->color;
}

void GreyWhenNotInteractable::onFrame() {
    sc::Button* button = object().getComponent<sc::Button>();
    if (!button) return;
    const bool grey = !button->isInteractable();
    if (grey == greyed_) return;
    greyed_ = grey;
    if (sc::Image* image = object().getComponent<sc::Image>())
        image->color = grey ? sc::Color{0.3f, 0.3f, 0.33f, 0.8f} : image_;
    if (sc::Text* text = labelOf(object())) text->color = grey ? sc::Color{0.6f, 0.6f, 0.62f, 1} : label_;
}
