#pragma once
// The base of every component. The runtime calls the hooks below at the moments
// World.h documents; a component overrides the ones it uses. Hooks are public so
// that registration can tell which ones a type overrides, but only the runtime
// calls them.
#include <string>
#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/LocalTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace sc {

class SceneObject;
class World;
class Run;
struct TypeInfo;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // --- lifecycle hooks (see World.h for the exact moments) ---
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onIK(int layer) {}
    virtual void onDeactivate() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}
    // Physics contacts, after each fixed step.
    virtual void onTriggerEnter(const Contact& c) {}
    virtual void onTriggerStay(const Contact& c) {}
    virtual void onTriggerExit(const Contact& c) {}
    virtual void onCollisionEnter(const Contact& c) {}

    // The owner. A component never outlives its object's slot (the world clears
    // the owner's transform when it frees the object or destroys the component),
    // so the owner is one indexed load in the world's table, by the slot kept here.
    SceneObject& object() const;
    Ref<SceneObject> objectRef() const;
    // The owner's local transform (relative to its parent), read and written in
    // place: object().localPosition() without reaching the object. The world keeps
    // it in its table at the owner's slot; its address holds for the object's life.
    LocalTransform& localTransform() const {
        if (!ownerTransform_) throwNoObject();
        return *ownerTransform_;
    }
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    // Disabling runs "deactivated" (if it was activated); enabling runs "activated"
    // when the object is active in the hierarchy. Sequences keep running.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    const TypeInfo& type() const;
    Handle<World> slotId() const;
    uint64_t creationOrder() const;
    bool created() const { return created_; }
    // Destroy was called on this component; it goes at the end of the frame. (A destroyed
    // object's components are not marked: see SceneObject::destroyRequested.)
    bool destroyRequested() const { return destroyRequested_; }

    template <class T> T* getComponent() const;

    // Starts a timed sequence owned by this component. It has already run up to
    // its first wait (sequences run eagerly); it ends when this component is
    // destroyed or its object leaves the active hierarchy, at its next wait.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // The world is the run's (one per run); reached through it, so that a component
    // keeps one pointer for both.
    World& world() const;
    Run& run() const { return *run_; }

    // Components come from size-class pools, so the every-frame pass walks
    // memory laid out mostly back to back (see ComponentPool.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

private:
    friend class World;
    friend class SceneObject;
    friend class FrameBatch;
    [[noreturn]] static void throwNoObject();
    // Only what a component's own hooks and the every-frame pass read lives here,
    // in the first 32 bytes, so that a component with up to 16 bytes of its own is
    // one 48-byte pool block. Its type, creation order, generation and owner's
    // handle sit in the world's table at the component's slot (read by searches,
    // reports and the handle code, not by every frame).
    LocalTransform* ownerTransform_ = nullptr; // null once the owner is freed or this is destroyed
    Run* run_ = nullptr;
    uint32_t index_ = 0; // slot in the world's component table
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool activated_ : 1 = false; // "activated" ran and "deactivated" has not since
    bool started_ : 1 = false;   // "first frame" ran
    bool startPending_ : 1 = false;
    bool destroyRequested_ : 1 = false;
    bool destroyed_ : 1 = false;
    bool inFrameList_ : 1 = false; // in the world's every-frame list, or joining it
};

// A handle to a live component of type T (the type of *c).
template <class T> Ref<T> refTo(T* c) { return Ref<T>(c); }

} // namespace sc
