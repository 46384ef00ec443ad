/*
 * Loads three preference entries at creation and writes them all back on each setter call. The
 * setters change memory first and then go through SaveState, so a handler of _UiNeedsUpdate that
 * calls a setter starts a nested save and raise. The current score and distance stay in memory;
 * only their maxima reach the store.
 */
#include "framework/GameManager.h"

#include "platform/core/Run.h"
#include "platform/prefs/PreferenceStore.h"

namespace Z {

namespace {
constexpr const char* keyCoins = "key_coins";
constexpr const char* keyHighScore = "key_highscore";
constexpr const char* keyMaximumDistance = "key_maximumdistance";
} // namespace

void GameManager::describe(sc::Fields<GameManager>& f) {
    f.field("gameMode", &GameManager::gameMode)
        .field("SelectedItem", &GameManager::SelectedItem)
        .field("SelectedVehicle", &GameManager::SelectedVehicle)
        .field("SelectedCharacter", &GameManager::SelectedCharacter)
        .field("SelectedLevel", &GameManager::SelectedLevel)
        .field("UnlockedLevel", &GameManager::UnlockedLevel);
}

void GameManager::Init() {
    Singleton<GameManager>::Init();
    LoadState();
}

void GameManager::SetScore(int value) {
    _score = value;
    if (_highScore < value) _highScore = value;
    SaveState();
}

void GameManager::SetCoins(int value) {
    _coins = value;
    SaveState();
}

void GameManager::SetDistance(float value) {
    _distance = value;
    // A NaN fails this comparison, so it reaches _distance but leaves the maximum alone.
    if (_maximumDistance < value) _maximumDistance = value;
    SaveState();
}

// Missing entries keep the current values (0 at start-up), so a first run writes nothing.
void GameManager::LoadState() {
    sc::PreferenceStore& prefs = run().prefs();
    _coins = prefs.getInt(keyCoins, _coins);
    _highScore = prefs.getInt(keyHighScore, _highScore);
    _maximumDistance = prefs.getFloat(keyMaximumDistance, _maximumDistance);
    // Init gets here while the component is still being created, so code that subscribes after
    // Instance() returns misses this raise and has to read the values itself.
    if (_UiNeedsUpdate.hasSubscribers()) _UiNeedsUpdate.raise();
}

// Handlers of _UiNeedsUpdate run after the flush, so they see the saved state.
void GameManager::SaveState() {
    sc::PreferenceStore& prefs = run().prefs();
    prefs.setInt(keyCoins, _coins);
    prefs.setFloat(keyMaximumDistance, _maximumDistance);
    prefs.setInt(keyHighScore, _highScore);
    prefs.save();
    if (_UiNeedsUpdate.hasSubscribers()) _UiNeedsUpdate.raise();
}

} // namespace Z

template <> void sc::registerType<Z::GameManager>() { sc::addType<Z::GameManager>("Z.GameManager"); }
