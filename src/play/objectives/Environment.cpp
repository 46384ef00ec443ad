/*
 * Switches the scene between day and night looks, each with or without fog, and tells subscribers
 * about the change. The saved level can pick the look, and ChangeEnvironment() then applies it,
 * records it and raises the event. The recorded look and the event belong to the run, not to one
 * component.
 */
#include "play/objectives/Environment.h"

#include "platform/core/Run.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<Environment>() { sc::addType<Environment>("Environment"); }

namespace {
// Until the first change the recorded look is sunnyFoggy, whatever the scene shows.
struct EnvironmentStatics {
    Environment::StateChangeEvent EnvoirnmentStateChangeEvent;
    Environment::EnvironmentStates CurrentEnvironment = Environment::EnvironmentStates::sunnyFoggy;
};
EnvironmentStatics& statics() { return sc::Run::current().statics<EnvironmentStatics>(); }
} // namespace

void Environment::describe(sc::Fields<Environment>& f) {
    f.field("mainLight", &Environment::mainLight)
        .field("skydome", &Environment::skydome)
        .staticField("CurrentEnvironment", &Environment::CurrentEnvironment)
        .method("ChangeEnvironment", &Environment::ChangeEnvironment)
        .method("SetEnvoinmentAccordingToLevel", &Environment::SetEnvoinmentAccordingToLevel);
}

Environment::StateChangeEvent& Environment::EnvoirnmentStateChangeEvent() {
    return statics().EnvoirnmentStateChangeEvent;
}
Environment::EnvironmentStates& Environment::CurrentEnvironment() { return statics().CurrentEnvironment; }

void Environment::dayLook() {
    mainLight->setActive(true);
    skydome->setActive(true);
    sc::RenderSettings::of(run()).fog = false;
}

void Environment::nightLook() {
    mainLight->setActive(false);
    skydome->setActive(false);
    sc::RenderSettings::of(run()).fog = false;
}

void Environment::ChangeEnvironment(EnvironmentStates env_state) {
    switch (env_state) {
    case EnvironmentStates::sunny: dayLook(); break;
    case EnvironmentStates::night: nightLook(); break;
    case EnvironmentStates::sunnyFoggy:
        // The look comes first: dayLook() turns fog off, so the reverse order would lose it.
        dayLook();
        sc::RenderSettings::of(run()).fog = true;
        break;
    case EnvironmentStates::nightFoggy:
        nightLook();
        sc::RenderSettings::of(run()).fog = true;
        break;
    default: break; // a number outside the enumeration: no look
    }
    // Recorded before the event, so a handler that reads CurrentEnvironment() finds the new look.
    // A number outside the enumeration is recorded and raised too.
    CurrentEnvironment() = env_state;
    if (EnvoirnmentStateChangeEvent().hasSubscribers())
        EnvoirnmentStateChangeEvent().raise(CurrentEnvironment());
}

void Environment::SetEnvoinmentAccordingToLevel() {
    const int level = run().prefs().getInt("level", 0);
    if (level >= 11 && level <= 20) return; // the look stays, no event
    const bool night = level == 5 || level == 6 || level == 9 || level == 10;
    // Level 9 gives nightFoggy; 7, 21 or an unsaved level (read as 0) gives sunnyFoggy.
    ChangeEnvironment(night ? EnvironmentStates::nightFoggy : EnvironmentStates::sunnyFoggy);
}
