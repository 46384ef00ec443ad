#pragma once
// levelScript: the player's vehicle in a rescue scene.
//
// Created: the instruction panel reference moves to its first child (whose children
// are the per-set-up texts); the set-up is read from "LevelNo" (0 when absent: no
// set-up runs) into `Level` and the class-wide `level()`; for set-ups 1..6 the
// vehicle goes to its start pose, the time scale is set to 1 and the minimap
// marker of the set-up's destination is shown.
// First frame: the set-up's time limit goes on `_Timer` and its instruction text,
// destination, injured person and bystander groups are activated.
// Every frame: an empty health bar or an empty time bar shows the failed panel and
// stops time.
// Trigger volumes, by tag (exact and case-sensitive), after each physics step:
// entering a "Ring1" shows injured person 6; staying in a ring volume acts by the
// table in levelScript.cpp (start the bar, clear the boarding flag, choose the stage
// `variable()`, hide a marker); leaving any volume stops the bar.
// Collisions: each lowers health by 0.1 (ten empty a full bar); an "audience" or
// "person" hit also shows the failed panel and stops time 0.5 s (scaled) later.
//
// `level()` and `variable()` are class-wide and live for the whole run: the bar
// (imageScript) and the walker (navMesh) read them, the walker writes `variable()`.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"
#include "play/rescue/Timer.h"

class levelScript : public sc::Component {
public:
    sc::Ref<sc::SceneObject> levelfailImage;
    sc::Ref<sc::SceneObject> ingured;     // parent of the injured people
    sc::Ref<sc::SceneObject> Audience;    // parent of the bystander groups
    sc::Ref<sc::SceneObject> instruction; // the panel; its first child holds the texts
    sc::Ref<sc::Image> img;               // the progress bar (imageScript)
    sc::Ref<sc::Image> healthImage;       // fill 1 is full health
    sc::Ref<sc::Image> timeBar;
    sc::Ref<sc::SceneObject> destination; // children carry RadarMarkers
    sc::Ref<sc::SceneObject> Position;
    sc::Ref<sc::SceneObject> P1;
    sc::Ref<sc::SceneObject> P2;
    sc::Ref<sc::SceneObject> P3;
    sc::Ref<sc::SceneObject> P4;
    sc::Ref<Z::Timer> _Timer;

    // Class-wide: the set-up being played (1 at the start of a run) ...
    static int& level();
    // ... and its stage (0 at the start of a run; 0, 1, 2, 3 and 5 are used).
    static int& variable();

    // Button handler: flips the PoliceLights switch on this object.
    void Lights();

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(const sc::Contact& c) override;
    void onTriggerStay(const sc::Contact& c) override;
    void onTriggerExit(const sc::Contact& c) override;
    void onCollisionEnter(const sc::Contact& c) override;

    static void describe(sc::Fields<levelScript>& f);

private:
    // 0.5 s of scaled time, then the failed panel and time stopped.
    sc::Sequence Method();
    void startBar();
    void hideMarker(int child);
    void setMarker(int child, bool show);

    int Level = 0;
};
