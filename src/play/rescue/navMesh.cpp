/*
 * Walks a character to a pick-up point, back to a boarding point and, in later stages, to a final
 * point. onFrame steers the agent from two private switches and the class-wide stage; trigger
 * contacts change the switches, stop the agent and start timed sequences, which turn the agent on
 * again or end the level. Boarding hides the walker, which ends its sequences, and frees the
 * ambulance that imageScript froze. The agent is looked up in the first frame, so the steering
 * relies on that having run.
 */
#include "play/rescue/navMesh.h"

#include "platform/animation/Animator.h"
#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "play/rescue/ikController1.h"
#include "play/rescue/imageScript.h"
#include "play/rescue/levelScript.h"

template <> void sc::registerType<navMesh>() { sc::addType<navMesh>("navMesh"); }

void navMesh::describe(sc::Fields<navMesh>& f) {
    f.field("person", &navMesh::person)
        .field("cube", &navMesh::cube)
        .field("ambulance", &navMesh::ambulance)
        .field("box", &navMesh::box)
        .field("sphere3", &navMesh::sphere3)
        .field("camera", &navMesh::camera)
        .field("sphere", &navMesh::sphere)
        .field("Target", &navMesh::Target)
        .field("target2", &navMesh::target2)
        .field("image", &navMesh::image)
        .field("levlImage", &navMesh::levlImage)
        .field("vctr", &navMesh::vctr)
        .field("vectr", &navMesh::vectr)
        .field("flag", &navMesh::flag)
        .field("flg", &navMesh::flg);
}

void navMesh::onCreate() {
    vctr = cube->position();
    cube->setActive(false);
    // The pick-up point of each set-up, as an index into Target.
    static constexpr int pickUp[] = {0, 1, 2, 1, 3, 4};
    const int s = levelScript::level();
    // Set-up 4 heads for Target[1] and set-up 6 for Target[4]. For a level outside 1 to 6 vectr
    // keeps the value it had.
    if (s >= 1 && s <= 6) vectr = sc::elementAt(Target, pickUp[s - 1], "Target")->position();
}

void navMesh::onFirstFrame() { agent = sc::Ref<sc::NavMeshAgent>(object().getComponent<sc::NavMeshAgent>()); }

void navMesh::onFrame() {
    if (flag) agent->setDestination(vectr);
    // Asked for again each frame until the agent reports exactly vctr back, then dropped. It runs
    // after the flag line, so if both switches are set the boarding point wins.
    if (flg) {
        agent->setDestination(vctr);
        if (agent->destination() == vctr) flg = false;
    }
    int& variable = levelScript::variable();
    const int s = levelScript::level();
    if (variable == 1) {
        if (s == 3) {
            agent->setDestination(sphere3->position());
            setAnimatorBool("trigger", false);
            // The reference writes to the class-wide stage, so this branch runs once, and walkers
            // updated later see 0.
            variable = 0;
            startMethod();
        } else if (s == 6) {
            agent->setDestination(sphere->position());
            setAnimatorBool("trigger", false);
            startMethod(); // the stage stays 1 here; a pending `method` is not started twice
        }
    }
    if (variable == 2) {
        // Stored in vectr as well as sent, so a walker whose flag is still set keeps being steered
        // here in later frames instead of to its old pick-up point.
        vectr = sc::elementAt(Target, 2, "Target")->position();
        agent->setDestination(vectr);
        setAnimatorBool("trigger", false);
        variable = 0;
        startMethod();
    }
    // The stage stays 5 until function1 resets it, so this repeats each frame: the bar is held at
    // 0, and the pending mark keeps each walker to a single function1.
    if (variable == 5) {
        imageScript::flage() = false;
        startFunction1();
    }
}

// Leaving the active hierarchy ends this component's sequences.
void navMesh::onDeactivate() { methodPending = function1Pending = false; }

void navMesh::onTriggerEnter(const sc::Contact& c) {
    if (c.otherTag == "person")
        meetPerson();
    else if (c.otherName == "Cube")
        meetCube();
    else if (c.otherTag == "specialPerson")
        meetSpecialPerson();
}

void navMesh::meetPerson() {
    flag = false;
    const int s = levelScript::level();
    if (s == 1 || s == 4 || s == 5) {
        setAnimatorBool("trigger", true);
        setAgentEnabled(false);
        object().require<ikController1>().ikActive = false;
        box->setActive(false);
        startSequence(Wait());
        enableCubeCollider();
    } else if (s == 2 || s == 3 || s == 6) {
        setAnimatorBool("triggr", true);
        // Hides the Target entry this walker was sent to, by the same index pickUp gives: 1 for
        // set-up 2, 2 for set-up 3 and 4 for set-up 6.
        sc::elementAt(Target, s == 6 ? 4 : s - 1, "Target")->setActive(false);
        setAgentEnabled(false);
        startSequence(Method());
        enableCubeCollider();
    }
}

void navMesh::meetCube() {
    const int s = levelScript::level();
    switch (s) {
    case 3:
        // Cleared, or onFrame would send the walker back to the boarding point once it is shown
        // again.
        flg = false;
        board();
        showDestination(0);
        setAnimatorBool("triggr", false);
        setAgentEnabled(true);
        disableCapsule();
        break;
    case 4:
        imageScript::flag() = true;
        board();
        setAnimatorBool("trigger", true);
        setAgentEnabled(true);
        disableCapsule();
        flg = false;
        showDestination(1);
        sc::elementAt(Target, 2, "Target")->setActive(true);
        break;
    case 5:
        // Stage 3 comes from a Ring1 volume and leads on to target2[4], which function1 later
        // destroys; other stages remove target2[3] and lead on to target2[2].
        if (levelScript::variable() == 3) {
            flag = flg = false;
            board();
            setAnimatorBool("trigger", true);
            showDestination(4);
        } else {
            flag = false;
            imageScript::flag() = true;
            board();
            setAnimatorBool("trigger", true);
            setAgentEnabled(true);
            disableCapsule();
            flg = false;
            world().destroy(*sc::elementAt(target2, 3, "target2"));
            showDestination(2);
        }
        break;
    case 6:
        flg = false;
        imageScript::flag() = true;
        board();
        setAnimatorBool("triggr", true);
        setAgentEnabled(true);
        disableCapsule();
        showDestination(6);
        break;
    case 1:
    case 2:
        image->object().setActive(true);
        setAnimatorBool("triggr", true);
        stopTimeForTheWin();
        break;
    default: break;
    }
}

void navMesh::meetSpecialPerson() {
    flag = false;
    setAnimatorBool("triggr", false);
    // Needs set-up 2 or above for an index of at least 0. Set-up 4 gives Target[2], which meetCube
    // activates on boarding, and set-up 5 gives Target[3], its pick-up entry.
    sc::elementAt(Target, levelScript::level() - 2, "Target")->setActive(false);
    setAgentEnabled(false);
    startSequence(Method());
    enableCubeCollider();
}

void navMesh::board() {
    camera->setActive(false);
    cube->setActive(false);
    ambulance->require<sc::Rigidbody>().setKinematic(false);
    object().setActive(false);
}

void navMesh::showDestination(int k) {
    sc::SceneObject& next = *sc::elementAt(target2, k, "target2");
    next.setActive(true);
    next.require<sc::RadarMarker>().show = true;
}

void navMesh::setAnimatorBool(const char* name, bool value) {
    object().require<sc::Animator>().SetBool(name, value);
}

void navMesh::setAgentEnabled(bool on) { agent->setEnabled(on); }

void navMesh::enableCubeCollider() { cube->require<sc::BoxCollider>().setEnabled(true); }

void navMesh::disableCapsule() { object().require<sc::CapsuleCollider>().setEnabled(false); }

void navMesh::startMethod() {
    if (methodPending) return;
    // Cleared by the sequence itself or by onDeactivate; without the latter, a walker hidden
    // during the wait could not start method again.
    methodPending = true;
    startSequence(method());
}

void navMesh::startFunction1() {
    if (function1Pending) return;
    function1Pending = true;
    startSequence(function1());
}

sc::Sequence navMesh::Method() {
    co_await sc::WaitSeconds{0.5f};
    person->setActive(true);
    const int s = levelScript::level();
    setAnimatorBool(s == 2 || s == 3 || s == 6 ? "triggr" : "trigger", false);
    setAgentEnabled(true);
    cube->setActive(true);
    flg = true;
}

sc::Sequence navMesh::Wait() {
    co_await sc::WaitSeconds{5.0f};
    // Puts back what meetPerson switched off, then sets flg so that the next onFrame heads for the
    // boarding point.
    object().require<ikController1>().ikActive = true;
    box->setActive(true);
    setAnimatorBool("trigger", false);
    setAgentEnabled(true);
    cube->setActive(true);
    flg = true;
}

sc::Sequence navMesh::method() {
    co_await sc::WaitSeconds{4.0f};
    methodPending = false;
    setAnimatorBool("trigger", true);
    levlImage->object().setActive(true);
    setAgentEnabled(false);
    object().setActive(false);
    run().setTimeScale(0);
}

sc::Sequence navMesh::function1() {
    co_await sc::WaitSeconds{10.0f};
    function1Pending = false;
    world().destroy(*sc::elementAt(target2, 4, "target2"));
    object().setActive(false);
    image->object().setActive(true);
    // Without this, a walker still active would find stage 5 and could start another function1.
    levelScript::variable() = 0;
    stopTimeForTheWin();
}

void navMesh::stopTimeForTheWin() { run().setTimeScale(0); }
