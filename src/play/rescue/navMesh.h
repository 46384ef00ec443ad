#pragma once
// navMesh: a walking character (paramedic or rescued person) led over the scene's
// navigation mesh by its NavMeshAgent, through the stages that the class-wide
// levelScript::level() and levelScript::variable() select:
//   heading for the pick-up point (`flag`) -> pick-up animation (agent off, `Wait`
//   or `Method` pending) -> heading back (`flg`, boarding point `cube` shown) ->
//   boarded (walker hidden, ambulance free, next destination shown).
// A drop-off walker, shown again by the bar at a later ring, heads for its final
// point and ends the level through `method` (or `function1` in the "ring1" stage).
//
// Moments: created (the first time its object is active — for a walker the bar
// shows, that is when the bar completes, so the set-up is known): remembers the
// boarding point and the set-up's pick-up point and hides `cube`. First frame: finds
// its agent. Every frame: steers and reacts to the stage. Trigger enter (either side
// may carry the trigger): reacts to the injured person (tag "person"), the boarding
// point (name "Cube") and the special person (tag "specialPerson"). The timed
// sequences wait in scaled time, so a pause delays them by its length.
// Several walkers may share a scene; each reacts to the shared stage on its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Sequence.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"

class navMesh : public sc::Component {
public:
    sc::Ref<sc::SceneObject> person;              // shown by Method
    sc::Ref<sc::SceneObject> cube;                // boarding point: a trigger named "Cube" with a BoxCollider
    sc::Ref<sc::SceneObject> ambulance;           // released on boarding
    sc::Ref<sc::SceneObject> box;                 // the carried object
    sc::Ref<sc::SceneObject> sphere3;             // final point of set-up 3
    sc::Ref<sc::SceneObject> camera;              // cutscene camera, off on boarding
    sc::Ref<sc::SceneObject> sphere;              // final point of set-up 6
    std::vector<sc::Ref<sc::SceneObject>> Target; // pick-up points and injured people
    std::vector<sc::Ref<sc::SceneObject>> target2; // next destinations, with RadarMarkers
    sc::Ref<sc::Image> image;                      // end panel of set-ups 1 and 2 and of the "ring1" stage
    sc::Ref<sc::Image> levlImage;                  // level-complete panel of the drop-off stages

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDeactivate() override;
    void onTriggerEnter(const sc::Contact& c) override;

    static void describe(sc::Fields<navMesh>& f);

private:
    // The timed sequences (scaled seconds): 0.5 s then back with the person;
    // 5 s of pick-up then back with the load; 4 s then the level is complete;
    // 10 s then the "ring1" stage ends.
    sc::Sequence Method();
    sc::Sequence Wait();
    sc::Sequence method();
    sc::Sequence function1();
    void startMethod();
    void startFunction1();

    void meetPerson();
    void meetCube();
    void meetSpecialPerson();
    // Switch the camera off, hide `cube`, release the ambulance, hide the walker.
    void board();
    // Activate target2[k] and show its minimap marker.
    void showDestination(int k);
    void setAnimatorBool(const char* name, bool value);
    void setAgentEnabled(bool on);
    void enableCubeCollider();
    void disableCapsule();
    // A win is final: once `image` shows, time stops as it does behind `levlImage`,
    // so the time bar cannot run out behind the win and no failed panel follows.
    void stopTimeForTheWin();

    sc::Ref<sc::NavMeshAgent> agent;
    sc::Vec3 vctr;    // boarding point
    sc::Vec3 vectr;   // pick-up point
    bool flag = true; // heading for the pick-up point
    bool flg = false; // heading back to the boarding point
    bool methodPending = false;
    bool function1Pending = false;
};
