/*
 * Lists a figure's four colours as named fields and registers the component type under its name;
 * the strings are separate from the C++ member names.
 */
#include "platform/view/HumanoidLook.h"

namespace sc {

void HumanoidLook::describe(Fields<HumanoidLook>& f) {
    f.field("skin", &HumanoidLook::skin)
        .field("shirt", &HumanoidLook::shirt)
        .field("trousers", &HumanoidLook::trousers)
        .field("shoes", &HumanoidLook::shoes);
}

template <> void registerType<HumanoidLook>() { addType<HumanoidLook>("HumanoidLook"); }

} // namespace sc
