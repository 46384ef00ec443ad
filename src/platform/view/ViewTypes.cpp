#include "platform/view/ViewTypes.h"

#include "platform/core/Fields.h"
#include "platform/view/AdChoices.h"
#include "platform/view/HumanoidLook.h"
#include "platform/view/LampGlow.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/StandingFigure.h"

namespace sc {
template <> void registerType<AdChoices>();
template <> void registerType<HumanoidLook>();
template <> void registerType<LampGlow>();
template <> void registerType<MeshRenderer>();
template <> void registerType<StandingFigure>();
} // namespace sc

namespace sc::view {

void registerTypes() {
    sc::registerType<sc::AdChoices>();
    sc::registerType<sc::HumanoidLook>();
    sc::registerType<sc::LampGlow>();
    sc::registerType<sc::MeshRenderer>();
    sc::registerType<sc::StandingFigure>();
}

} // namespace sc::view
