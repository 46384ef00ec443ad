#pragma once
// Shared keys and flags of the game, class-wide values kept per run (a new run
// starts with the defaults below). Each value is reached through a static function
// named after it that returns a reference: GameConstants::SelectedVehicle() = 2.
#include <string>

namespace Z {

class GameConstants {
public:
    // Preference key (int) of the current objective-play level number. Never changes.
    static const std::string& keyForLevel();
    // The game's store page.
    static std::string& rateUsUrl();
    static int& SelectedVehicle();
    static bool& videoAdShown();
    static float& score();
    static float& highscore();
    static bool& splashAdShown();

private:
    struct Values {
        std::string keyForLevel = "fz_game_level";
        std::string rateUsUrl = "market://details?id=com.sirencity.game";
        int SelectedVehicle = 1;
        bool videoAdShown = false;
        float score = 0;
        float highscore = 0;
        bool splashAdShown = false;
    };
    static Values& values();
};

} // namespace Z
