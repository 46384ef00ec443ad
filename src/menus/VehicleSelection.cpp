/*
 * Steps through the vehicles, shows the current one's price, and either starts the game with it or
 * offers it for sale. `no` is the shared index into both Models and cars, so the two must be in
 * the same order and cars needs an entry for each model. OnNext and OnPrevious move it and
 * UpdateUI redraws the labels from it. For a locked vehicle OnPlay opens the purchase dialogue;
 * UnlockCar then spends the coins and sets the price to 0, so a later OnPlay takes the unlocked
 * branch.
 */
#include "menus/VehicleSelection.h"

#include <string>

#include "audio/ZAudioManager.h"
#include "framework/GameManager.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<VehicleSelection>() { sc::addType<VehicleSelection>("VehicleSelection"); }

void VehicleSelection::describe(sc::Fields<VehicleSelection>& f) {
    f.field("cars", &VehicleSelection::cars)
        .field("_ButtonClip", &VehicleSelection::_ButtonClip)
        .field("Models", &VehicleSelection::Models)
        .field("Loading", &VehicleSelection::Loading)
        .field("lockdlg", &VehicleSelection::lockdlg)
        .field("lockImage", &VehicleSelection::lockImage)
        .field("lockPriceText", &VehicleSelection::lockPriceText)
        .field("lockDLGPriceText", &VehicleSelection::lockDLGPriceText)
        .field("TotalCoins", &VehicleSelection::TotalCoins)
        .field("noEnoughCoins", &VehicleSelection::noEnoughCoins)
        .method("OnNext", &VehicleSelection::OnNext)
        .method("OnPrevious", &VehicleSelection::OnPrevious)
        .method("OnPlay", &VehicleSelection::OnPlay)
        .method("OnBack", &VehicleSelection::OnBack)
        .method("UnlockCar", &VehicleSelection::UnlockCar)
        .method("ButtonSound", &VehicleSelection::ButtonSound);
}

// Hides the lock parts first and shows them again for a priced vehicle, so an unlocked one needs
// no branch of its own. Hiding lockdlg here is also what closes the dialogue after a purchase.
void VehicleSelection::UpdateUI() {
    lockdlg->setActive(false);
    TotalCoins->text = std::to_string(Z::GameManager::Instance()->Coins());
    lockImage->setActive(false);
    lockPriceText->object().setActive(false);
    const int price = cars.at(size_t(no)).price();
    if (price > 0) {
        lockPriceText->object().setActive(true);
        lockPriceText->text = std::to_string(price);
        lockImage->setActive(true);
    }
}

sc::Sequence VehicleSelection::UpdateUIWithDelay() {
    // Waits out the frame, so this second refresh also shows coins or prices that changed later in
    // the same frame.
    co_await sc::WaitEndOfFrame{};
    UpdateUI();
}

void VehicleSelection::onActivate() { UpdateUI(); }

void VehicleSelection::onFirstFrame() {
    // One less than the child count, because this is the last valid index and not the number of
    // models. Four children give 3: OnNext wraps from 3 to 0, and OnPrevious from 0 to 3.
    ModelCount = int(Models->childCount()) - 1;
    run().log().info(std::to_string(ModelCount) + "DFDF");
    UpdateUI();
    startSequence(UpdateUIWithDelay());
}

// Hides or shows model `index`; a hidden model goes back to its place.
void VehicleSelection::ShowModel(int index, bool shown) {
    sc::Ref<sc::SceneObject> model = Models->child(size_t(index));
    if (!shown) {
        model->setActive(false);
        model->setLocalPosition({0, 0, 0});
    } else {
        model->setActive(true);
    }
}

void VehicleSelection::OnNext() {
    ShowModel(no, false);
    no = no < ModelCount ? no + 1 : 0;
    ShowModel(no, true);
    ButtonSound();
    UpdateUI();
}

void VehicleSelection::OnPrevious() {
    ShowModel(no, false);
    no = no != 0 ? no - 1 : ModelCount;
    ShowModel(no, true);
    ButtonSound();
    UpdateUI();
}

void VehicleSelection::OnPlay() {
    Cars& car = cars.at(size_t(no));
    if (car.price() <= 0) {
        ButtonSound();
        run().prefs().setInt("VehicleNo", no);
        Loading->setActive(true);
        // Index 1, the second model, has a scene of its own; the other indices share "GamePlay".
        run().loadScene(no == 1 ? "GamePlay1" : "GamePlay");
        return;
    }
    const int p = car.price();
    if (Z::GameManager::Instance()->Coins() < p) {
        noEnoughCoins->setActive(true);
    } else {
        lockDLGPriceText->text = std::to_string(p);
        lockdlg->setActive(true);
    }
}

void VehicleSelection::UnlockCar() {
    Cars& car = cars.at(size_t(no));
    Z::GameManager& gm = *Z::GameManager::Instance();
    const int p = car.price();
    // OnPlay checked the coins before the dialogue opened, but the dialogue's
    // button is the scene's: never let a purchase take the balance below zero.
    if (gm.Coins() < p) {
        run().log().info("VehicleSelection--> not enough coins for vehicle " + std::to_string(car.id));
        lockdlg->setActive(false);
        noEnoughCoins->setActive(true);
        return;
    }
    // With 2500 coins and a price of 2000, SetCoins receives 500. The price of 0 stored next is
    // what marks the vehicle as unlocked.
    gm.SetCoins(gm.Coins() - p);
    car.Setprice(0);
    UpdateUI();
}

void VehicleSelection::ButtonSound() { Z::ZAudioManager::Instance()->PlaySound(_ButtonClip); }

void VehicleSelection::OnBack() {
    ButtonSound();
    Loading->setActive(true);
    run().loadScene("LevelSelection");
}
