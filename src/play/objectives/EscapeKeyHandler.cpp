/*
 * Registers the component and, in its frame hook, polls the run's input; with no object assigned,
 * pressing the key does nothing.
 */
#include "play/objectives/EscapeKeyHandler.h"

#include "platform/core/Run.h"

template <> void sc::registerType<EscapeKeyHandler>() { sc::addType<EscapeKeyHandler>("EscapeKeyHandler"); }

void EscapeKeyHandler::describe(sc::Fields<EscapeKeyHandler>& f) {
    f.field("objectToEnable", &EscapeKeyHandler::objectToEnable);
}

void EscapeKeyHandler::onFrame() {
    if (run().input().keyDown(sc::Key::Escape) && objectToEnable) objectToEnable->setActive(true);
}
