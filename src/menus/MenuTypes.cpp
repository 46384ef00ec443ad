/*
 * Gathers the menus' component registrations behind one function. The registerType specialisations
 * are declared here and called in registerTypes, while their bodies are defined elsewhere,
 * CameraOrbit's for example beside its describe.
 */
#include "menus/MenuTypes.h"

#include "menus/BackKeyPanels.h"
#include "menus/CameraOrbit.h"
#include "menus/GreyWhenNotInteractable.h"
#include "menus/LevelController.h"
#include "menus/LevelTileMarks.h"
#include "menus/LinkNotice.h"
#include "menus/MainMenuControler.h"
#include "menus/UIHelper.h"
#include "menus/VehicleCard.h"
#include "menus/VehicleSelection.h"
#include "menus/lvlcmplt.h"
#include "platform/core/Fields.h"

namespace sc {
// C++ requires an explicit specialisation to be declared before the first use that would
// instantiate it, so these lines must stay above registerTypes. A new component needs a line in
// both lists.
template <> void registerType<::BackKeyPanels>();
template <> void registerType<::CameraOrbit>();
template <> void registerType<::GreyWhenNotInteractable>();
template <> void registerType<::LevelController>();
template <> void registerType<::LevelTileMarks>();
template <> void registerType<::LinkNotice>();
template <> void registerType<::MainMenuControler>();
template <> void registerType<::UIHelper>();
template <> void registerType<::VehicleSelection>();
template <> void registerType<::VehicleCard>();
template <> void registerType<::lvlcmplt>();
} // namespace sc

namespace Z::menus {

// Cars is not listed: it is a plain record held by VehicleSelection, not an sc::Component.
void registerTypes() {
    sc::registerType<::BackKeyPanels>();
    sc::registerType<::CameraOrbit>();
    sc::registerType<::GreyWhenNotInteractable>();
    sc::registerType<::LevelController>();
    sc::registerType<::LevelTileMarks>();
    sc::registerType<::LinkNotice>();
    sc::registerType<::MainMenuControler>();
    sc::registerType<::UIHelper>();
    sc::registerType<::VehicleSelection>();
    sc::registerType<::VehicleCard>();
    sc::registerType<::lvlcmplt>();
}

} // namespace Z::menus
