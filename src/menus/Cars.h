#pragma once
// Cars: one selectable vehicle, a plain record edited as an element of
// VehicleSelection.cars. Its price lives in the store under "key_car_<id>", the
// authored `_price` being the default; a price of 0 or less means unlocked.
// Reading price() reloads it from the store first, so a purchase made anywhere is
// seen at once; Setprice stores and flushes.
#include <string>

#include "platform/core/Fields.h"

class Cars {
public:
    int id = 0;

    int price();
    void Setprice(int value);

    // _price = the stored price, with the current _price as the default.
    void LoadState();
    std::string Key() const { return "key_car_" + std::to_string(id); }

    static void describe(sc::Fields<Cars>& f);

private:
    void SaveState();

    int _price = 2000;
};
