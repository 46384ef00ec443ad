/*
 * Counts tagged blocks entering the volume and, at zero, hands play over to the next objective.
 * Each entry ends in one of two ways: TriggerEnter while blocks are outstanding, or achieve once
 * none are. The steps in achieve run before ObjectiveCompleted, so its listeners find the next
 * objective on and this area closed and emptied.
 */
#include "play/objectives/RemoveIceObjective.h"

#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"

template <> void sc::registerType<RemoveIceObjective>() {
    sc::addType<RemoveIceObjective>("RemoveIceObjective");
}

void RemoveIceObjective::describe(sc::Fields<RemoveIceObjective>& f) {
    f.inherit<LevelObject>()
        .field("NumberOFBlockToRemove", &RemoveIceObjective::NumberOFBlockToRemove)
        .field("TotalBlocks", &RemoveIceObjective::TotalBlocks)
        .field("blockTagToRemove", &RemoveIceObjective::blockTagToRemove)
        .field("next", &RemoveIceObjective::next)
        .field("areaName", &RemoveIceObjective::areaName)
        .field("nextAreaName", &RemoveIceObjective::nextAreaName);
}

void RemoveIceObjective::onTriggerEnter(const sc::Contact& c) {
    const sc::BoxCollider* volume = object().getComponent<sc::BoxCollider>();
    if (volume && !volume->enabled()) return; // closed: see the header
    // With a count of 2, the first block leaves 1 and raises TriggerEnter; the second leaves 0 and
    // goes to achieve. The lower bound keeps the count from being taken below zero here.
    if (NumberOFBlockToRemove >= 1 && c.otherTag == blockTagToRemove) {
        --NumberOFBlockToRemove;
        if (sc::SceneObject* block = c.other.get()) world().destroy(*block);
    }
    if (NumberOFBlockToRemove != 0) {
        // Raised for an entry with another tag too, since only the remaining count is tested.
        TriggerEnter(objectRef());
        return;
    }
    achieve();
}

void RemoveIceObjective::achieve() {
    sc::Log& log = run().log();
    log.info("RemoveIceObjective --> calling base.ObjectiveCompleted()");
    if (next) next->setActive(true);
    object().require<sc::BoxCollider>().setEnabled(false);
    // The first child must exist. It stays active itself; only its direct children are switched
    // off.
    const sc::SceneObject& container = *object().child(0);
    for (size_t i = 0; i < container.childCount(); ++i) {
        log.info("child name:" + container.name());
        container.child(i)->setActive(false);
    }
    ObjectiveCompleted();
}
