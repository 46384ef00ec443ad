/*
 * Builds rescue scenes in code and offers helpers to step frames and to read back which children
 * and markers are on. The first fixture registers scene names and creates named objects in the
 * world of the run; the second adds the HUD, the clock, the bar and the vehicle and links them by
 * reference. Data flows from Timer through TimeUI into the time bar, which levelScript watches,
 * while levelScript and imageScript share the fill bar and the destinations. Bar and vehicle start
 * inactive, so their scripts wait until a test has set its inputs and activates them.
 */
#pragma once
// A run with a temporary store and scenes made by code, and the pieces of a rescue
// scene that levelScript and imageScript reference: numbered destinations with
// minimap markers, injured people, bystander groups, instruction texts, start
// poses, the HUD bars, the fail panel, the cutscene camera and characters.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SmoothFollow.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "play/rescue/TimeUI.h"
#include "play/rescue/Timer.h"
#include "play/rescue/imageScript.h"
#include "play/rescue/levelScript.h"
#include "testsupport/CodeScenes.h"
#include "testsupport/QuietRun.h"

namespace rescue::test {

using testsupport::CodeScenes;

class RescueFixture : public ::testing::Test, protected testsupport::QuietRun {
protected:
    // QuietRun is a base class, so run exists before this initialiser uses it. Members of derived
    // fixtures can call object() in their initialisers for the same reason.
    CodeScenes* scenes = &CodeScenes::install(run);

    explicit RescueFixture(sc::RunConfig config = {}) : QuietRun(config) {
        for (const char* n : {"MainMenu", "LevelSelection", "VehicleSelection", "GamePlay", "GamePlay1"})
            scenes->scenes[n] = nullptr;
    }

    // Without a parent the object gets an empty reference and becomes a root. Passing active =
    // false turns it off before the caller adds components, which holds their start back until
    // setActive(true). The world owns the object, so the returned reference must not be used after
    // it is destroyed.
    sc::SceneObject& object(const std::string& name, sc::SceneObject* parent = nullptr, bool active = true) {
        sc::SceneObject& o =
            run.world().createObject(name, parent ? parent->ref() : sc::Ref<sc::SceneObject>());
        o.setActive(active);
        return o;
    }
    // `n` inactive children named prefix0, prefix1, ...
    void children(sc::SceneObject& parent, const std::string& prefix, int n) {
        for (int i = 0; i < n; ++i) object(prefix + std::to_string(i), &parent, false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) run.frame();
    }
    sc::SceneObject& childOf(sc::SceneObject& parent, int i) { return *parent.child(static_cast<size_t>(i)); }
    bool active(sc::SceneObject& parent, int i) { return childOf(parent, i).activeSelf(); }
    // Indices come out in rising order, so a test can compare them with a written list such as {8,
    // 9, 10, 11}.
    std::vector<int> activeChildren(sc::SceneObject& parent) {
        std::vector<int> out;
        for (size_t i = 0; i < parent.childCount(); ++i)
            if (parent.child(i)->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

// The HUD and set-up objects of a rescue scene, with the vehicle's levelScript and the
// bar's imageScript wired to them. The vehicle is left inactive, so that a test sets
// "LevelNo" before its levelScript is created.
class RescueRigFixture : public RescueFixture {
protected:
    sc::SceneObject* destination = nullptr; // 10 children with minimap markers
    sc::SceneObject* ingured = nullptr;     // 8
    sc::SceneObject* audience = nullptr;    // 15
    sc::SceneObject* texts = nullptr;       // 6, under the instruction panel
    sc::SceneObject* failPanel = nullptr;
    sc::SceneObject* camera = nullptr;
    sc::SceneObject* person = nullptr;
    sc::SceneObject* person1 = nullptr;
    sc::SceneObject* followed = nullptr; // the camera's follow target before a cutscene
    sc::SceneObject* ambulance = nullptr;
    sc::SceneObject* pausePanel = nullptr;
    sc::SceneObject* loading = nullptr;
    std::array<sc::SceneObject*, 5> poses{}; // Position, P1 .. P4
    sc::Image* bar = nullptr;
    sc::Image* health = nullptr;
    sc::Image* timeBar = nullptr;
    Z::Timer* timer = nullptr;
    imageScript* barScript = nullptr;
    levelScript* vehicle = nullptr;

    explicit RescueRigFixture(sc::RunConfig config = {}) : RescueFixture(config) {
        destination = &object("Destination");
        children(*destination, "Destination", 10);
        for (size_t i = 0; i < 10; ++i) destination->child(i)->addComponent<sc::RadarMarker>();
        ingured = &object("ingured");
        children(*ingured, "Injured", 8);
        audience = &object("Audience");
        children(*audience, "Group", 15);
        sc::SceneObject& panel = object("InstructionPanel");
        texts = &object("Texts", &panel);
        children(*texts, "Text", 6);
        failPanel = &object("LevelFail", nullptr, false);
        pausePanel = &object("Pause", nullptr, false);
        pausePanel->addComponent<sc::Image>();
        loading = &object("Loading", nullptr, false);
        followed = &object("Followed");
        camera = &object("CutsceneCamera", nullptr, false);
        // The camera begins with a target of its own, so a cutscene that leaves the target alone
        // can be told from one that changes it.
        camera->addComponent<sc::SmoothFollow>().target = followed->ref();
        person = &object("person", nullptr, false);
        person1 = &object("person1", nullptr, false);
        const char* poseNames[] = {"Position", "P1", "P2", "P3", "P4"};
        for (int i = 0; i < 5; ++i) {
            poses[i] = &object(poseNames[i]);
            // Place and heading differ for each pose, from x = 10 and 30 degrees for Position to x
            // = 50 and 150 degrees for P4, so the vehicle's transform shows which one was used.
            poses[i]->setPosition({10.0f * static_cast<float>(i + 1), 0, 5});
            poses[i]->setEulerAngles({0, 30.0f * static_cast<float>(i + 1), 0});
        }

        sc::SceneObject& barObject = object("Bar", nullptr, false);
        bar = &barObject.addComponent<sc::Image>();
        bar->setFillAmount(0);
        barScript = &barObject.addComponent<imageScript>();
        health = &object("Health").addComponent<sc::Image>();
        timeBar = &object("TimeBar").addComponent<sc::Image>();
        sc::SceneObject& clock = object("Clock");
        timer = &clock.addComponent<Z::Timer>();
        // The set-ups arm 90, 120 or 140, so a limit still at 300 shows that levelScript left the
        // timer alone.
        timer->_TotalTime = 300;
        // The same image is handed to levelScript below, which fails the level once it is empty.
        clock.addComponent<TimeUI>()._FillTimeImage = timeBar;

        sc::SceneObject& car = object("Ambulance", nullptr, false);
        // Kinematic from the start, so a test of the freeze has to turn it off first or it would
        // see no change.
        car.addComponent<sc::Rigidbody>().setKinematic(true);
        vehicle = &car.addComponent<levelScript>();
        vehicle->levelfailImage = failPanel->ref();
        vehicle->ingured = ingured->ref();
        vehicle->Audience = audience->ref();
        vehicle->instruction = panel.ref();
        vehicle->img = bar;
        vehicle->healthImage = health;
        vehicle->timeBar = timeBar;
        vehicle->destination = destination->ref();
        vehicle->Position = poses[0]->ref();
        vehicle->P1 = poses[1]->ref();
        vehicle->P2 = poses[2]->ref();
        vehicle->P3 = poses[3]->ref();
        vehicle->P4 = poses[4]->ref();
        vehicle->_Timer = timer;
        ambulance = &car;

        barScript->loading = loading->ref();
        barScript->person = person->ref();
        barScript->person1 = person1->ref();
        barScript->Destination = destination->ref();
        barScript->camera = camera->ref();
        barScript->ambulance = ambulance->ref();
        barScript->image = pausePanel->getComponent<sc::Image>();
        // Placed on a child of texts, because Instruction() is expected to close the object this
        // image sits in.
        barScript->instruction = &texts->child(0)->addComponent<sc::Image>();
    }

    // Sets "LevelNo" and creates the vehicle's levelScript.
    void startSetUp(int levelNo) {
        // The number has to be stored first: levelScript reads it as it is created and places the
        // vehicle at once, before any frame has run.
        run.prefs().setInt("LevelNo", levelNo);
        ambulance->setActive(true);
    }
    // Reads the marker's own flag, which can be on while the destination object is still inactive.
    // The constructor gives all ten destinations a marker, so the lookup finds one.
    bool markerShown(int child) { return childOf(*destination, child).getComponent<sc::RadarMarker>()->show; }
    std::vector<int> shownMarkers() {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i)
            if (markerShown(i)) out.push_back(i);
        return out;
    }
    bool kinematic() { return ambulance->getComponent<sc::Rigidbody>()->isKinematic(); }
};

} // namespace rescue::test
