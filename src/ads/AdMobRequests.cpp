/*
 * Builds the ad requests through the client's request builder; each call returns a fresh one.
 */
#include "ads/AdMobRequests.h"

namespace Z::AdMobRequests {

sc::AdMobRequest TestDeviceRequest() {
    sc::AdMobRequest::Builder builder;
    builder.addTestDevice(sc::AdMobRequest::simulatorId);
    for (const char* device : TestDevices) builder.addTestDevice(device);
    return builder.build();
}

sc::AdMobRequest NativeRequest() {
    // The leading 00 is the alpha, which makes the white after it invisible.
    return sc::AdMobRequest::Builder().addExtra("color_bg", "#00FFFFFF").build();
}

} // namespace Z::AdMobRequests
