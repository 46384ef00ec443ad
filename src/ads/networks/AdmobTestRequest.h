#pragma once
// The request the stand-alone AdMob components (AdmobBanner, AdmobInterstitial) make: the
// simulator and five of the game's test devices, with the keyword "pelta". The rewarded one
// names the simulator and the keyword only.
#include <cstddef>

#include "ads/AdMobRequests.h"
#include "platform/adnetworks/AdMobRequest.h"

namespace Z::AdmobTestRequest {

inline constexpr std::size_t TestDeviceCount = 5;

inline sc::AdMobRequest WithTestDevices() {
    sc::AdMobRequest::Builder builder;
    builder.addTestDevice(sc::AdMobRequest::simulatorId).addKeyword("pelta");
    for (std::size_t i = 0; i < TestDeviceCount; ++i) builder.addTestDevice(AdMobRequests::TestDevices[i]);
    return builder.build();
}

inline sc::AdMobRequest SimulatorOnly() {
    return sc::AdMobRequest::Builder()
        .addTestDevice(sc::AdMobRequest::simulatorId)
        .addKeyword("pelta")
        .build();
}

} // namespace Z::AdmobTestRequest
