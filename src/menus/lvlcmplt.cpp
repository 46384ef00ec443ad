/*
 * Rewards a finished level: each activation pays a coin, and the first frame may raise the unlock
 * counter.
 */
#include "menus/lvlcmplt.h"

#include <string>

#include "framework/GameManager.h"
#include "platform/core/Run.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<lvlcmplt>() { sc::addType<lvlcmplt>("lvlcmplt"); }

void lvlcmplt::describe(sc::Fields<lvlcmplt>& f) { f.field("_Text", &lvlcmplt::_Text); }

int lvlcmplt::CompletedLevel(int levelNo, bool swapped) {
    // Swapped, 3 gives 7 and 6 gives 10.
    if (swapped && levelNo >= 3 && levelNo <= 6) return levelNo + 4;
    return levelNo;
}

void lvlcmplt::onActivate() {
    Z::GameManager& gm = *Z::GameManager::Instance();
    gm.SetCoins(gm.Coins() + 1);
    _Text->text = std::to_string(gm.Coins());
}

void lvlcmplt::onFirstFrame() {
    sc::PreferenceStore& prefs = run().prefs();
    int n = prefs.getInt("LevelNo", 0);
    const int u = prefs.getInt("UnlockLevels", 0);
    n = CompletedLevel(n, prefs.getInt("Levelswaping", 0) == 1);
    // Equality keeps a replay from unlocking again: with u at 5, finishing level 3 changes
    // nothing.
    if (u == n && n != 10) prefs.setInt("UnlockLevels", u + 1);
}
