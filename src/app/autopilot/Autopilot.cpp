/*
 * Plays the game through one screen pilot at a time: each scene load replaces it, and each frame
 * checks the time limits before giving it a step. A play scene moves from inPlay_ to playOver_,
 * and endPlay is the one place that records its result. Once enough rescue results are in, finish
 * prints the summary and asks the platform to quit. The plan (chosenLevel_, pending_,
 * missionPlayed_) lives here because the pilots do not outlast their scene.
 */
#include "app/autopilot/Autopilot.h"

#include <cstdio>

#include "app/autopilot/LevelSelectionPilot.h"
#include "app/autopilot/MainMenuPilot.h"
#include "app/autopilot/RescuePilot.h"
#include "app/autopilot/ScreenPilot.h"
#include "app/autopilot/VehicleSelectionPilot.h"
#include "app/autopilot/YardPilot.h"
#include "framework/LevelResults.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace sc {

// The time scale goes back to 1 since a level can be given up while it is stopped at 0.
void ScreenPilot::giveUp(Autopilot& autopilot) {
    autopilot.log("leaving \"" + autopilot.run().activeSceneName() + "\" for the main menu");
    autopilot.run().setTimeScale(1);
    autopilot.run().loadScene("MainMenu");
}

Autopilot::Autopilot(Run& run, AutopilotConfig config, Output out)
    : run_(run), config_(config), out_(std::move(out)) {}

// Defined here because unique_ptr needs the complete ScreenPilot, which the header only
// forward-declares.
Autopilot::~Autopilot() = default;

// A run with no results fails, and a lost mission fails it too although missions do not count
// toward the levels.
int Autopilot::exitCode() const {
    if (stalled_ || results_.empty()) return 1;
    for (const LevelResult& r : results_)
        if (!r.won) return 1;
    return 0;
}

// With 4 levels unlocked, choosing level 3 allows the mission and choosing level 4 does not; level
// 10 allows it even as the highest.
bool Autopilot::missionDue(bool ploughOwned) const {
    if (!wantsPlough() || !ploughOwned) return false;
    return chosenLevel_ != unlockedLevels_ || chosenLevel_ == 10;
}

void Autopilot::log(const std::string& text) const {
    if (!inPlay_ || playOver_) return run_.log().info("Autopilot: " + text);
    char at[32];
    std::snprintf(at, sizeof at, "Autopilot [%.2f s]: ", run_.time().time - sceneStart_);
    run_.log().info(at + text);
}

void Autopilot::progressed() { lastProgress_ = run_.time().unscaledTime; }

double Autopilot::playSeconds() const { return run_.time().time - run_.time().deltaTime - sceneStart_; }

void Autopilot::onSceneLoaded(const std::string& sceneName) {
    // A play scene left without a result counts as lost. This must precede the resets below,
    // because endPlay reads the flags, current_ and the old sceneStart_.
    if (inPlay_ && !playOver_) endPlay(false, "left the scene");
    inPlay_ = playOver_ = false;
    sceneStart_ = run_.time().time;
    sceneStartUnscaled_ = run_.time().unscaledTime;
    progressed();
    pilot_.reset();
    // Frames may still run between finish and the actual quit; without a pilot nothing more is
    // pressed in them.
    if (finished_) return;
    if (sceneName == "MainMenu") {
        pilot_ = std::make_unique<MainMenuPilot>();
    } else if (sceneName == "LevelSelection") {
        pilot_ = std::make_unique<LevelSelectionPilot>();
    } else if (sceneName == "VehicleSelection") {
        pilot_ = std::make_unique<VehicleSelectionPilot>();
    } else if (sceneName == "GamePlay" || sceneName == "GamePlay1") {
        const bool mission = sceneName == "GamePlay1";
        // The result keeps both the level the plan chose and the LevelNo found in the store at
        // load.
        current_ = LevelResult{.kind = mission ? LevelResult::Kind::Mission : LevelResult::Kind::Rescue,
                               .level = chosenLevel_,
                               .setUp = run_.prefs().getInt("LevelNo", 0),
                               .won = false,
                               .seconds = 0,
                               .why = {}};
        // The scene name decides the kind; a mismatch with pending_ is only logged.
        if (mission != (pending_ == LevelResult::Kind::Mission))
            log("\"" + sceneName + "\" loaded without being chosen; playing it all the same");
        inPlay_ = true;
        if (mission)
            pilot_ = std::make_unique<YardPilot>();
        else
            pilot_ = std::make_unique<RescuePilot>();
    } else {
        // Such a scene falls under the menu limit, so the run stops after menuStallSeconds unless
        // another scene loads.
        log("no pilot for scene \"" + sceneName + "\"");
    }
}

void Autopilot::endPlay(bool won, std::string why) {
    // The first verdict stands: after a watchdog loss, the scene load that giveUp causes does not
    // record the level again.
    if (!inPlay_ || playOver_) return;
    playOver_ = true;
    // From here the menu limit applies, and its clock was last set no later than during play.
    // Without this restart, a level longer than 60 s could trip it at once.
    progressed();
    LevelResult r = current_;
    r.won = won;
    r.seconds = playSeconds();
    r.why = std::move(why);
    if (won) r.stars = Z::LevelResults::lastStars(run_);
    results_.push_back(r);
    log(r.line());
    out_(r.line());
    if (r.kind == LevelResult::Kind::Mission)
        missionPlayed_ = true;
    else
        ++rescuePlayed_;
    if (rescuePlayed_ >= config_.levels) finish();
}

// A non-empty reason marks the run as stalled, which forces exit code 1; reaching the level count
// passes none. Later calls do nothing, so the summary is printed once.
void Autopilot::finish(const std::string& why) {
    if (finished_) return;
    finished_ = true;
    if (!why.empty()) {
        stalled_ = true;
        log(why);
        out_("autopilot stopped: " + why);
    }
    // Missions are included, so ten rescue wins and a won mission read "11 won, 0 lost".
    int won = 0, lost = 0;
    for (const LevelResult& r : results_) (r.won ? won : lost)++;
    out_(std::to_string(won) + " won, " + std::to_string(lost) + " lost");
    run_.platform().quit();
}

void Autopilot::onPausedFrame() {
    const double now = run_.time().realtimeSinceStartup;
    if (adSince_ < 0) adSince_ = now;
    // Real time is used for the wait. Clearing adSince_ after the press gives a further second
    // before the next attempt if the pause goes on.
    if (now - adSince_ < 1.0) return;
    if (auto* ads = run_.service<AdNetworksService>()) ads->networks().pressClose();
    adSince_ = -1;
}

void Autopilot::onFrameBegin() {
    // A normal frame means the pause is over, so the next ad gets its full second.
    adSince_ = -1;
    if (finished_) return;
    // The question on personalised ads comes first, in a window (headless runs never ask
    // it): answered as a player would.
    if (!run_.config().headless)
        if (Ref<SceneObject> choice = run_.world().findByPath("AdConsent/Backdrop/Box/NotPersonalised"))
            if (auto* button = choice->getComponent<Button>()) button->press();
    const double unscaled = run_.time().unscaledTime;
    if (inPlay_ && !playOver_) {
        if (playSeconds() > config_.watchdogSeconds ||
            unscaled - sceneStartUnscaled_ > config_.stallSeconds) {
            endPlay(false, "watchdog");
            // endPlay may just have finished the run on its last level; then the scene is left
            // alone.
            if (pilot_ && !finished_) pilot_->giveUp(*this);
            // The old pilot must not step in a level it has given up.
            return;
        }
    } else if (unscaled - lastProgress_ > config_.menuStallSeconds) {
        // This also covers a play scene whose result is recorded but which never moves on to
        // another scene.
        finish("no progress on \"" + run_.activeSceneName() + "\" for " +
               std::to_string(int(config_.menuStallSeconds)) + " s");
        return;
    }
    if (pilot_) pilot_->step(*this);
}

} // namespace sc
