/*
 * Works the vehicle selection screen by pressing its buttons, at most one press in a permitted
 * frame. Each time, it works out the wanted model again from the prices and coins on screen, then
 * deals with an open dialogue, then paging, then play. No plan is kept between presses, so a
 * purchase shows up simply as a changed price; the only lasting state is the frame count and
 * whether play was pressed for a level.
 */
#include "app/autopilot/VehicleSelectionPilot.h"

#include <cstdlib>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/ButtonFinder.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Run.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sc {

namespace {
constexpr int kSettleFrames = 3;
constexpr int kPressEvery = 5;
} // namespace

int VehicleSelectionPilot::coinsShown(const ::VehicleSelection& screen) {
    // A missing label or text that isn't a number reads as 0 coins, which can't pay a positive
    // price.
    const Text* total = screen.TotalCoins.get();
    return total ? std::atoi(total->text.c_str()) : 0;
}

int VehicleSelectionPilot::wantedModel(Autopilot& autopilot, ::VehicleSelection& screen, bool& buy) const {
    buy = false;
    std::vector<Cars>& cars = screen.cars;
    const int models = int(cars.size());
    if (autopilot.wantsPlough() && models > kPlough) {
        // A price above zero marks a locked model; zero or less means it can be played.
        const int price = cars[kPlough].price();
        if (price > 0 && coinsShown(screen) >= price) {
            buy = true;
            return kPlough;
        }
        if (autopilot.missionDue(price <= 0)) return kPlough;
    }
    for (int i = 0; i < models; ++i)
        if (i != kPlough && cars[size_t(i)].price() <= 0) return i;
    return 0;
}

void VehicleSelectionPilot::step(Autopilot& autopilot) {
    ++frames_;
    Run& run = autopilot.run();
    // With these constants the first action falls on frame 5, then 10, 15 and so on, which gives
    // the screen time to respond to a press.
    if (played_ || frames_ < kSettleFrames || run.sceneLoadPending() || frames_ % kPressEvery != 0) return;
    World& world = run.world();
    ::VehicleSelection* screen = world.findFirst<::VehicleSelection>();
    if (!screen) return;

    bool buy = false;
    const int want = wantedModel(autopilot, *screen, buy);
    // An open dialogue first: confirm a purchase that is wanted, close anything else.
    if (SceneObject* dialog = screen->lockdlg.get(); dialog && dialog->activeInHierarchy()) {
        // Unlocking is pressed only while the wanted model is the one shown; otherwise the
        // dialogue is closed and paging resumes.
        Button* b = buy && screen->shown() == want
                        ? ButtonFinder::byCall(world, "VehicleSelection.UnlockCar", {}, dialog)
                        : ButtonFinder::byCall(world, "UIHelper.setActiveObjectFalse", {}, dialog);
        if (b && ButtonFinder::press(*b)) {
            autopilot.progressed();
            if (buy) autopilot.log("bought model " + std::to_string(want));
        }
        return;
    }
    if (SceneObject* dialog = screen->noEnoughCoins.get(); dialog && dialog->activeInHierarchy()) {
        if (Button* b = ButtonFinder::byCall(world, "UIHelper.setActiveObjectFalse", {}, dialog))
            if (ButtonFinder::press(*b)) autopilot.progressed();
        return;
    }
    if (screen->shown() != want) {
        if (Button* b = ButtonFinder::byCall(world, "VehicleSelection.OnNext"))
            if (ButtonFinder::press(*b)) autopilot.progressed();
        return;
    }
    Button* play = ButtonFinder::byCall(world, "VehicleSelection.OnPlay");
    if (!play) return;
    // The level kind is announced before the press. When buying, play is only the way to the
    // purchase dialogue, so no level is announced and played_ stays false, leaving later steps to
    // confirm.
    if (!buy)
        autopilot.startingPlay(want == kPlough ? LevelResult::Kind::Mission : LevelResult::Kind::Rescue);
    if (ButtonFinder::press(*play)) {
        autopilot.progressed();
        if (!buy) {
            played_ = true;
            autopilot.log("playing with model " + std::to_string(want));
        }
    }
}

} // namespace sc
