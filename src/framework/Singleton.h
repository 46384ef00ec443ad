#pragma once
// Singleton<T>: the base of the game's long-lived service components (GameManager,
// ZAudioManager, AdsManager). T derives from Singleton<T> and overrides only Init().
//
//   T::Instance()    the one T: the stored one while it lives; otherwise the first
//                    active T in the loaded scenes; otherwise a new T on a new object
//                    "(singleton) <full name>" that survives scene loads. Once any T
//                    has been destroyed, or the run has quit, T is closed for the rest
//                    of the run and Instance() hands out none without creating.
//   T::Create()      logs, then Instance(); the boot components call it.
//   T::IsDestroyed() no instance stored (never read yet, or closed); searches nothing.
//   T::HasInstance() the negation.
//
// Instance() returns a handle, not a pointer: callers use it without testing it,
// and using none raises a scene error that the callback boundary logs (the run goes
// on) instead of dereferencing nothing.
//
// The per-T state (stored instance, creation lock, closed flag) lives in the run's
// statics, so every run, and so every test, starts with T empty. The full type name
// in the log lines is T's registered one ("Z.GameManager").
#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace Z {

template <class T> class Singleton : public sc::Component {
public:
    static sc::Ref<T> Instance();
    static sc::Ref<T> Create();
    static bool IsDestroyed() { return !state()._instance; }
    static bool HasInstance() { return !IsDestroyed(); }

    // Runs when the component is created (at scene load, or inside addComponent on
    // an active object): a log line, then the derived set-up through Init(). It does
    // not store the instance; only Instance() does.
    void onCreate() override;
    // Any T destroyed, the stored one or a surplus copy, closes T.
    void onDestroy() override { close(); }
    void onQuit() override { close(); }

protected:
    // Overrides call the base first (its log line), then do their own set-up.
    virtual void Init();

private:
    struct State {
        sc::Ref<T> _instance;
        // Recursive: T's Init runs inside the find-or-create step, and a read of
        // T::Instance() from there (directly or through another service) must not
        // deadlock on the lock its own creation holds.
        std::recursive_mutex _lock;
        bool applicationIsQuitting = false;
    };
    static State& state() { return sc::Run::current().statics<State>(); }
    static const std::string& fullName() { return sc::typeInfoOf<T>().fullName; }
    static void close() {
        State& s = state();
        s._instance.reset();
        s.applicationIsQuitting = true;
    }
};

template <class T> sc::Ref<T> Singleton<T>::Instance() {
    State& s = state();
    if (s._instance) return s._instance;
    sc::Run& run = sc::Run::current();
    sc::Log& log = run.log();
    if (s.applicationIsQuitting) {
        log.info("** WARNNING ** [Singleton] Instance '" + fullName() +
                 "' already destroyed on application quit. Won't create again - returning null.");
        return {};
    }

    std::lock_guard lock(s._lock);
    sc::World& world = run.world();
    s._instance = sc::Ref<T>(world.template findFirst<T>());
    if (world.template findAll<T>().size() > 1) {
        log.error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                  "Reopening the scene might fix it.");
        return s._instance;
    }
    if (!s._instance) {
        // The object gets its name only after the component's creation step has
        // run, so Init's line shows the new object's default name.
        sc::SceneObject& object = world.createObject();
        T& created = object.template addComponent<T>();
        s._instance = sc::Ref<T>(&created);
        object.setName("(singleton) " + fullName());
        world.markSurvivesSceneLoads(object);
        log.info("[Singleton] An instance of " + fullName() + " is needed in the scene, so '" +
                 object.textForm() + "' was created and marked to survive scene loads.");
    } else {
        log.info("[Singleton] Using instance already created: " + s._instance->object().name());
    }
    return s._instance;
}

template <class T> sc::Ref<T> Singleton<T>::Create() {
    sc::Run::current().log().info("[Singleton] Create Called");
    return Instance();
}

template <class T> void Singleton<T>::onCreate() {
    run().log().info("[Singleton] OnCreate Called of: " + object().name());
    Init();
}

template <class T> void Singleton<T>::Init() {
    run().log().info("[Singleton] Init Called of: " + object().name());
}

} // namespace Z
