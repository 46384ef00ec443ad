#pragma once
// An interstitial of the simulated AdMob client, for one ad unit id: load with a request, ask
// whether one is loaded, show it (which uses it up). Its events run on the AdMob worker
// thread; every call is safe from any thread, and does nothing once the client is gone.
#include "platform/adnetworks/AdMobRequest.h"
#include "platform/adnetworks/AdMobTypes.h"

#include <memory>

namespace sc {

class AdMobCore;

class AdMobInterstitial {
public:
    AdMobInterstitial(std::weak_ptr<AdMobCore> core, int id, std::shared_ptr<AdMobEvents> events)
        : core_(std::move(core)), id_(id), events_(std::move(events)) {}

    void loadAd(const AdMobRequest& request);
    bool isLoaded() const;
    void show();
    void destroy();

    AdMobEvents& events() { return *events_; }
    int id() const { return id_; }

private:
    std::weak_ptr<AdMobCore> core_;
    int id_;
    std::shared_ptr<AdMobEvents> events_;
};

} // namespace sc
