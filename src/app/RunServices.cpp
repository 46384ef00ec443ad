/*
 * Puts the shared services on a run in a fixed order: the first two are constructed and handed
 * over here, the other four are reached through their own of(run), called for its effect with the
 * result dropped.
 */
#include "app/RunServices.h"

#include <memory>

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/animation/AnimationService.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Run.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/ui/UiInputService.h"

namespace sc {

void addRunServices(Run& run, const std::string& adsFile) {
    // Pointer input first, so widgets react in the frame the press arrives.
    run.addService(std::make_unique<UiInputService>(run));
    // An empty path selects the constructor that takes no behaviour file.
    run.addService(adsFile.empty() ? std::make_unique<AdNetworksService>(run)
                                   : std::make_unique<AdNetworksService>(run, adsFile));
    NavigationService::of(run);
    PhysicsService::of(run);
    AnimationService::of(run);
    AudioService::of(run);
}

} // namespace sc
