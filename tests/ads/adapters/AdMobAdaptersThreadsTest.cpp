// The AdMob adapters' handlers run on the AdMob worker thread while the main thread shows,
// hides and asks for readiness every frame. Run under the tsan preset, these must report
// nothing; they also check that the cycles really ran on the worker and kept their books.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsFixture.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobInterstitial.h"
#include "ads/AdsAdMobNativeSmall.h"

namespace {

using adtest::AdsFixture;

// Half the loads fail; loads and shows take no time, so a cycle can end within a frame.
sc::AdNetworkSettings Churn() { return adtest::Uniform(0.5, 0.0, 0.0); }

struct Adapters {
    Z::AdsAdMobInterstitial& inter;
    Z::AdsAdMobBanner& banner;
    Z::AdsAdMobNativeSmall& native;

    explicit Adapters(AdsFixture& f)
        : inter(f.add<Z::AdsAdMobInterstitial>()), banner(f.add<Z::AdsAdMobBanner>()),
          native(f.add<Z::AdsAdMobNativeSmall>()) {
        inter.Configure("inter", "", false);
        banner.Configure("banner", "", false);
        native.Configure("native", "", false);
    }

    // What the game does from the main thread in one frame.
    void play(int frame) {
        inter.ShowAd(); // shows a loaded one, else requests
        (void)inter.isAdReady();
        if (frame % 2 == 0) {
            banner.ShowAd();
            native.HideAd();
        } else {
            banner.HideAd();
            native.ShowAd();
        }
        (void)banner.isAdReady();
    }
};

TEST(AdMobAdaptersThreads, ManyLoadFailCloseCyclesInHeadlessFrames) {
    AdsFixture f(Churn());
    Adapters ads(f);
    for (int frame = 0; frame < 1200; ++frame) {
        ads.play(frame);
        f.run.frame();
    }
    f.run.frame();

    const size_t closings = f.count("[AdsAdMobInterstitial]->HandleAdClosing event received.");
    const size_t loaded = f.count("[AdsAdMobInterstitial]->HandleAdLoaded event received.");
    const size_t failed = f.count("[AdsAdMobInterstitial]->HandleAdFailedToLoad event received.");
    EXPECT_GT(closings, 100u);
    EXPECT_GT(failed, 100u);
    EXPECT_EQ(closings, f.count("[AdsAdMobInterstitial]->HandleAdClosed event received."));
    auto inter = f.adMob()["interstitials"][0];
    EXPECT_EQ(int(loaded + failed), inter["requests"].get<int>()); // every request answered
    // The last frame asked for the banner hidden: it is, whatever arrived since.
    EXPECT_EQ(f.adMob()["banners"][0]["visible"], false);
    EXPECT_EQ(f.adMob()["natives"][0]["visible"], true);
}

TEST(AdMobAdaptersThreads, FreeRunningWorkerAndAnAdapterDestroyedMidFlight) {
    sc::RunConfig window;
    window.headless = false; // the worker runs on the wall clock, alongside the frames
    AdsFixture f(Churn(), window);
    Adapters ads(f);
    // Frames are paced, as a window's are, so that the worker keeps up with the requests
    // the frames make (unpaced, the main thread outruns it and its queue only grows).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int frame = 0;
    while (f.log.count("[AdsAdMobInterstitial]->HandleAdClosing event received.") < 100 &&
           std::chrono::steady_clock::now() < deadline) {
        for (int i = 0; i < 50; ++i, ++frame) {
            ads.play(frame);
            f.run.frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    EXPECT_GE(f.count("[AdsAdMobInterstitial]->HandleAdClosing event received."), 100u);

    // Requests still in flight when the adapters go: their handlers are taken back first.
    ads.inter.LoadAd();
    ads.banner.ShowAd();
    f.run.world().destroy(f.manager);
    f.run.frame(1.0f / 60.0f);
    const size_t after = f.mark();
    for (int i = 0; i < 200; ++i) f.run.frame(1.0f / 60.0f);
    for (const auto& line : f.linesFrom(after)) EXPECT_EQ(line.find("Handle"), std::string::npos) << line;
}

} // namespace
