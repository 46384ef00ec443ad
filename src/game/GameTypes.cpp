/*
 * Gathers the registration calls of the runtime's and the game's libraries behind one function.
 * They run inside the initializer of a static, so a second thread that arrives meanwhile waits
 * until the whole list is done.
 */
#include "game/GameTypes.h"

#include "ads/AdsTypes.h"
#include "ads/SettingsTypes.h"
#include "audio/GameAudioTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/boot/BootTypes.h"
#include "menus/MenuTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/driver/DriverTypes.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/view/ViewTypes.h"
#include "play/objectives/ObjectiveTypes.h"
#include "play/rescue/RescueTypes.h"

namespace sc {

void registerGameTypes() {
    // A function-local static: once per process, safe should two threads start at once.
    [[maybe_unused]] static const bool registered = [] {
        // The runtime's libraries come first, then the game's; moving a line changes the order in
        // which the steps are listed.
        ui::registerTypes();
        physics::registerTypes();
        audio::registerTypes();
        navigation::registerTypes();
        animation::registerTypes();
        graphics::registerTypes();
        view::registerTypes();
        driver::registerTypes();
        Z::framework::registerTypes();
        Z::boot::registerTypes();
        Z::settings::registerTypes();
        Z::ads::registerTypes();
        Z::audio::registerTypes();
        Z::menus::registerTypes();
        Z::objectives::registerTypes();
        Z::rescue::registerTypes();
        // The value exists only to initialize the static. If a call above throws, the static stays
        // uninitialized and the next caller runs the list again from the top.
        return true;
    }();
}

} // namespace sc
