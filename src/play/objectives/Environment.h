#pragma once
// Environment: switches the scene between the day and night looks, each with or
// without the global fog, and announces every change through a class-wide event.
// Day: main light and sky dome on, fog off; night: both off, fog off; the foggy
// states then turn the fog on. The state last applied is class-wide too, also a
// number outside the enumeration (which changes nothing visible).
#include <cstdint>

#include "platform/core/Codec.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class Environment : public sc::Component {
public:
    enum class EnvironmentStates : int32_t { sunny = 0, night = 1, sunnyFoggy = 2, nightFoggy = 3 };
    using StateChangeEvent = sc::Event<EnvironmentStates>;

    sc::Ref<sc::SceneObject> mainLight;
    sc::Ref<sc::SceneObject> skydome;

    // Class-wide, one per run. Nothing in the game subscribes.
    static StateChangeEvent& EnvoirnmentStateChangeEvent();
    // Class-wide, one per run; sunnyFoggy until something is applied.
    static EnvironmentStates& CurrentEnvironment();

    void ChangeEnvironment(EnvironmentStates env_state);
    // For scene wiring: the look for the preference entry "level" (int, default 0).
    void SetEnvoinmentAccordingToLevel();

    void onFirstFrame() override { ChangeEnvironment(EnvironmentStates::sunnyFoggy); }

    static void describe(sc::Fields<Environment>& f);

private:
    void dayLook();
    void nightLook();
};

template <> struct sc::EnumNames<Environment::EnvironmentStates> {
    static constexpr std::pair<const char*, Environment::EnvironmentStates> values[] = {
        {"sunny", Environment::EnvironmentStates::sunny},
        {"night", Environment::EnvironmentStates::night},
        {"sunnyFoggy", Environment::EnvironmentStates::sunnyFoggy},
        {"nightFoggy", Environment::EnvironmentStates::nightFoggy},
    };
};
