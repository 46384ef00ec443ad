/*
 * Calls go to the core by id, each load also passing its ad unit id; isLoaded() answers false once
 * the core is gone.
 */
#include "platform/adnetworks/AdMobRewardedVideo.h"

#include "platform/adnetworks/AdMobCore.h"

namespace sc {

void AdMobRewardedVideo::loadAd(const AdMobRequest& request, const std::string& adUnitId) {
    if (auto core = core_.lock()) core->load(id_, request, adUnitId);
}

bool AdMobRewardedVideo::isLoaded() const {
    auto core = core_.lock();
    return core && core->isLoaded(id_);
}

void AdMobRewardedVideo::show() {
    if (auto core = core_.lock()) core->show(id_);
}

} // namespace sc
