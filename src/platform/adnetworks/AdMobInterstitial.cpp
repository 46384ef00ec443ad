/*
 * Each call is forwarded to the shared core under this handle's id, and locking the weak pointer
 * first keeps the core alive until the call returns.
 */
#include "platform/adnetworks/AdMobInterstitial.h"

#include "platform/adnetworks/AdMobCore.h"

namespace sc {

void AdMobInterstitial::loadAd(const AdMobRequest& request) {
    if (auto core = core_.lock()) core->load(id_, request);
}

bool AdMobInterstitial::isLoaded() const {
    auto core = core_.lock();
    return core && core->isLoaded(id_);
}

void AdMobInterstitial::show() {
    if (auto core = core_.lock()) core->show(id_);
}

void AdMobInterstitial::destroy() {
    if (auto core = core_.lock()) core->destroy(id_);
}

} // namespace sc
