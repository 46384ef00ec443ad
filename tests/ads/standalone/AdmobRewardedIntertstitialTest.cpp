// The stand-alone AdMob rewarded video: its lines and request when created, the
// availability flag that is never cleared, show and Load, and its handlers taken back when
// its scene goes (the rewarded-video object it shares lives on).
#include <gtest/gtest.h>

#include "StandaloneFixture.h"
#include "ads/ZSettings.h"
#include "ads/networks/AdmobRewardedIntertstitial.h"
#include "platform/core/SceneObject.h"

namespace {

using standalone::Fixture;

nlohmann::json Video(const Fixture& f) { return f.adMob()["rewarded"]; }
int Requests(const Fixture& f) { return Video(f)["requests"]; }

const char* const loadedLine = "[AdmobRewardedIntertstitial]->HandleAdLoaded event received.";

AdmobRewardedIntertstitial& Place(Fixture& f) {
    AdmobRewardedIntertstitial* placed = nullptr;
    f.load("Shop", [&placed](sc::World& w) {
        placed = &w.createObject("Reward").addComponent<AdmobRewardedIntertstitial>();
    });
    return *placed;
}

TEST(AdmobRewardedIntertstitial, CreationLogsAndRequestsOnce) {
    Fixture f;
    size_t from = f.mark();
    AdmobRewardedIntertstitial& ad = Place(f);
    const std::string id = Z::ZSettings::Instance().GetAdmobRewadedAdId();
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"[AdmobRewardedIntertstitial] OnCreate Called of: Reward",
                                        "[AdmobRewardedIntertstitial] Init Called of: Reward", id}));
    EXPECT_FALSE(ad.object().survivesSceneLoads());
    EXPECT_FALSE(ad.isAdAvailable);
    nlohmann::json video = Video(f);
    EXPECT_EQ(video["adUnitId"], id);
    EXPECT_EQ(video["requests"], 1);
    EXPECT_EQ(video["lastRequest"]["testDevices"], nlohmann::json::array({"SIMULATOR"}));
    EXPECT_EQ(video["lastRequest"]["keywords"], nlohmann::json::array({"pelta"}));
}

TEST(AdmobRewardedIntertstitial, ShowAndLoadFollowTheFlagThatIsNeverCleared) {
    Fixture f; // loads in 0.5 s, a show lasts 2 s
    AdmobRewardedIntertstitial& ad = Place(f);
    ad.show(); // nothing loaded: nothing at all
    EXPECT_EQ(Requests(f), 1);
    ad.Load(); // none loaded yet: another request
    EXPECT_EQ(Requests(f), 2);

    f.runFor(1.0);
    EXPECT_TRUE(ad.isAdAvailable);
    // Bound once although two requests were made: one line per loaded event.
    EXPECT_EQ(f.count(loadedLine), 2u);
    ad.Load(); // available: nothing
    EXPECT_EQ(Requests(f), 2);

    // Twice in a row: both ask the client to show and request the next one.
    ad.show();
    EXPECT_EQ(Video(f)["showing"], true);
    EXPECT_EQ(Requests(f), 3);
    ad.show();
    EXPECT_EQ(Requests(f), 4);
    EXPECT_EQ(f.count(Z::ZSettings::Instance().GetAdmobRewadedAdId()), 4u);

    f.runFor(3.0); // the show ends and the video is closed; the flag stays
    EXPECT_EQ(f.count("[AdmobRewardedIntertstitial]->HandleAdOpened event received."), 1u);
    EXPECT_EQ(f.count("[AdmobRewardedIntertstitial]->HandleAdClosed event received."), 1u);
    EXPECT_EQ(f.count("[AdmobRewardedIntertstitial]->HandleAdClosing event received."), 0u);
    EXPECT_TRUE(ad.isAdAvailable);
}

TEST(AdmobRewardedIntertstitial, EventLinesAndNoneAfterItsSceneHasGone) {
    Fixture f;
    Place(f);
    f.runFor(1.0); // loaded
    struct Case {
        const char* event;
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {"failed", "[AdmobRewardedIntertstitial]->HandleAdFailedToLoad event received."},
             {"opening", "[AdmobRewardedIntertstitial]->HandleAdOpened event received."},
             {"closed", "[AdmobRewardedIntertstitial]->HandleAdClosed event received."},
             {"left", "[AdmobRewardedIntertstitial]->HandleAdLeftApplication event received."},
         }) {
        SCOPED_TRACE(c.event);
        size_t from = f.mark();
        f.force("AdMob", "rewarded", c.event);
        f.runFor(0.1);
        EXPECT_EQ(f.linesFrom(from), std::vector<std::string>{c.line});
    }

    f.load("Empty");
    size_t from = f.mark();
    for (const char* event : {"loaded", "closed", "left"}) f.force("AdMob", "rewarded", event);
    f.runFor(0.1);
    EXPECT_TRUE(f.linesFrom(from).empty());
}

} // namespace
