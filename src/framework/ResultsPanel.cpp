/*
 * Fills a results panel when it activates, from the clock and health that the derived class
 * supplies. Activation notes the coin total, records the attempt through LevelResults and writes
 * the texts and stars. After that each frame rewrites only the coin line, as the difference from
 * the noted total.
 */
#include "framework/ResultsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/GameManager.h"
#include "framework/LevelResults.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace Z {

std::string ResultsPanel::clockText(float seconds) {
    // 65.9 floors to 65 and reads "1:05"; a negative time is held at "0:00".
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void ResultsPanel::onActivate() {
    coinsBefore_ = GameManager::Instance()->Coins();
    const float left = std::max(0.0f, timeLeft());
    const int level = LevelResults::currentLevel(run());
    const std::string scene = run().activeSceneName();
    const int earned = LevelResults::starsFor(left, timeLimit());
    const LevelResults::Best best = LevelResults::record(run(), level, scene, left, timeLimit());
    run().log().info("ResultsPanel--> level " + std::to_string(level) + " " + scene + ": " + clockText(left) +
                     " left, " + std::to_string(earned) + " star(s)");
    timeText->text = "Time left " + clockText(left);
    // Clamping before the scaling keeps the figure within 0 to 100; 0.456 shows as 46.
    const int health = static_cast<int>(std::lround(std::clamp(healthLeft(), 0.0f, 1.0f) * 100));
    healthText->text = "Health " + std::to_string(health) + " %";
    bestText->text = "Best " + clockText(best.timeLeft);
    // The stars show this attempt, while the best line above may come from an earlier one.
    for (size_t i = 0; i < stars.size(); ++i) {
        const bool lit = static_cast<int>(i) < earned;
        stars[i]->color = lit ? sc::Color{1, 0.82f, 0.15f, 1} : sc::Color{0.25f, 0.25f, 0.3f, 1};
    }
    coinsText->text = "Coins +0";
}

void ResultsPanel::onFrame() {
    coinsText->text = "Coins +" + std::to_string(GameManager::Instance()->Coins() - coinsBefore_);
}

} // namespace Z
