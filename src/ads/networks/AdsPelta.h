#pragma once
// AdsPelta: interstitial videos of the Pelta video ad network.
//
// Covers: initialising the Pelta client with the game id (the Android id, on every
// platform) and the test flag, unless the id is empty (error line), the platform is not
// supported (warning line) or the client is already initialised (then it is left as it
// is); readiness of the client's default placement, asked each time; showing that
// placement, or "Pelta Advertisment not ready".
// Does not cover: loading (the client caches by itself; LoadAd only logs), rewards. The
// adapter prepares show options with a result handler that logs the outcome, but ShowAd
// shows without options, so no result reaches it and nothing is paid.
//
// Threads: main thread only.
#include <string>

#include "ads/AdsBehaviour.h"
#include "platform/adnetworks/PeltaClient.h"

namespace Z {

class AdsPelta : public AdsBehaviour {
public:
    AdsPelta() = default;
    // Not used by the game; see AdsBehaviour.
    AdsPelta(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    // The options Init prepared (their callback is HandleShowResult); empty before.
    const sc::PeltaShowOptions& PreparedShowOptions() const { return showOptions_; }

    static void describe(sc::Fields<AdsPelta>& f);

protected:
    void Init() override;

private:
    void HandleShowResult(sc::PeltaShowResult result);

    sc::PeltaShowOptions showOptions_;
};

} // namespace Z
