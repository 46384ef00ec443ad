// The view slot both AdMob view components build on, once for each component's rules: the
// visible state follows the game's last request, whichever comes first, the ad or the
// request; a failed load clears the loaded flag by the banner's rules and keeps it by the
// native ad's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdMobViewSlot.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobNativeSmall.h"

namespace {

struct SlotCase {
    const char* name;
    const char* format; // the client's format name, for forced events
    const char* dumpKey;
    Z::AdMobViewSlot::Rules rules;
};

class AdMobViewSlotTest : public ::testing::TestWithParam<SlotCase> {
protected:
    // A run whose AdMob loads fill after 0.5 s, and a slot.
    void SetUp() override {
        f = std::make_unique<adtest::AdsFixture>();
        slot = std::make_unique<Z::AdMobViewSlot>(GetParam().rules);
    }
    void fail() {
        f->force("AdMob", GetParam().format, "failed");
        f->runFor(0.1);
    }
    nlohmann::json views() const { return f->adMob()[GetParam().dumpKey]; }
    bool clears() const { return GetParam().rules.failedLoadClearsLoaded; }

    const Z::AdMobViewSlot::Rules& rules = GetParam().rules;
    std::unique_ptr<adtest::AdsFixture> f;
    std::unique_ptr<Z::AdMobViewSlot> slot; // last: goes before the run
};

// Latency 0.5 s: "arrive" waits past it; "fail" forces a failed load, delivered next frame.
enum class Step { Show, Hide, Arrive, Fail };

struct Expect {
    bool onScreen;
    bool visible;
    int requests;
    bool loaded;
};

struct VisibilityCase {
    const char* name;
    std::vector<Step> steps;
    Expect clearing; // by rules whose failed load clears the loaded flag
    Expect keeping;  // by rules whose failed load keeps it
};

TEST_P(AdMobViewSlotTest, VisibilityFollowsTheLastRequest) {
    using S = Step;
    const std::vector<VisibilityCase> cases = {
        // name, steps, clearing {onScreen, visible, requests, loaded}, keeping {...}
        {"arrives hidden until shown", {S::Arrive}, {false, false, 1, true}, {false, false, 1, true}},
        {"show before arrival requests again and shows on arrival",
         {S::Show},
         {true, true, 2, true},
         {true, true, 2, true}},
        {"hide before arrival keeps it hidden",
         {S::Show, S::Hide},
         {false, false, 2, true},
         {false, false, 2, true}},
        {"show after arrival shows at once without a request",
         {S::Arrive, S::Show},
         {true, true, 1, true},
         {true, true, 1, true}},
        {"hide after show", {S::Arrive, S::Show, S::Hide}, {false, false, 1, true}, {false, false, 1, true}},
        // Cleared, the show requests again (and the new ad arrives shown). Kept, the show
        // makes the view visible at once, with no request, though the client holds no ad.
        {"show after a failed load",
         {S::Arrive, S::Fail, S::Show},
         {true, true, 2, true},
         {false, true, 1, true}},
        {"failed load only", {S::Arrive, S::Fail}, {false, false, 1, false}, {false, false, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run and slot per case (the old slot before its run).
        slot.reset();
        f.reset();
        SetUp();
        slot->instantiate("unit-1", f->log);
        for (Step s : c.steps) {
            switch (s) {
            case Step::Show: slot->show(f->log); break;
            case Step::Hide: slot->hide(f->log); break;
            case Step::Arrive: f->runFor(1.0); break;
            case Step::Fail: fail(); break;
            }
        }
        f->runFor(1.0); // anything still in flight arrives
        const Expect& e = clears() ? c.clearing : c.keeping;
        auto v = views();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0]["onScreen"], e.onScreen);
        EXPECT_EQ(v[0]["visible"], e.visible);
        EXPECT_EQ(v[0]["requests"], e.requests);
        EXPECT_EQ(slot->adLoaded(), e.loaded);
    }
}

TEST_P(AdMobViewSlotTest, LinesOfARequestAShowAndTheEvents) {
    slot->instantiate("unit-1", f->log);
    slot->show(f->log); // nothing loaded yet: asks again
    f->runFor(1.0);
    slot->hide(f->log);
    fail();
    EXPECT_TRUE(
        adtest::InOrder(f->lines(), {
                                        rules.instantiateLine + "unit-1",
                                        rules.requestLine,
                                        rules.tag + "-> show ()",
                                        rules.tag + "-> show () - creating request again",
                                        rules.requestLine,
                                        rules.eventPrefix + "HandleAdLoaded event received.",
                                        rules.tag + "-> hide ()",
                                        rules.eventPrefix + "HandleAdFailedToLoad event received.NoFill",
                                    }));
}

TEST_P(AdMobViewSlotTest, AShowBeforeInstantiateIsRememberedForTheArrival) {
    slot->show(f->log);
    EXPECT_EQ(f->count(rules.tag + "-> show () - error not instansiated"), 1u);
    EXPECT_TRUE(slot->shouldShow());
    EXPECT_FALSE(slot->instantiated());
    slot->instantiate("unit-1", f->log);
    EXPECT_TRUE(slot->instantiated());
    f->runFor(1.0);
    EXPECT_EQ(views()[0]["onScreen"], true);
}

TEST_P(AdMobViewSlotTest, ASecondInstantiateReplacesTheView) {
    slot->instantiate("first", f->log);
    f->runFor(1.0);
    ASSERT_TRUE(slot->adLoaded());
    slot->instantiate("second", f->log);
    EXPECT_FALSE(slot->adLoaded()); // the new one loads afresh
    f->runFor(1.0);
    auto v = views();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]["adUnitId"], "second");
    EXPECT_TRUE(slot->adLoaded());
    // Once per view: the first view's handlers were taken back with it.
    EXPECT_EQ(f->count(rules.eventPrefix + "HandleAdLoaded event received."), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    BothComponents, AdMobViewSlotTest,
    ::testing::Values(SlotCase{"AdsAdMobBanner", "banner", "banners", Z::AdsAdMobBanner::slotRules()},
                      SlotCase{"AdsAdMobNativeSmall", "native", "natives",
                               Z::AdsAdMobNativeSmall::slotRules()}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

} // namespace
