#pragma once
// StandaloneInstance<T>: the single instance of a stand-alone AdMob component
// (AdmobBanner, AdmobInterstitial), kept in run-scoped storage so that every run starts
// without one.
//   get(objectName): the stored instance while it lives, else the first T in the loaded
//     scenes, else a new T on a new object `objectName` that survives scene loads (its
//     creation step, inside addComponent, claims the place).
//   claim(self), from T's creation step: takes the place when it is free (and makes the
//     object survive scene loads), or destroys its own object when another T holds it.
#include "platform/core/Ref.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Z {

template <class T> class StandaloneInstance {
public:
    enum class Claim { Took, AnotherHoldsIt, AlreadyHeld };

    static sc::Ref<T>& stored() { return sc::Run::current().statics<sc::Ref<T>>(); }

    static sc::Ref<T> get(const char* objectName) {
        sc::Ref<T>& s = stored();
        if (s) return s;
        sc::World& world = sc::Run::current().world();
        s = sc::Ref<T>(world.findFirst<T>());
        if (!s) {
            sc::SceneObject& object = world.createObject(objectName);
            world.markSurvivesSceneLoads(object);
            s = sc::Ref<T>(&object.addComponent<T>());
        }
        return s;
    }

    static Claim claim(T& self) {
        sc::Ref<T>& s = stored();
        if (!s) {
            s = sc::Ref<T>(&self);
            self.world().markSurvivesSceneLoads(self.object());
            return Claim::Took;
        }
        if (s.get() != &self) {
            self.world().destroy(self.object());
            return Claim::AnotherHoldsIt;
        }
        return Claim::AlreadyHeld;
    }
};

} // namespace Z
