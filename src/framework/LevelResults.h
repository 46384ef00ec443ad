#pragma once
// The best result of each level, beyond the preference keys: the most time left when
// it was completed and the stars that time earned, by level number (levels 7 to 10
// count as themselves, not as the set-ups that play them) and by play scene. Kept in
// the store's file in a table of its own (platform BestResults), so the preferences
// stay as they are.
//
// Stars, by the share of the level's time left at the win: half or more 3, a quarter
// or more 2, otherwise 1.
//
// The driver step {"results": LABEL} dumps every row as
// [{"level": N, "scene": S, "bestTimeLeft": T, "stars": K}...].
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/BestResults.h"

namespace sc {
class Run;
}

namespace Z {

class LevelResults {
public:
    struct Best {
        float timeLeft = 0;
        int stars = 0;
    };

    static int starsFor(float timeLeft, float timeLimit);
    // The level being played: "LevelNo", with "Levelswaping" undone (3..6 -> 7..10).
    static int currentLevel(sc::Run& run);
    // Keeps the result when it beats the stored one; returns the best after it.
    static Best record(sc::Run& run, int level, const std::string& scene, float timeLeft, float timeLimit);
    static std::optional<Best> best(sc::Run& run, int level, const std::string& scene);
    // The best of the level over every play scene.
    static std::optional<Best> bestOfLevel(sc::Run& run, int level);

    static sc::BestResults& table(sc::Run& run);
};

} // namespace Z
