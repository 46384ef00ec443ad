/*
 * Registers the two animation components through registerType specialisations, which C++ requires
 * to be declared before their first use, as they are here.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/SmoothFollow.h"
#include "platform/core/Fields.h"

namespace sc {
template <> void registerType<Animator>();
template <> void registerType<SmoothFollow>();
} // namespace sc

namespace sc::animation {

void registerTypes() {
    sc::registerType<sc::Animator>();
    sc::registerType<sc::SmoothFollow>();
}

} // namespace sc::animation
