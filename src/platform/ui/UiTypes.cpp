/*
 * Registers the UI component types through one call, registerTypes(). Each type's describe() and
 * registration live with the type itself.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CameraShake.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelPop.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/Toggle.h"

namespace sc {
// These declarations must precede the calls below: they tell the compiler that a specialisation is
// defined in another source file, so it does not instantiate the general template. A new UI type
// needs a declaration here and a call in registerTypes().
template <> void registerType<Button>();
template <> void registerType<Camera>();
template <> void registerType<CameraShake>();
template <> void registerType<Canvas>();
template <> void registerType<Image>();
template <> void registerType<PanelPop>();
template <> void registerType<Slider>();
template <> void registerType<Text>();
template <> void registerType<TextMesh>();
template <> void registerType<Toggle>();
} // namespace sc

namespace sc::ui {

void registerTypes() {
    sc::registerType<sc::Button>();
    sc::registerType<sc::Camera>();
    sc::registerType<sc::CameraShake>();
    sc::registerType<sc::Canvas>();
    sc::registerType<sc::Image>();
    sc::registerType<sc::PanelPop>();
    sc::registerType<sc::Slider>();
    sc::registerType<sc::Text>();
    sc::registerType<sc::TextMesh>();
    sc::registerType<sc::Toggle>();
}

} // namespace sc::ui
