// Pelta (initialisation branches, readiness from the client, the prepared result handler),
// AdColony (never ready) and StartApp (ready until a failure notification, shows nothing).
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/networks/AdsAdColony.h"
#include "ads/networks/AdsPelta.h"
#include "ads/networks/AdsStratApp.h"

namespace {

using adtest::AdsFixture;

// One row for each way Init can end. A null clientGameId also selects the second set of checks
// below: the client is left uninitialised and no result handler is prepared.
struct PeltaInitCase {
    const char* name;
    const char* gameId;
    bool testMode;
    const char* initialisedBefore; // a game id the client was initialised with first, or nullptr
    sc::LogLevel level;
    std::string line;
    const char* clientGameId; // after Init; nullptr: not initialised
    // Stands last with a default, so rows for a supported platform can leave it out.
    bool supported = true;    // what the ad-network file says of the platform
};

TEST(Pelta, InitialisationBranches) {
    const std::vector<PeltaInitCase> cases = {
        {"empty game id", "", true, nullptr, sc::LogLevel::Error,
         "Failed to initialize Pelta Ads. Game ID is null or empty.", nullptr},
        {"first initialisation, test mode", "1234567", true, nullptr, sc::LogLevel::Info,
         "Initialize Pelta Ads using Game ID 1234567 with Test Mode enabled.", "1234567"},
        {"first initialisation", "7654321", false, nullptr, sc::LogLevel::Info,
         "Initialize Pelta Ads using Game ID 7654321 with Test Mode disabled.", "7654321"},
        {"already initialised", "1234567", false, "other", sc::LogLevel::Info,
         "Pelta Ads is already initialized.", "other"},
        {"platform not supported", "1234567", true, nullptr, sc::LogLevel::Warning,
         "Unable to initialize Pelta Ads. Platform not supported.", nullptr, false},
        // The game id is checked before the platform.
        {"empty game id, platform not supported", "", true, nullptr, sc::LogLevel::Error,
         "Failed to initialize Pelta Ads. Game ID is null or empty.", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = adtest::Uniform();
        // Has to be set before the fixture is built, because its constructor hands the settings to
        // the ad network service.
        settings.setSupported("Pelta", c.supported);
        AdsFixture f(settings);
        EXPECT_EQ(f.state("Pelta")["supported"], c.supported);
        // Initialises the client directly, ahead of the adapter, with test mode on. The row for
        // this case then asks for test mode off, so a second initialisation would be visible in
        // the state.
        if (c.initialisedBefore) f.hub.pelta().initialize(c.initialisedBefore, true);
        auto& pelta = f.add<Z::AdsPelta>();
        size_t from = f.mark();
        pelta.Configure(c.gameId, "ios", c.testMode);
        // The full entries are read here because the level is checked along with the text; the
        // mark taken before Configure serves as an index into them.
        auto lines = f.log.captured();
        size_t found = 0;
        for (size_t i = from; i < lines.size(); ++i) {
            if (lines[i].text == c.line) {
                EXPECT_EQ(lines[i].level, c.level);
                ++found;
            }
        }
        EXPECT_EQ(found, 1u);
        // Counts the warnings of the whole run, so a stray warning in one of the other branches
        // fails the test too.
        EXPECT_EQ(f.log.capturedTexts(sc::LogLevel::Warning).size(),
                  c.level == sc::LogLevel::Warning ? 1u : 0u);
        auto state = f.state("Pelta");
        if (c.clientGameId) {
            EXPECT_EQ(state["gameId"], c.clientGameId);
            // In the "already initialised" row the adapter passes false, yet the client still
            // reports true and the id "other" from the first call.
            EXPECT_EQ(state["testMode"], c.initialisedBefore ? true : c.testMode);
            // The handler is prepared in the "already initialised" branch as well, not just after
            // a first initialisation.
            EXPECT_TRUE(pelta.PreparedShowOptions().resultCallback);
        } else {
            EXPECT_EQ(state["initialized"], false);
            EXPECT_FALSE(pelta.PreparedShowOptions().resultCallback);
        }
    }
}

TEST(Pelta, ShowsTheDefaultPlacementWhenTheClientHasItReady) {
    AdsFixture f; // loads in 0.5 s, shows for 2 s
    auto& pelta = f.add<Z::AdsPelta>();
    pelta.Configure("1234567", "", false);
    // Configure has initialised the client, but no frame has run, so the placement still has its
    // 0.5 s load ahead of it.
    EXPECT_FALSE(pelta.isAdReady());
    pelta.ShowAd();
    EXPECT_EQ(f.count("Pelta Advertisment not ready"), 1u);
    f.runFor(1.0);
    EXPECT_TRUE(pelta.isAdReady());
    pelta.ShowAd();
    EXPECT_EQ(f.state("Pelta")["showing"]["placement"], "video");
    // Three seconds outlast the 2 s show, so a result would have been logged by now.
    f.runFor(3.0);
    // Shown without options: no result reaches the adapter.
    for (const char* text :
         {"Video completed. User rewarded [any] credits.", "Video was skipped.", "Video failed to show."})
        EXPECT_EQ(f.count(text), 0u);
}

TEST(Pelta, ThePreparedResultHandlerLogsEachOutcome) {
    AdsFixture f;
    auto& pelta = f.add<Z::AdsPelta>();
    pelta.Configure("1234567", "", false);
    const auto& callback = pelta.PreparedShowOptions().resultCallback;
    // Stops the test before an empty handler is called.
    ASSERT_TRUE(callback);
    // The handler is called directly because ShowAd passes no options to the client, so showing an
    // ad would not reach it.
    callback(sc::PeltaShowResult::Failed);
    callback(sc::PeltaShowResult::Skipped);
    callback(sc::PeltaShowResult::Finished);
    // The lists hold every captured line of that level, so the three calls together may add one
    // error and one warning and no more.
    EXPECT_EQ(f.log.capturedTexts(sc::LogLevel::Error), std::vector<std::string>{"Video failed to show."});
    EXPECT_EQ(f.log.capturedTexts(sc::LogLevel::Warning), std::vector<std::string>{"Video was skipped."});
    EXPECT_EQ(f.count("Video completed. User rewarded [any] credits."), 1u);
}

TEST(AdColony, NeverReadyAndSaysSoEveryTime) {
    AdsFixture f;
    auto& colony = f.add<Z::AdsAdColony>();
    // The order is both app ids, the test flag, then both zone ids. Each pair has Android first,
    // which the two getters below confirm.
    colony.Configure("app", "app-ios", false, "zone", "zone-ios");
    EXPECT_EQ(colony.ZoneIdAndroid(), "zone");
    EXPECT_EQ(colony.ZoneIdIOS(), "zone-ios");
    EXPECT_EQ(f.count("[AdsAdColony] Init called"), 1u);
    size_t from = f.mark();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(colony.isAdReady());
    // Each readiness check writes two lines, its own answer and the base LoadAd line, because an
    // unready adapter asks for a load. Three checks therefore give six lines in alternating order.
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        expected.push_back("[AdsAdColony] IsAdAvailable = false");
        expected.push_back("[AdsBehaviour] LoadAd Called ");
    }
    EXPECT_EQ(f.linesFrom(from), expected);
    // The checks above have already asked for loads, and five seconds of frames still do not make
    // the adapter ready.
    f.runFor(5.0);
    EXPECT_FALSE(colony.isAdReady());
}

TEST(StartApp, ReadyUntilAFailureNotificationAndShowsNothing) {
    AdsFixture f;
    auto& startApp = f.add<Z::AdsStratApp>();
    EXPECT_EQ(startApp.m_Orientation, Z::InterstitalAdOrientation::InterstitalAdOrientationAutoRotation);
    startApp.Configure("sa", "sa-ios", false, Z::InterstitalAdOrientation::InterstitalAdOrientationLandscape);
    EXPECT_EQ(startApp.m_Orientation, Z::InterstitalAdOrientation::InterstitalAdOrientationLandscape);
    // Ready straight after Configure, with no frame run and no notification received.
    EXPECT_TRUE(startApp.isAdReady());

    size_t from = f.mark();
    startApp.ShowAd();
    // The exact list shows that ShowAd leaves just the two base class lines, the second one from
    // the load it asks for.
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"[AdsBehaviour] ShowAd Called ", "[AdsBehaviour] LoadAd Called "}));
    EXPECT_TRUE(startApp.isAdReady());

    // The notifications are called by hand. Readiness follows the latest one, and neither ShowAd
    // nor the load it makes turns it back on.
    startApp.onFailedToReceiveAd();
    EXPECT_FALSE(startApp.isAdReady());
    startApp.ShowAd(); // shows nothing and changes nothing
    EXPECT_FALSE(startApp.isAdReady());
    startApp.onReceiveAd();
    EXPECT_TRUE(startApp.isAdReady());
    EXPECT_TRUE(
        adtest::InOrder(f.lines(), {"[AdsStratApp] onFailedToReceiveAd()", "[AdsStratApp] onReceiveAd()"}));
}

} // namespace
