// The watch-video button: disabled at its first frame, enabled by a loaded report, and every
// active helper pays 5 into "totalCoins" (1 when absent) when a video is watched to its end,
// saved at once. A watched AdMob video pays like a Pelta one; a closed-early one pays nothing.
#include <gtest/gtest.h>

#include "AdsSceneFixture.h"
#include "ads/rewarded/RewardedVideoHelper.h"
#include "ads/rewarded/RewardedVideoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using adscene::Fixture;

struct Helper {
    RewardedVideoHelper* helper = nullptr;
    sc::Button* button = nullptr;
    sc::Text* text = nullptr;
};

// A helper with its button and coin text, on an object of its own.
Helper Place(Fixture& f, const std::string& name, bool active = true) {
    sc::SceneObject& root = f.object(name, false);
    Helper h;
    h.button = &f.run.world().createObject("Button", root.ref()).addComponent<sc::Button>();
    h.text = &f.run.world().createObject("Coins", root.ref()).addComponent<sc::Text>();
    h.helper = &root.addComponent<RewardedVideoHelper>();
    h.helper->m_VideoPlayButton = sc::Ref<sc::Button>(h.button);
    h.helper->_CointText = sc::Ref<sc::Text>(h.text);
    root.setActive(active);
    return h;
}

// Pelta's rewarded placement fills at `pelta`, AdMob's rewarded video at `admob`.
sc::AdNetworkSettings Rewarded(double pelta, double admob) {
    sc::AdNetworkSettings s = adscene::Uniform();
    s.set("Pelta", "rewarded", {.fillRate = pelta, .latencySeconds = 0.5, .showSeconds = 2.0});
    s.set("AdMob", "rewarded", {.fillRate = admob, .latencySeconds = 0.5, .showSeconds = 2.0});
    return s;
}

TEST(RewardedVideoHelper, AWatchedVideoPaysFiveIntoAFreshCounter) {
    Fixture f(Rewarded(1.0, 0.0));
    f.ads();
    Helper h = Place(f, "Shop");
    EXPECT_TRUE(h.button->interactable); // until its first frame
    f.run.frame();
    EXPECT_FALSE(h.button->interactable);
    f.runFor(1.0); // the Pelta video is ready: the loaded report
    EXPECT_TRUE(h.button->interactable);

    size_t from = f.mark();
    adscene::CallByName(*h.helper, "showVideo");
    EXPECT_EQ(f.linesFrom(from).front(), "Showing Rewarded Video");
    EXPECT_EQ(f.state("Pelta")["showing"]["placement"], "rewardedVideo");
    EXPECT_FALSE(f.prefs().hasKey("totalCoins"));
    f.runFor(2.1); // the video ends, finished
    EXPECT_EQ(f.prefs().getInt("totalCoins", 0), 6);
    EXPECT_FALSE(f.prefs().hasUnsavedChanges());
    EXPECT_EQ(h.text->text, "6");
    EXPECT_TRUE(h.button->interactable); // never disabled again after a show

    // The next one adds to what is stored.
    f.runFor(1.0);
    adscene::CallByName(*h.helper, "showVideo");
    f.runFor(2.1);
    EXPECT_EQ(f.prefs().getInt("totalCoins", 0), 11);
    EXPECT_EQ(h.text->text, "11");
}

TEST(RewardedVideoHelper, EveryActiveHelperPaysItsOwnReward) {
    Fixture f(Rewarded(1.0, 0.0));
    f.ads();
    Helper a = Place(f, "A");
    Helper b = Place(f, "B");
    Helper off = Place(f, "Off");
    off.helper->object().setActive(false); // unsubscribed again
    f.runFor(1.0);
    a.helper->showVideo();
    f.runFor(2.1);
    EXPECT_EQ(f.prefs().getInt("totalCoins", 0), 11);
    EXPECT_EQ(a.text->text, "6");
    EXPECT_EQ(b.text->text, "11");
    EXPECT_EQ(off.text->text, "");
}

TEST(RewardedVideoHelper, AHelperActivatedAfterTheLoadedReportKeepsItsButtonDisabled) {
    Fixture f(Rewarded(1.0, 0.0));
    f.ads();
    f.runFor(1.0);
    ASSERT_TRUE(f.ads().RewardedAdsManager()->IsRewardedVideoLoaded());
    Helper late = Place(f, "Late");
    f.runFor(1.0);
    EXPECT_FALSE(late.button->interactable);
    // The placement going not ready and ready again reports loaded once more.
    f.force("Pelta", "rewarded", "unready");
    f.runFor(0.1);
    f.force("Pelta", "rewarded", "loaded");
    f.runFor(0.1);
    EXPECT_TRUE(late.button->interactable);
}

TEST(RewardedVideoHelper, NoVideoLoadedShowsNothingAndKeepsTheButton) {
    Fixture f(Rewarded(0.0, 0.0));
    f.ads();
    Helper h = Place(f, "Shop");
    f.runFor(1.0);
    h.helper->showVideo();
    f.runFor(3.0);
    EXPECT_FALSE(h.button->interactable);
    EXPECT_TRUE(f.state("Pelta")["showing"].is_null());
    EXPECT_EQ(f.state("AdMob")["rewarded"]["showing"], false);
    EXPECT_FALSE(f.prefs().hasKey("totalCoins"));
}

TEST(RewardedVideoHelper, AWatchedAdMobVideoPaysAndOneClosedEarlyDoesNot) {
    Fixture f(Rewarded(0.0, 1.0)); // only AdMob has a video
    f.ads();
    Helper h = Place(f, "Shop");
    f.runFor(1.0);
    h.helper->showVideo();
    f.runFor(0.1);
    EXPECT_EQ(f.state("AdMob")["rewarded"]["showing"], true);
    f.runFor(2.1); // watched to its end
    EXPECT_EQ(f.prefs().getInt("totalCoins", 0), 6);
    EXPECT_EQ(h.text->text, "6");

    // The AdMob adapter requests no second video; a fresh run closes its video early.
    Fixture g(Rewarded(0.0, 1.0));
    g.ads();
    Helper early = Place(g, "Shop");
    g.runFor(1.0);
    early.helper->showVideo();
    g.runFor(0.5);
    ASSERT_TRUE(g.hub.pressClose());
    g.runFor(3.0);
    EXPECT_FALSE(g.prefs().hasKey("totalCoins"));
    EXPECT_EQ(early.text->text, "");
}

} // namespace
