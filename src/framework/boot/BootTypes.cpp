/*
 * Registers the two boot components so that scenes can name them; each registration is defined in
 * its component's own source file.
 */
#include "framework/boot/BootTypes.h"

#include "framework/boot/Loader.h"
#include "framework/boot/ZLoader.h"
#include "platform/core/Fields.h"

namespace sc {
template <> void registerType<Z::Loader>();
template <> void registerType<Z::ZLoader>();
} // namespace sc

namespace Z::boot {

void registerTypes() {
    sc::registerType<Z::Loader>();
    sc::registerType<Z::ZLoader>();
}

} // namespace Z::boot
