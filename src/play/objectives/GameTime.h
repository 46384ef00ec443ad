#pragma once
// GameTime: the level clock of objective play. Before its first frame it takes the
// current level's time from `secondsPerLevel`; every frame (also at time scale 0)
// it counts down in scaled time while `timeEnabled`, writes what is left to
// `timeText` and scales `timeBar` horizontally by the remaining share, and once
// nothing is left it ends the game as failed, again on every later frame.
//
// The text is "[h:][m:]s:f": total hours and total minutes only when above 1, the
// seconds within the minute, then the hundredths field, which is the "#.##" text
// of the remaining time after its "." read as an integer (90.5 s -> "1:30:5",
// 59.25 s -> "59:25", 12.30 s -> "12:3"). When that text has no "." (the time
// rounds to a whole second) the field is 0 (60 s -> "0:0").
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GamePlayManager;

class GameTime : public sc::Component {
public:
    // Seconds allowed for level n at entry n-1.
    std::vector<float> secondsPerLevel{120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220};
    // Seconds allowed for this level (kept at the editor value past the table); the
    // bar's 100 % mark.
    float levelTime = 0;
    float levelTimeRemaining = 0;
    // Where the time is written; unset means the Text on the clock's own object.
    sc::Ref<sc::Text> timeText;
    // Optional bar whose object is scaled horizontally by the remaining share.
    sc::Ref<sc::Image> timeBar;
    sc::Ref<GamePlayManager> _gamePlayManager;
    bool timeEnabled = true;

    void AddTime(int Seconds) { levelTimeRemaining += static_cast<float>(Seconds); }

    // The display text for a remaining time t (seconds).
    static std::string displayText(float t);

    void onActivate() override { timeEnabled = true; }
    void onDeactivate() override { timeEnabled = false; }
    void onFirstFrame() override;
    void onFrame() override;

    static void describe(sc::Fields<GameTime>& f);

private:
    void setLevelTime();

    float minutes = 0; // total minutes left
    float seconds = 0; // seconds left within the minute
    float hours = 0;   // total hours left
};
