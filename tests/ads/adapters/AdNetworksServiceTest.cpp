// The run's ad networks: the project's own ad-network file, the clock the service ticks the
// hub with, and the error when a run has no ad networks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AdsFixture.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobInterstitial.h"
#include "platform/core/Assert.h"

namespace {

TEST(AdNetworksService, TheProjectFileFillsWithinTwoSecondsAndShowsForFive) {
    // The log is declared before the run that writes to it, so it is destroyed after it.
    adtest::QuietLog log;
    sc::Run run{log};
    auto& service = run.addService(std::make_unique<sc::AdNetworksService>(run));
    // Checked before any adapter exists, so an error found here comes from setting up the run or
    // its service and not from an ad.
    EXPECT_TRUE(log.capturedTexts(sc::LogLevel::Error).empty());
    EXPECT_EQ(service.networks().mode(), sc::AdNetworksMode::Deterministic); // headless
    sc::SceneObject& o = run.world().createObject("AdsManager");
    auto& banner = o.addComponent<Z::AdsAdMobBanner>();
    auto& inter = o.addComponent<Z::AdsAdMobInterstitial>();
    banner.Configure("b", "", false);
    inter.Configure("i", "", false);
    for (int i = 0; i < 120; ++i) run.frame(); // 2 s of the run's real time
    EXPECT_TRUE(banner.isAdReady());
    // Fatal on purpose: with nothing loaded, ShowAd would send a request instead of showing, and
    // the closing counts below would say nothing about how long a show lasts.
    ASSERT_TRUE(inter.isAdReady());
    inter.ShowAd();
    // The two loops bracket the five seconds. At 60 frames a second, 290 frames are about 4.83 s,
    // so the ad is still up; 20 more make 310, about 5.17 s, so it has closed, and just once.
    for (int i = 0; i < 290; ++i) run.frame();
    EXPECT_EQ(log.count("[AdsAdMobInterstitial]->HandleAdClosing event received."), 0u);
    for (int i = 0; i < 20; ++i) run.frame();
    EXPECT_EQ(log.count("[AdsAdMobInterstitial]->HandleAdClosing event received."), 1u);
}

TEST(AdNetworksService, HeadlessRunsReadTheFixedFillFileAndWindowRunsTheLiveLikeOne) {
    adtest::QuietLog log;
    EXPECT_EQ(sc::AdNetworksService::fileFor(sc::Run{log}), sc::AdNetworksService::defaultFile());
    EXPECT_EQ(sc::AdNetworksService::fileFor(sc::Run{log, {.headless = false}}),
              sc::AdNetworksService::liveFile());
    // Both files are read without an error; only the live-like one ever misses a fill.
    for (const auto& file : {sc::AdNetworksService::defaultFile(), sc::AdNetworksService::liveFile()}) {
        // A new log for each file, so an error is put down to the file that caused it.
        adtest::QuietLog fileLog;
        auto settings = sc::AdNetworkSettings::load(file, fileLog);
        EXPECT_TRUE(fileLog.capturedTexts(sc::LogLevel::Error).empty()) << file;
        // One format with a rate below 1.0 is enough to set this. The comparison after the loops
        // then works both ways: the live-like file must have such a format, and the fixed one must
        // have none.
        bool missesFills = false;
        for (const auto& [network, formats] : sc::AdNetworkSettings::layout())
            for (const auto& format : formats) missesFills |= settings.format(network, format).fillRate < 1.0;
        EXPECT_EQ(missesFills, file == sc::AdNetworksService::liveFile()) << file;
    }
}

TEST(AdNetworksService, AdaptersNeedTheServiceInTheRun) {
    adtest::QuietLog log;
    sc::Run run{log};
    // Turns a failed assertion into an exception the test can catch. The hook is shared by the
    // whole process, so it has to be reset at the end or later tests would throw from their
    // assertions too.
    sc::setAssertHook([](const char*, int, const std::string& message) { throw std::logic_error(message); });
    sc::SceneObject& o = run.world().createObject("AdsManager");
    auto& banner = o.addComponent<Z::AdsAdMobBanner>();
    try {
        banner.Configure("b", "", false);
        ADD_FAILURE() << "configured without ad networks";
    } catch (const std::logic_error& e) {
        // The message must name the missing service, so that whoever set up the run can tell what
        // to add.
        EXPECT_NE(std::string(e.what()).find("AdNetworksService"), std::string::npos) << e.what();
    }
    // Reached whether Configure threw the expected exception or returned, since the catch block
    // swallows it and ADD_FAILURE does not leave the test.
    sc::setAssertHook(nullptr);
}

} // namespace
