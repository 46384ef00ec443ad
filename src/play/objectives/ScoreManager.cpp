/*
 * Adds up the scene's score and saves a new best as soon as it is reached. MaxScore is a working
 * copy of the stored entry, and AddScore compares with that copy alone, so the load in
 * onFirstFrame has to come before scoring.
 */
#include "play/objectives/ScoreManager.h"

#include "platform/core/Run.h"
#include "platform/log/NumberFormat.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<ScoreManager>() { sc::addType<ScoreManager>("ScoreManager"); }

namespace {
constexpr const char* keyMaxScore = "maxscore";
}

void ScoreManager::describe(sc::Fields<ScoreManager>& f) {
    f.field("currentScore", &ScoreManager::currentScore)
        .field("MaxScore", &ScoreManager::MaxScore)
        .field("scoreText", &ScoreManager::scoreText)
        .method("AddScore", &ScoreManager::AddScore);
}

void ScoreManager::onFirstFrame() {
    UpdatePersistantScore();
    showScore();
}

// A missing entry counts as a best of 0.
void ScoreManager::UpdatePersistantScore() { MaxScore = run().prefs().getFloat(keyMaxScore, 0); }

void ScoreManager::AddScore(float score) {
    currentScore += score;
    // With a best of 50, reaching 50 writes nothing, while 55 is stored and becomes the new best.
    if (currentScore > MaxScore) {
        run().prefs().setFloat(keyMaxScore, currentScore);
        MaxScore = currentScore;
    }
    showScore();
}

void ScoreManager::showScore() { scoreText->text = sc::formatGeneral(currentScore); }
