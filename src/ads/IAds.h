#pragma once
// The four requests the ads manager makes of every interstitial, banner and small native
// ad adapter. AdsBehaviour implements it; a call through IAds reaches the adapter's
// override.
namespace Z {

class IAds {
public:
    virtual ~IAds() = default;
    virtual bool isAdReady() = 0;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
};

} // namespace Z
