/*
 * Passes a vehicle's price through the preference store, with the value in memory as the fallback
 * on each read and a flush after each write.
 */
#include "menus/Cars.h"

#include "platform/core/Run.h"
#include "platform/prefs/PreferenceStore.h"

void Cars::describe(sc::Fields<Cars>& f) { f.field("id", &Cars::id).field("_price", &Cars::_price); }

int Cars::price() {
    LoadState();
    return _price;
}

void Cars::Setprice(int value) {
    _price = value;
    SaveState();
}

void Cars::LoadState() { _price = sc::Run::current().prefs().getInt(Key(), _price); }

void Cars::SaveState() {
    sc::PreferenceStore& prefs = sc::Run::current().prefs();
    prefs.setInt(Key(), _price);
    prefs.save();
}
