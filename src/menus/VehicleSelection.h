#pragma once
// VehicleSelection: the vehicle-selection screen ("VehicleSelection"). One model
// under `Models` is shown at a time (child `no`, from 0 on every visit); next and
// previous wrap around. A vehicle whose price is above 0 is locked: the screen shows
// the lock image and the price, and play offers to buy it (or says the coins do not
// suffice). Play on an unlocked vehicle writes "VehicleNo" and loads "GamePlay1" for
// index 1, "GamePlay" for every other index.
//
// Moments: activated -> UpdateUI; first frame -> counts the models, logs
// "<ModelCount>DFDF", UpdateUI, and once more at the end of that frame.
#include <vector>

#include "menus/Cars.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"

class VehicleSelection : public sc::Component {
public:
    std::vector<Cars> cars;
    sc::AudioClipRef _ButtonClip;
    sc::Ref<sc::SceneObject> Models;
    sc::Ref<sc::SceneObject> Loading;
    sc::Ref<sc::SceneObject> lockdlg;
    sc::Ref<sc::SceneObject> lockImage;
    sc::Ref<sc::Text> lockPriceText;
    sc::Ref<sc::Text> lockDLGPriceText;
    sc::Ref<sc::Text> TotalCoins;
    sc::Ref<sc::SceneObject> noEnoughCoins;

    void onActivate() override;
    void onFirstFrame() override;

    void OnNext();
    void OnPrevious();
    void OnPlay();
    void OnBack();
    // The confirm button of lockdlg.
    void UnlockCar();
    void ButtonSound();

    int shown() const { return no; }
    int modelCount() const { return ModelCount; }

    static void describe(sc::Fields<VehicleSelection>& f);

private:
    void UpdateUI();
    sc::Sequence UpdateUIWithDelay();
    void ShowModel(int index, bool shown);

    int ModelCount = 0;
    int no = 0;
};
