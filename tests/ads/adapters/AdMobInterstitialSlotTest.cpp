// The interstitial slot both AdMob interstitial components build on, once for each
// component's rules: its log tag, its closing line and its request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdMobInterstitialSlot.h"
#include "ads/AdMobRequests.h"
#include "ads/networks/AdmobTestRequest.h"

namespace {

struct SlotCase {
    const char* name;
    Z::AdMobInterstitialSlot::Rules rules;
};

class AdMobInterstitialSlotTest : public ::testing::TestWithParam<SlotCase> {
protected:
    // A run whose AdMob loads fill at `fillRate` after 0.5 s (a show lasts 2 s), and a slot.
    void start(double fillRate = 1.0) {
        f = std::make_unique<adtest::AdsFixture>(adtest::Uniform(fillRate));
        slot = std::make_unique<Z::AdMobInterstitialSlot>(GetParam().rules);
    }
    nlohmann::json interstitials() const { return f->adMob()["interstitials"]; }
    int requests() const { return interstitials().back()["requests"]; }
    size_t count(const std::string& line) const { return f->count(line); }

    std::string tag = GetParam().rules.tag;
    std::unique_ptr<adtest::AdsFixture> f;
    std::unique_ptr<Z::AdMobInterstitialSlot> slot; // last: goes before the run
};

TEST_P(AdMobInterstitialSlotTest, LoadShowCloseAndTheNextRequest) {
    start();
    EXPECT_FALSE(slot->instantiated());
    slot->request(f->log); // nothing to request with yet
    EXPECT_EQ(count(tag + "-> requestInterstitial () - error not instansiated"), 1u);

    slot->instantiate("unit-1", f->log);
    EXPECT_TRUE(slot->instantiated());
    EXPECT_TRUE(slot->isLoadingInProgress());
    EXPECT_EQ(count(tag + "-> instantiateInterstitital ()-ID:unit-1"), 1u);
    f->runFor(1.0);
    EXPECT_TRUE(slot->isLoaded());
    EXPECT_FALSE(slot->isLoadingInProgress());
    slot->request(f->log); // loaded: nothing
    EXPECT_EQ(requests(), 1);

    slot->show(f->log);
    f->runFor(0.1);
    EXPECT_EQ(count(tag + "->HandleAdOpened event received."), 1u);
    const size_t from = f->mark();
    f->runFor(2.0); // closes
    EXPECT_EQ(f->linesFrom(from),
              (std::vector<std::string>{GetParam().rules.closingLine, tag + "-> requestInterstitial ()",
                                        tag + "->HandleAdClosed event received."}));
    EXPECT_EQ(requests(), 2);
    f->runFor(1.0);
    EXPECT_TRUE(slot->isLoaded());
}

TEST_P(AdMobInterstitialSlotTest, AFailedLoadClearsBothFlagsAndOnlyShowAsksAgain) {
    start(0.0); // nothing fills
    slot->instantiate("unit-1", f->log);
    f->runFor(1.0);
    EXPECT_EQ(count(tag + "->HandleAdFailedToLoad event received."), 1u);
    EXPECT_FALSE(slot->isLoaded());
    EXPECT_FALSE(slot->isLoadingInProgress());
    f->runFor(3.0);
    EXPECT_EQ(requests(), 1); // no retry of its own
    slot->show(f->log);       // nothing loaded: a request, no show
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(interstitials().back()["showing"], false);
}

TEST_P(AdMobInterstitialSlotTest, ASecondInstantiateReplacesTheInterstitial) {
    start();
    slot->instantiate("unit-1", f->log);
    f->runFor(1.0);
    ASSERT_TRUE(slot->isLoaded());
    slot->instantiate("unit-2", f->log);
    EXPECT_FALSE(slot->isLoaded()); // the new one loads afresh
    EXPECT_TRUE(slot->isLoadingInProgress());
    f->runFor(1.0);
    EXPECT_TRUE(slot->isLoaded());
    EXPECT_EQ(count(tag + "->HandleAdLoaded event received."), 2u); // once per interstitial
}

INSTANTIATE_TEST_SUITE_P(
    BothComponents, AdMobInterstitialSlotTest,
    ::testing::Values(SlotCase{"AdsAdMobInterstitial",
                               {.tag = "[AdsAdMobInterstitial]",
                                .closingLine = "[AdsAdMobInterstitial]->HandleAdClosing event received.",
                                .request = &Z::AdMobRequests::TestDeviceRequest}},
                      SlotCase{"AdmobInterstitial",
                               {.tag = "[AdmobInterstitial]",
                                .closingLine = "HandleAdClosing event received.",
                                .request = &Z::AdmobTestRequest::WithTestDevices}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

} // namespace
