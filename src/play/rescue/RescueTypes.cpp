/*
 * Registers the rescue component types with the runtime through one call, registerTypes. The
 * registerType specializations are only declared here and are resolved at link time. A further
 * component therefore needs its header, a declaration and a call in this file.
 */
#include "play/rescue/RescueTypes.h"

#include "platform/core/Fields.h"
#include "play/rescue/IkController.h"
#include "play/rescue/PoliceLights.h"
#include "play/rescue/RadarNorth.h"
#include "play/rescue/RescuePause.h"
#include "play/rescue/RescueResults.h"
#include "play/rescue/RingProgressView.h"
#include "play/rescue/TargetArrow.h"
#include "play/rescue/TimeCounter.h"
#include "play/rescue/TimeUI.h"
#include "play/rescue/Timer.h"
#include "play/rescue/ikController1.h"
#include "play/rescue/imageScript.h"
#include "play/rescue/levelScript.h"
#include "play/rescue/navMesh.h"

namespace sc {
// C++ wants an explicit specialization declared before the first use that would instantiate the
// template, so these lines must stay ahead of registerTypes. The leading :: makes each lookup
// start at global scope instead of inside sc.
template <> void registerType<::IkController>();
template <> void registerType<::PoliceLights>();
template <> void registerType<::RescuePause>();
template <> void registerType<::RescueResults>();
template <> void registerType<::RadarNorth>();
template <> void registerType<::RingProgressView>();
template <> void registerType<::TargetArrow>();
template <> void registerType<::TimeCounter>();
template <> void registerType<::TimeUI>();
template <> void registerType<Z::Timer>();
template <> void registerType<::ikController1>();
template <> void registerType<::imageScript>();
template <> void registerType<::levelScript>();
template <> void registerType<::navMesh>();
} // namespace sc

namespace Z::rescue {

// The calls match the declarations above one for one; a type that is declared but not listed here
// is not registered by this function.
void registerTypes() {
    sc::registerType<::IkController>();
    sc::registerType<::PoliceLights>();
    sc::registerType<::RescuePause>();
    sc::registerType<::RescueResults>();
    sc::registerType<::RadarNorth>();
    sc::registerType<::RingProgressView>();
    sc::registerType<::TargetArrow>();
    sc::registerType<::TimeCounter>();
    sc::registerType<::TimeUI>();
    sc::registerType<Z::Timer>();
    sc::registerType<::ikController1>();
    sc::registerType<::imageScript>();
    sc::registerType<::levelScript>();
    sc::registerType<::navMesh>();
}

} // namespace Z::rescue
