#include "platform/core/Component.h"

#include "platform/core/ComponentPool.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sc {

// The base keeps to 32 bytes (vtable pointer included), so a component with up to
// 16 bytes of its own is one 48-byte pool block: a pass over 100k of them streams
// a quarter less memory than over 64-byte blocks.
static_assert(sizeof(Component) <= 32, "a component's base would take a larger pool block");

Component::~Component() = default;

void Component::throwNoObject() { throw SceneError("component has no live object"); }

World& Component::world() const { return run_->world(); }

SceneObject& Component::object() const {
    SceneObject* o = world().ownerOf(*this);
    if (!o) throwNoObject();
    return *o;
}

Ref<SceneObject> Component::objectRef() const { return Ref<SceneObject>::fromId(world().info(*this).owner); }

const TypeInfo& Component::type() const { return *world().info(*this).type; }

Handle<World> Component::slotId() const {
    return {.index = index_, .generation = world().info(*this).generation, .world = world().serial()};
}

uint64_t Component::creationOrder() const { return world().info(*this).order; }

const std::string& Component::name() const { return object().name(); }

void Component::setEnabled(bool enabled) { world().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return activated_; }

void Component::startSequence(Sequence sequence) { world().sequences().start(*this, std::move(sequence)); }

void Component::stopAllSequences() { world().sequences().endFor(*this); }

void* Component::operator new(size_t size) { return ComponentPool::allocate(size); }

void Component::operator delete(void* p, size_t size) noexcept { ComponentPool::release(p, size); }

} // namespace sc
