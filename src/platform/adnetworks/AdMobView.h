#pragma once
// A banner view or native express view of the simulated AdMob client: made for an ad unit id
// with a size and a screen position, loaded with a request, shown and hidden. It is visible
// from creation until hidden, and on screen while visible and holding an ad. Its events run on
// the AdMob worker thread; every call is safe from any thread, and does nothing once the
// client is gone.
#include "platform/adnetworks/AdMobRequest.h"
#include "platform/adnetworks/AdMobTypes.h"

#include <memory>

namespace sc {

class AdMobCore;

class AdMobView {
public:
    AdMobView(std::weak_ptr<AdMobCore> core, int id, std::shared_ptr<AdMobEvents> events)
        : core_(std::move(core)), id_(id), events_(std::move(events)) {}

    void loadAd(const AdMobRequest& request);
    void show();
    void hide();
    void destroy();

    AdMobEvents& events() { return *events_; }
    int id() const { return id_; }

private:
    std::weak_ptr<AdMobCore> core_;
    int id_;
    std::shared_ptr<AdMobEvents> events_;
};

} // namespace sc
