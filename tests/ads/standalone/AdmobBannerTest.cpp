// The stand-alone AdMob banner: one surviving instance however it comes about, its set-up
// lines and request, and a visible state that follows show() and hide() whichever comes
// first, the banner or the request.
#include <gtest/gtest.h>

#include "StandaloneFixture.h"
#include "ads/ZSettings.h"
#include "ads/networks/AdmobBanner.h"
#include "platform/core/SceneObject.h"

namespace {

using adtest::InOrder;
using standalone::Fixture;

nlohmann::json Banner(const Fixture& f) {
    auto banners = f.adMob()["banners"];
    EXPECT_EQ(banners.size(), 1u);
    return banners.empty() ? nlohmann::json() : banners[0];
}

std::vector<std::string> SetUpLines() {
    return {"No Instance exists",
            "[AdmobBanner]-> InstentiateBanner ()-- ID:" + Z::ZSettings::Instance().GetAdMobBannerId(),
            "[AdmobBanner]-> loadBannerReq ()"};
}

TEST(AdmobBanner, InstanceIsCreatedOnceOnASurvivingObject) {
    Fixture f;
    size_t from = f.mark();
    sc::Ref<AdmobBanner> first = AdmobBanner::instance();
    sc::Ref<AdmobBanner> second = AdmobBanner::instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(f.objectsNamed("_admobbanner"), 1u);
    EXPECT_TRUE(first->object().survivesSceneLoads());
    EXPECT_TRUE(first->Instantiated());
    EXPECT_EQ(f.linesFrom(from), SetUpLines());

    // A smart banner at the top, asked for with the simulator, five test devices and "pelta".
    nlohmann::json banner = Banner(f);
    EXPECT_EQ(banner["adUnitId"], Z::ZSettings::Instance().GetAdMobBannerId());
    EXPECT_EQ(banner["width"], "full");
    EXPECT_EQ(banner["position"], "top");
    EXPECT_EQ(banner["requests"], 1);
    auto devices = banner["lastRequest"]["testDevices"];
    ASSERT_EQ(devices.size(), 6u);
    EXPECT_EQ(devices[0], "SIMULATOR");
    for (size_t i = 1; i < devices.size(); ++i) EXPECT_EQ(devices[i].get<std::string>().size(), 32u);
    EXPECT_EQ(banner["lastRequest"]["keywords"], nlohmann::json::array({"pelta"}));

    // It survives a scene load and stays the instance.
    f.load("Next");
    EXPECT_TRUE(AdmobBanner::instance() == first);
    EXPECT_EQ(f.objectsNamed("_admobbanner"), 1u);
}

TEST(AdmobBanner, ACopyInALaterSceneIsDestroyedAndTheFirstStays) {
    Fixture f;
    f.load("First", [](sc::World& w) { w.createObject("Banner").addComponent<AdmobBanner>(); });
    sc::Ref<AdmobBanner> first = AdmobBanner::instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object().name(), "Banner");
    EXPECT_TRUE(first->object().survivesSceneLoads());
    EXPECT_EQ(f.objectsNamed("_admobbanner"), 0u); // the placed one was found
    EXPECT_TRUE(InOrder(f.lines(), SetUpLines()));

    size_t from = f.mark();
    f.load("Second", [](sc::World& w) { w.createObject("Banner").addComponent<AdmobBanner>(); });
    f.run.frame(); // the copy's object goes at the end of its frame
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{"Another Instance Exists"}));
    EXPECT_EQ(f.objectsNamed("Banner"), 1u);
    EXPECT_TRUE(AdmobBanner::instance() == first);
    EXPECT_EQ(f.adMob()["banners"].size(), 1u); // the copy made no view
}

TEST(AdmobBanner, ArrivalWhileNotWantedHidesItAndALaterShowNeedsNoRequest) {
    Fixture f;
    AdmobBanner& banner = *AdmobBanner::instance();
    f.runFor(1.0);
    EXPECT_TRUE(banner.AdLoaded());
    EXPECT_EQ(Banner(f)["visible"], false);
    EXPECT_EQ(f.count("HandleAdLoaded event received."), 1u);

    size_t from = f.mark();
    banner.show();
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{"[AdmobBanner]-> show ()"}));
    EXPECT_EQ(Banner(f)["onScreen"], true);
    EXPECT_EQ(Banner(f)["requests"], 1);

    from = f.mark();
    banner.hide();
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{"[AdmobBanner]-> hide ()"}));
    EXPECT_FALSE(banner.ShouldShow());
    EXPECT_EQ(Banner(f)["visible"], false);
}

TEST(AdmobBanner, ShowBeforeArrivalRequestsAgainAndTheArrivalShowsIt) {
    Fixture f;
    AdmobBanner& banner = *AdmobBanner::instance();
    size_t from = f.mark();
    banner.show();
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{"[AdmobBanner]-> show ()",
                                                           "[AdmobBanner]-> show () - creating request again",
                                                           "[AdmobBanner]-> loadBannerReq ()"}));
    EXPECT_EQ(Banner(f)["requests"], 2);
    f.runFor(1.0);
    EXPECT_EQ(Banner(f)["onScreen"], true);
}

TEST(AdmobBanner, ShowBeforeSetUpIsRememberedUntilTheBannerArrives) {
    Fixture f;
    // Placed on an inactive object: not created yet, so not set up.
    sc::SceneObject& holder = f.run.world().createObject("Holder");
    holder.setActive(false);
    AdmobBanner& banner = holder.addComponent<AdmobBanner>();
    size_t from = f.mark();
    banner.show();
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"[AdmobBanner]-> show () - error not instansiated"}));
    EXPECT_TRUE(banner.ShouldShow());
    EXPECT_TRUE(f.adMob()["banners"].empty());

    holder.setActive(true); // created now: the instance, set up, requested
    EXPECT_TRUE(AdmobBanner::instance() == sc::Ref<AdmobBanner>(&banner));
    f.runFor(1.0);
    EXPECT_EQ(Banner(f)["onScreen"], true);
}

TEST(AdmobBanner, EventLines) {
    Fixture f;
    AdmobBanner::instance();
    f.runFor(1.0);
    struct Case {
        const char* event;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"failed", {"HandleAdFailedToLoad event received.NoFill"}},
        {"opening", {"HandleAdOpened event received."}},
        // The one closed event reaches both handlers, the closing one first.
        {"closed", {"HandleAdClosing event received.", "HandleAdClosed event received."}},
        {"left", {"HandleAdLeftApplication event received."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        size_t from = f.mark();
        f.force("AdMob", "banner", c.event);
        f.runFor(0.1);
        EXPECT_EQ(f.linesFrom(from), c.lines);
    }
    // A failed load is only logged: no retry, and the banner counts as loaded still.
    EXPECT_EQ(Banner(f)["requests"], 1);
    EXPECT_TRUE(AdmobBanner::instance()->AdLoaded());
}

} // namespace
