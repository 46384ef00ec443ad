#pragma once
// GameManager: the game-state service. It keeps the coin balance, the score with
// its high score and the distance with its maximum, and persists coins, high score
// and maximum distance in the preference store.
//
// Properties are written as member functions, the same way across the game's code:
//   read:  a const function named after the property          gm->Coins()
//   write: "Set" + the property name, taking the new value    gm->SetCoins(gm->Coins() + 1)
// A read-only property has only the reader (HighScore()). Static properties follow
// the same form (GameManager::Instance()).
//
// The state is loaded once, when the component is created (Init); every property
// write saves all three entries, flushes the store, then raises _UiNeedsUpdate.
#include "framework/GameMode.h"
#include "framework/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"

namespace Z {

class GameManager : public Singleton<GameManager> {
public:
    // Raised after every load and every save of the state; handlers take nothing.
    using UINeedsUpdate = sc::Event<>;
    UINeedsUpdate _UiNeedsUpdate;

    GameMode gameMode = GameMode::free_mode;
    // Selection slots; nothing reads or changes them after construction.
    int SelectedItem = 1;
    int SelectedVehicle = 1;
    int SelectedCharacter = 1;
    int SelectedLevel = 1;
    int UnlockedLevel = 1;

    // Score of the current run (not persisted). Writing a value above the high
    // score raises it; an equal value leaves it. Every write saves.
    int Score() const { return _score; }
    void SetScore(int value);
    int HighScore() const { return _highScore; }

    // Any int is stored, a negative one included. Every write saves.
    int Coins() const { return _coins; }
    void SetCoins(int value);

    // Distance of the current run (not persisted), with its strict maximum like Score.
    float Distance() const { return _distance; }
    void SetDistance(float value);
    float MaximumDistance() const { return _maximumDistance; }

    static void describe(sc::Fields<GameManager>& f);

protected:
    void Init() override;

private:
    void LoadState();
    void SaveState();

    int _score = 0;
    int _highScore = 0;
    int _coins = 0;
    float _distance = 0;
    float _maximumDistance = 0;
};

} // namespace Z
