#pragma once
// The AdMob requests the adapters make: banners and interstitials name the simulator and
// six test devices (whatever the test mode says); the small native ad asks for a fully
// transparent background and names no test device.
#include <array>

#include "platform/adnetworks/AdMobRequest.h"

namespace Z::AdMobRequests {

// 32 hexadecimal digits each, after the client's simulator identifier.
inline constexpr std::array<const char*, 6> TestDevices = {
    "3A1F5C0E9B2D47C68E01F2A3B4C5D6E7", "9F8E7D6C5B4A39281706F5E4D3C2B1A0",
    "0C1D2E3F405162738495A6B7C8D9EAFB", "5E4D3C2B1A09F8E7D6C5B4A392817060",
    "A0B1C2D3E4F5061728394A5B6C7D8E9F", "7B6A5948372615F4E3D2C1B0A9F8E7D6",
};

sc::AdMobRequest TestDeviceRequest();
sc::AdMobRequest NativeRequest();

} // namespace Z::AdMobRequests
