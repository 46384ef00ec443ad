#pragma once
// The simulated AdMob client's one rewarded-video object, shared by the whole application:
// load by request and ad unit id, ask whether a video is loaded, show it (which uses it up).
// Besides the common events it raises `started` when the video starts and `rewarded` when it
// was watched to its end, just before `closed`; a skipped or closed-early video raises no
// `rewarded`. Events run on the AdMob worker thread; calls are safe from any thread.
#include "platform/adnetworks/AdMobRequest.h"
#include "platform/adnetworks/AdMobTypes.h"

#include <memory>
#include <string>

namespace sc {

class AdMobCore;

class AdMobRewardedVideo {
public:
    AdMobRewardedVideo(std::weak_ptr<AdMobCore> core, int id, std::shared_ptr<AdMobEvents> events)
        : core_(std::move(core)), id_(id), events_(std::move(events)) {}

    void loadAd(const AdMobRequest& request, const std::string& adUnitId);
    bool isLoaded() const;
    void show();

    AdMobEvents& events() { return *events_; }

private:
    std::weak_ptr<AdMobCore> core_;
    int id_;
    std::shared_ptr<AdMobEvents> events_;
};

} // namespace sc
