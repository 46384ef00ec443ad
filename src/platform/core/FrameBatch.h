#pragma once
// The every-frame pass calls a stretch of its list whose components are all of one
// class through that class's own loop: the hook is called by its qualified name,
// so the compiler calls it directly (and inlines it where its body is in sight)
// instead of loading each component's vtable and jumping through it.
//
// A class gets its own loop when it registers (addType, in the class's own source,
// where its hook's body usually is) and its hook can be named from here; every
// other class goes through runVirtual. The list's order is kept: a stretch is a run
// of neighbours in creation order, never a regrouping by class.
#include <cstddef>
#include <exception>

#include "platform/core/Component.h"

namespace sc {

class FrameBatch {
public:
    // Calls onFrame on list[from, to) (of `size` entries) whose component is started and
    // activated; a hook that throws is reported as a scene error and the loop goes on.
    using Fn = void (*)(Component* const* list, size_t from, size_t to, size_t size, World& world);

    // For components whose class is exactly T (the type they were created as).
    template <class T>
    static void run(Component* const* list, size_t from, size_t to, size_t size, World& world) {
        for (size_t i = from; i < to; ++i) {
            fetchAhead(list, i, size);
            Component* c = list[i];
            if (!live(*c)) continue;
            try {
                static_cast<T*>(c)->T::onFrame();
            } catch (const std::exception& e) {
                report(world, c, e);
            }
        }
    }
    static void runVirtual(Component* const* list, size_t from, size_t to, size_t size, World& world);

    // Whether T's hook can be called by name from here (a hook overridden as private or
    // protected cannot: such a class takes runVirtual).
    template <class T> static constexpr bool canRun() {
        return requires(T & t) { t.T::onFrame(); };
    }

private:
    // Components come from pools in creation order, so the pass reads them nearly in
    // address order; each is fetched 64 entries ahead all the same, since the list's
    // order and the pools' drift apart as components come and go. Their owners'
    // transforms are left to the hardware: many components never touch theirs.
    static void fetchAhead(Component* const* list, size_t i, size_t size) {
        constexpr size_t ahead = 64;
        if (i + ahead < size) __builtin_prefetch(list[i + ahead]);
    }
    static bool live(const Component& c) { return c.started_ && c.activated_; }
    static void report(World& world, const Component* c, const std::exception& e);
};

} // namespace sc
