/*
 * Drives the AdMob client while its event handlers run on a worker thread, once in step with a
 * frame loop and once in free mode on the wall clock. In the first test the handlers show and
 * reload an interstitial from the worker while the main thread loads ads and reads the JSON state,
 * and atomic counters are balanced at the end. In the second the handlers append to a
 * mutex-guarded list, and the main thread waits on a condition variable before each next step.
 */
#include "AdFrames.h"
#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace sc {
namespace {

using test::Frames;
using test::QuietLog;
using test::uniformSettings;

// Handlers on the worker call back into the client while the main thread reads its state
// every frame: run under the tsan preset, this must report nothing.
TEST(AdMobThreads, ManyLoadFailShowCyclesFromWorkerHandlers) {
    QuietLog log;
    AdNetworks hub(log, uniformSettings({.fillRate = 0.5, .latencySeconds = 0.0, .showSeconds = 0.0}), 11);
    Frames frames{hub};
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> loaded = 0, failed = 0, opened = 0, closed = 0, offMain = 0;
    auto request = AdMobRequest::Builder().addTestDevice(AdMobRequest::simulatorId).build();

    auto inter = hub.adMob().createInterstitial("id");
    // The handlers are stored in the interstitial's own events, so a shared pointer captured there
    // would keep it alive for good. The unchecked lock() relies on inter being held by this scope
    // while the frames run.
    std::weak_ptr<AdMobInterstitial> weak = inter;
    auto& ev = inter->events();
    ev.loaded.subscribe([&, weak] {
        ++loaded;
        offMain += std::this_thread::get_id() != mainThread;
        weak.lock()->show();
    });
    ev.failedToLoad.subscribe([&](const std::string&) { ++failed; });
    ev.opening.subscribe([&] { ++opened; });
    ev.closed.subscribe([&, weak] {
        ++closed;
        weak.lock()->loadAd(request); // the next one, from the worker
    });
    auto banner = hub.adMob().createBannerView("b", AdSize::banner(), AdPosition::TopLeft);
    std::weak_ptr<AdMobView> weakBanner = banner;
    banner->events().loaded.subscribe([weakBanner] { weakBanner.lock()->hide(); });

    // Counts the main thread's loads only. The closed handler loads too, which is why the balance
    // below takes the client's own request count.
    int requests = 0;
    frames.runUntil(20.0, [&] {
        if (!inter->isLoaded() && frames.frame % 3 == 0) {
            inter->loadAd(request);
            ++requests;
        }
        banner->loadAd(request);
        banner->show();
        (void)hub.stateJson();
    });
    // Without the frame callback the main thread asks for nothing more, and the chain of closed
    // and loadAd stops at the first no-fill, so open requests get their answer before the counts
    // are compared.
    frames.runUntil(20.1);

    auto state = hub.stateJson()["AdMob"]["interstitials"][0];
    // A request is answered exactly once, as loaded or as failed.
    EXPECT_EQ(loaded + failed, state["requests"].get<int>());
    EXPECT_GT(requests, 100);
    EXPECT_GT(closed, 100);
    EXPECT_EQ(opened, closed); // every show opened and closed
    EXPECT_EQ(offMain, loaded);
}

TEST(AdMobThreads, FreeModeDeliversOnTheWallClockAndTheCloseButtonEndsAShow) {
    QuietLog log;
    // A show of 600 s outlasts the 10 s waits below, so the closed event can only come from the
    // close button.
    AdNetworks hub(log, uniformSettings({.latencySeconds = 0.0, .showSeconds = 600.0}), 5,
                   AdNetworksMode::Free);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> heard;
    auto hear = [&](const char* what) {
        // The pointer is copied because the parameter is gone by the time the handler runs; the
        // mutex, list and condition variable are shared by reference.
        return [&, what] {
            std::lock_guard lock(mutex);
            heard.push_back(what);
            changed.notify_all();
        };
    };
    auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        // The predicate is checked under the lock before sleeping, so an event that came earlier
        // is not missed. After 10 s it gives false and the assertion ends the test instead of
        // hanging.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return heard.size() >= count; });
    };
    auto inter = hub.adMob().createInterstitial("id");
    inter->events().loaded.subscribe(hear("loaded"));
    inter->events().opening.subscribe(hear("opening"));
    inter->events().closed.subscribe(hear("closed"));
    inter->loadAd(AdMobRequest::Builder().build()); // no tick: the worker runs by itself
    ASSERT_TRUE(waitFor(1));
    inter->show();
    ASSERT_TRUE(waitFor(2));
    EXPECT_TRUE(hub.stateJson()["AdMob"]["interstitials"][0]["showing"]);
    EXPECT_TRUE(hub.pressClose());
    ASSERT_TRUE(waitFor(3));
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

} // namespace
} // namespace sc
