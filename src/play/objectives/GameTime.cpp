/*
 * Looks up the time limit for the stored level number, counts it down and shows the rest as text
 * and as a bar. The first-frame hook makes sure a level number is stored before the limit is read.
 * Each frame then subtracts time, tests for the end and refreshes the display, in that order. At
 * the end it calls GamePlayManager::GameOver, which switches timeEnabled back off here, so the two
 * components depend on each other.
 */
#include "play/objectives/GameTime.h"

#include <cmath>
#include <string>

#include "framework/GameConstants.h"
#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/NumberFormat.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/objectives/GamePlayManager.h"

template <> void sc::registerType<GameTime>() { sc::addType<GameTime>("GameTime"); }

void GameTime::describe(sc::Fields<GameTime>& f) {
    f.field("secondsPerLevel", &GameTime::secondsPerLevel)
        .field("levelTime", &GameTime::levelTime)
        .field("levelTimeRemaining", &GameTime::levelTimeRemaining)
        .field("timeText", &GameTime::timeText)
        .field("timeBar", &GameTime::timeBar)
        .field("_gamePlayManager", &GameTime::_gamePlayManager)
        .field("timeEnabled", &GameTime::timeEnabled)
        .method("AddTime", &GameTime::AddTime);
}

void GameTime::onFirstFrame() {
    sc::PreferenceStore& prefs = run().prefs();
    const std::string& key = Z::GameConstants::keyForLevel();
    // A missing or zero level number becomes 1 before setLevelTime turns it into an index: level 1
    // reads entry 0, 120 s by default.
    if (prefs.getInt(key, 0) == 0) {
        prefs.setInt(key, 1);
        prefs.save();
    }
    if (!timeText) timeText = sc::Ref<sc::Text>(object().getComponent<sc::Text>());
    setLevelTime();
}

void GameTime::setLevelTime() {
    sc::PreferenceStore& prefs = run().prefs();
    int n = prefs.getInt(Z::GameConstants::keyForLevel(), 0);
    // Past the table, such as level 12 with the 11 default entries, levelTime keeps the value it
    // already had.
    if (n <= static_cast<int>(secondsPerLevel.size()))
        levelTime = sc::elementAt(secondsPerLevel, static_cast<long long>(n) - 1, "secondsPerLevel");
    levelTimeRemaining = levelTime;
    prefs.setInt("Time", static_cast<int>(levelTime));
}

// Whole-number parts are truncated toward zero. A clock without a level time
// (0 / 0) shows 0 rather than converting a NaN.
static std::string truncated(float v) {
    return std::isfinite(v) ? std::to_string(static_cast<long long>(v)) : std::string("0");
}

std::string GameTime::displayText(float t) {
    const float m = t / 60;
    const float h = t / 60 / 60;
    const float s = std::fmod(t, 60.0f);
    std::string text;
    // Minutes are not reduced by the hours: 7230 s reads "2:120:30:0".
    if (h > 1) text += truncated(h) + ":";
    if (m > 1) text += truncated(m) + ":";
    text += truncated(s) + ":";
    const std::string pattern = sc::formatHashDotHash(t);
    const size_t dot = pattern.find('.');
    text += dot == std::string::npos ? "0" : std::to_string(std::stoi(pattern.substr(dot + 1)));
    return text;
}

void GameTime::onFrame() {
    if (timeEnabled) levelTimeRemaining -= run().time().deltaTime;
    // Tested even while the clock is stopped. AddTime can lift the rest above zero and end the
    // repeated calls, but the clock stays off until something sets timeEnabled again.
    if (levelTimeRemaining <= 0) {
        timeEnabled = false;
        _gamePlayManager->GameOver(GameOverState::Fail);
    }
    const float t = levelTimeRemaining;
    minutes = t / 60;
    hours = t / 60 / 60;
    seconds = std::fmod(t, 60.0f);
    timeText->text = displayText(t);
    if (timeBar) {
        sc::SceneObject& bar = timeBar->object();
        sc::Vec3 scale = bar.localScale();
        // 30 s left of 120 gives 0.25; y and z keep their values. Added time can push the share
        // above 1.
        scale.x = levelTimeRemaining / levelTime;
        bar.setLocalScale(scale);
    }
}
