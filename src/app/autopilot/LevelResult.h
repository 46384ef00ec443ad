#pragma once
// One played level or mission, as the autopilot reports it.
#include <string>

namespace sc {

struct LevelResult {
    enum class Kind { Rescue, Mission };
    Kind kind = Kind::Rescue;
    int level = 0; // 1..10 (rescue)
    int setUp = 0; // 1..6 (rescue)
    bool won = false;
    double seconds = 0; // game seconds from the scene's start to its end panel
    std::string why;    // for a loss: what ended it
    int stars = 0;      // for a win: the stars the results panel gave it (0: none shown)

    // "level 4 (set-up 4): won in 38.2 s, 3 stars", "objective mission: lost in 120.0 s (time)".
    std::string line() const;
};

} // namespace sc
