#pragma once
// The autopilot: plays the game as a player would, through the real scenes and
// their buttons, for a number of levels, and reports each one.
//
//   Autopilot& pilot = run.addService(std::make_unique<Autopilot>(run, AutopilotConfig{.levels = 3}, print));
//   while (!pilot.finished()) run.frame();          // or a window's loop
//
// The plan: on the main menu, play; on level selection, the highest unlocked level;
// on vehicle selection, buy the plough truck (model 1) as soon as the coins allow and
// play its objective mission once (see missionDue), else the first unlocked
// ambulance; in a rescue level, drive to each destination the minimap shows, stop in
// its ring until the bar has filled, wait for the walker, and press "Next" on the
// level-complete panel; in the mission, push the ice blocks into the areas.
//
// It is a RunService: each frame, at onFrameBegin (after a scene load and the clock,
// before the physics steps), the current screen's pilot (ScreenPilot.h) acts; a
// fresh pilot is made on every scene load. Each play scene has a watchdog in game
// seconds (and one in unscaled seconds, for a game stopped at time scale 0): past it
// the level counts as lost and the pilot leaves the scene. A menu screen that shows
// no progress for `menuStallSeconds` ends the whole run (exit code 1).
//
// Output: one LevelResult line per played level or mission, then "<w> won, <l> lost",
// through `out`. finished() once `levels` rescue levels have been played (the
// mission does not count toward them); exitCode() is 0 when every one was won.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/LevelResult.h"
#include "platform/core/RunService.h"

namespace sc {

class Run;
class ScreenPilot;

struct AutopilotConfig {
    int levels = 10;
    double watchdogSeconds = 300; // game seconds per play scene
    double stallSeconds = 900;    // unscaled seconds per play scene
    double menuStallSeconds = 60; // unscaled seconds on a menu screen
    bool playMission = true;      // buy the plough truck and play its mission once
};

class Autopilot : public RunService {
public:
    using Output = std::function<void(const std::string&)>;

    Autopilot(Run& run, AutopilotConfig config, Output out);
    ~Autopilot() override;

    Run& run() const { return run_; }
    const AutopilotConfig& config() const { return config_; }
    bool finished() const { return finished_; }
    int exitCode() const;
    const std::vector<LevelResult>& results() const { return results_; }
    // Ends the run early (the window was closed): the summary, and exit code 1.
    void stop(const std::string& why) { finish(why); }

    // --- the plan, kept across screens; the screen pilots read and write it ---
    // Level selection chose `level` (1..10) with `unlocked` levels open.
    void choseLevel(int level, int unlocked) {
        chosenLevel_ = level;
        unlockedLevels_ = unlocked;
    }
    int chosenLevel() const { return chosenLevel_; }
    // Whether vehicle selection should take the plough truck into its mission now:
    // it is owned, the mission has not been played, and completing it cannot unlock
    // a level in place of the rescue level it would otherwise stand for (the level
    // chosen is not the highest unlocked one, or it is level 10).
    bool missionDue(bool ploughOwned) const;
    bool wantsPlough() const { return config_.playMission && !missionPlayed_; }
    // Vehicle selection pressed play: a rescue level or the mission is next.
    void startingPlay(LevelResult::Kind kind) { pending_ = kind; }
    // A play pilot saw the end of its scene: records and prints the result.
    void endPlay(bool won, std::string why = {});
    bool playOver() const { return playOver_; }
    // Screen pilots report progress (a press that did something) to keep the menu
    // watchdog quiet.
    void progressed();
    void log(const std::string& text) const;

    void onSceneLoaded(const std::string& sceneName) override;
    void onFrameBegin() override;
    // In a window a full-screen ad pauses the game (no onFrameBegin then): the pilot
    // closes it after a second, as a player would.
    void onPausedFrame() override;

private:
    void finish(const std::string& why = {});
    // Game seconds since the play scene started, up to the frame before this one.
    double playSeconds() const;

    Run& run_;
    AutopilotConfig config_;
    Output out_;
    std::unique_ptr<ScreenPilot> pilot_;
    std::vector<LevelResult> results_;
    LevelResult::Kind pending_ = LevelResult::Kind::Rescue;
    LevelResult current_;
    bool inPlay_ = false;   // a play scene is loaded and its result not yet recorded
    bool playOver_ = false; // its result is recorded
    int chosenLevel_ = 0;
    int unlockedLevels_ = 0;
    int rescuePlayed_ = 0;
    bool missionPlayed_ = false;
    bool finished_ = false;
    bool stalled_ = false;
    double sceneStart_ = 0;         // scaled time at the scene's load
    double sceneStartUnscaled_ = 0; // unscaled time at the scene's load
    double lastProgress_ = 0;       // unscaled
    double adSince_ = -1;           // real time a full-screen ad was first seen, -1: none
};

} // namespace sc
