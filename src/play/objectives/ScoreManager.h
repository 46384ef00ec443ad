#pragma once
// ScoreManager: the score of a play scene, shown on a text widget, with the best
// score ever reached kept under the preference entry "maxscore" (float; written
// without a flush whenever the score strictly beats it). It does not feed
// GameManager's score.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Text.h"

class ScoreManager : public sc::Component {
public:
    float currentScore = 0;
    float MaxScore = 0;
    sc::Ref<sc::Text> scoreText;

    void AddScore(float score);

    // Loads the best score, then shows the current one.
    void onFirstFrame() override;

    static void describe(sc::Fields<ScoreManager>& f);

private:
    void UpdatePersistantScore();
    void showScore();
};
