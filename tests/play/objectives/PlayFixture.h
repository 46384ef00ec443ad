#pragma once
// The game-over loop of a play scene built in code: a clock with its text and bar,
// the pause and game-over switch with both dialogues (hidden), and, on request, a
// vehicle manager with one vehicle whose controls sit under a canvas, and a level
// manager whose children are chains of one objective each.
#include <vector>

#include "ObjectivesFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/objectives/GamePlayManager.h"
#include "play/objectives/GameTime.h"
#include "play/objectives/LevelManager.h"
#include "play/objectives/LevelObject.h"
#include "play/objectives/LinkedLevels.h"
#include "play/objectives/ScoreManager.h"
#include "play/objectives/VehicalManager.h"
#include "play/objectives/Vehicle.h"

struct PlayFixture : ObjectivesFixture {
    sc::SceneObject& success = make("SuccessDialogue");
    sc::SceneObject& fail = make("FailDialogue");
    sc::SceneObject& clockObject = make("Clock");
    sc::SceneObject& barObject = make("TimeBar");
    sc::Text& clockText = clockObject.addComponent<sc::Text>();
    GameTime& clock = clockObject.addComponent<GameTime>();
    sc::Image& bar = barObject.addComponent<sc::Image>();
    sc::SceneObject& managerObject = make("GamePlayManager");
    GamePlayManager& manager = managerObject.addComponent<GamePlayManager>();

    explicit PlayFixture(sc::RunConfig config = {}) : ObjectivesFixture(config) {
        clock.timeBar = &bar;
        clock._gamePlayManager = &manager;
        manager._GameTime = &clock;
        manager._SuccessDialouge = success.ref();
        manager._FailDialouge = fail.ref();
    }
    // Shows the clock and the switch (the dialogues stay hidden) and runs a frame.
    void start() {
        show(clockObject);
        show(barObject);
        show(managerObject);
        frames();
    }

    // Vehicle manager, one vehicle and a level manager with `levelCount` chains; all
    // shown, not started.
    struct Levels {
        LevelManager* manager = nullptr;
        VehicalManager* vehicles = nullptr;
        Vehicle* car = nullptr;
        std::vector<sc::SceneObject*> levels;
        std::vector<LevelObject*> goals; // one per level, marked last
        sc::SceneObject* levelDialogue = nullptr;
    };
    Levels levels(int levelCount) {
        Levels l;
        sc::SceneObject& hud = make("ScoreText");
        ScoreManager& score = make("ScoreManager").addComponent<ScoreManager>();
        score.scoreText = &hud.addComponent<sc::Text>();
        sc::SceneObject& controlsCanvas = make("ControlsCanvas");
        controlsCanvas.addComponent<sc::Canvas>();
        sc::SceneObject& controls = make("CarControls", &controlsCanvas);
        sc::SceneObject& carObject = make("Car");
        l.car = &carObject.addComponent<Vehicle>();
        l.car->VehicleControls = controls.ref();
        sc::SceneObject& vmObject = make("VehicalManager");
        l.vehicles = &vmObject.addComponent<VehicalManager>();
        l.vehicles->smgr = &score;
        l.vehicles->vehicals = {l.car};
        l.vehicles->currentVehical = l.car;

        l.levelDialogue = &make("LevelSuccessDialogue");
        sc::SceneObject& lmObject = make("LevelManager");
        l.manager = &lmObject.addComponent<LevelManager>();
        l.manager->_GamePlayManager = &manager;
        l.manager->vmgr = l.vehicles;
        l.manager->SuccessDialouge = l.levelDialogue->ref();
        l.manager->failDialouge = l.levelDialogue->ref();
        for (int i = 0; i < levelCount; ++i) {
            sc::SceneObject& level = make("Level" + std::to_string(i + 1), &lmObject);
            level.addComponent<LinkedLevels>();
            sc::SceneObject& goal = make("Goal", &level);
            l.goals.push_back(&goal.addComponent<LevelObject>());
            l.goals.back()->isLastObjective = true;
            show(goal);
            show(level);
            l.levels.push_back(&level);
        }
        for (sc::SceneObject* o :
             {&hud, &score.object(), &controlsCanvas, &controls, &carObject, &vmObject, &lmObject})
            show(*o);
        return l;
    }
};
