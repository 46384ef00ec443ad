/*
 * Checks how ad network settings are read from JSON, how the skip rate is drawn and what the
 * shipped file contains. Tests hand text to parse or a path to load, then look at both the
 * returned settings and the errors that the log captured. Bad input is expected to cost one error
 * line naming its place, while the settings stay usable with defaults.
 */
#include "AdTestSupport.h"
#include "platform/adnetworks/AdNetworkRandom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sc {
namespace {

using test::QuietLog;

TEST(AdNetworkSettings, ReadsValuesPerNetworkAndFormat) {
    QuietLog log;
    auto s = AdNetworkSettings::parse(R"({"AdMob": {"interstitial": {"fillRate": 0.25, "latencySeconds": 3,
        "error": "Timeout", "showOutcome": "skipped", "showSeconds": 7}}})",
                                      "ads.json", log);
    const auto& f = s.format("AdMob", "interstitial");
    EXPECT_DOUBLE_EQ(f.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(f.latencySeconds, 3.0);
    EXPECT_EQ(f.error, "Timeout");
    EXPECT_EQ(f.showOutcome, AdShowOutcome::Skipped);
    EXPECT_DOUBLE_EQ(f.showSeconds, 7.0);
    EXPECT_DOUBLE_EQ(s.format("AdMob", "banner").fillRate, 1.0); // untouched format keeps defaults
    EXPECT_TRUE(log.capturedTexts(LogLevel::Error).empty());
}

TEST(AdNetworkSettings, SkipRateSkipsSomeShowsThatWouldFinishAndDrawsOnlyWhenSet) {
    QuietLog log;
    auto s = AdNetworkSettings::parse(R"({"Pelta": {"rewarded": {"skipRate": 0.5},
        "interstitial": {"skipRate": 0.5, "showOutcome": "failed"}}})",
                                      "ads.json", log);
    ASSERT_TRUE(log.capturedTexts(LogLevel::Error).empty());
    // The fixed seed makes the 200 draws the same in each run. At a rate of 0.5 about 100 skips
    // are expected, and the bounds of 50 and 150 leave wide room around that.
    AdNetworkRandom drawn(7, "Pelta");
    int skipped = 0;
    for (int i = 0; i < 200; ++i)
        skipped += drawn.showOutcome(s.format("Pelta", "rewarded")) == AdShowOutcome::Skipped;
    EXPECT_GT(skipped, 50);
    EXPECT_LT(skipped, 150);
    // A show that fails by its file stays failed; without a skip rate nothing is drawn.
    AdNetworkRandom a(7, "Pelta"), b(7, "Pelta");
    // The skip rate of 0.5 is set here too, but it applies only to a show that would otherwise
    // finish.
    EXPECT_EQ(a.showOutcome(s.format("Pelta", "interstitial")), AdShowOutcome::Failed);
    EXPECT_EQ(a.showOutcome(AdFormatSettings{}), AdShowOutcome::Finished);
    // By now a has decided two shows and b none, so an equal next number proves that neither
    // decision took a draw. An extra draw would shift the later random results of the same seed.
    EXPECT_EQ(a.uniform(), b.uniform());
}

TEST(AdNetworkSettings, PeltaIsSupportedUnlessTheFileSaysOtherwise) {
    QuietLog log;
    EXPECT_TRUE(AdNetworkSettings::parse(R"({"Pelta": {}})", "ads.json", log).supported("Pelta"));
    auto off = AdNetworkSettings::parse(R"({"Pelta": {"supported": false}})", "ads.json", log);
    EXPECT_FALSE(off.supported("Pelta"));
    // Switching one network off must not spread to another.
    EXPECT_TRUE(off.supported("AdMob"));
    EXPECT_TRUE(
        AdNetworkSettings::parse(R"({"Pelta": {"supported": true}})", "ads.json", log).supported("Pelta"));
    EXPECT_TRUE(log.capturedTexts(LogLevel::Error).empty());
}

TEST(AdNetworkSettings, BadJsonNamesTheFileAndLineThenDefaults) {
    QuietLog log;
    auto s = AdNetworkSettings::parse("{\n  \"AdMob\": {\n    \"banner\": { fillRate: 0 }\n  }\n}",
                                      "my/ads.json", log);
    auto errors = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("my/ads.json: line 3"), std::string::npos) << errors[0];
    // The text asked for 0, so 1.0 shows that nothing was taken over from a file that does not
    // parse.
    EXPECT_DOUBLE_EQ(s.format("AdMob", "banner").fillRate, 1.0);
}

TEST(AdNetworkSettings, BadValuesNameTheirJsonPlaceAndKeepTheDefault) {
    struct Case {
        const char* json;
        // The text the error has to start with: the file, then the path of the bad value inside
        // the JSON.
        const char* place;
    };
    // The rows cover a number out of range, a wrong type, an unknown word, and unknown keys,
    // formats and networks. The key supported is taken under Pelta, but under AdMob it is read as
    // a format name. The last row has an array at the root, so its place is just a slash.
    const Case cases[] = {
        {R"({"AdMob": {"banner": {"fillRate": 1.5}}})", "ads.json: /AdMob/banner/fillRate:"},
        {R"({"AdMob": {"banner": {"latencySeconds": "soon"}}})", "ads.json: /AdMob/banner/latencySeconds:"},
        {R"({"Pelta": {"rewarded": {"showOutcome": "paid"}}})", "ads.json: /Pelta/rewarded/showOutcome:"},
        {R"({"Pelta": {"rewarded": {"colour": 1}}})", "ads.json: /Pelta/rewarded/colour: unknown key"},
        {R"({"AppLovin": {"native": {}}})", "ads.json: /AppLovin/native: unknown format"},
        {R"({"Unity": {}})", "ads.json: /Unity: unknown network"},
        {R"({"Pelta": {"supported": "no"}})", "ads.json: /Pelta/supported: expected true or false"},
        {R"({"AdMob": {"supported": false}})", "ads.json: /AdMob/supported: unknown format"},
        {R"([1, 2])", "ads.json: /:"},
    };
    for (const auto& c : cases) {
        // A fresh log per case keeps the count of one error free of earlier cases.
        QuietLog log;
        auto s = AdNetworkSettings::parse(c.json, "ads.json", log);
        auto errors = log.capturedTexts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with the place.
        EXPECT_EQ(errors[0].rfind(c.place, 0), 0u) << errors[0];
        // Both networks are checked in each case, so a bad value in one must not disturb the other
        // either.
        EXPECT_DOUBLE_EQ(s.format("AdMob", "banner").fillRate, 1.0);
        EXPECT_EQ(s.format("Pelta", "rewarded").showOutcome, AdShowOutcome::Finished);
    }
}

TEST(AdNetworkSettings, MissingFileIsAnErrorNamingIt) {
    QuietLog log;
    // The result is dropped: the point is that load reports the problem through the log and
    // returns.
    AdNetworkSettings::load("/nonexistent/networks.json", log);
    ASSERT_EQ(log.capturedTexts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.capturedTexts(LogLevel::Error)[0].find("/nonexistent/networks.json"), std::string::npos);
}

// The shipped file: every network fills within 2 s, every show runs 5 s and ends finished.
TEST(AdNetworkSettings, ShippedFileFillsFastAndFinishesEveryShow) {
    QuietLog log;
    auto s = AdNetworkSettings::load(SC_CONTENT_DIR "/ads/networks.json", log);
    EXPECT_TRUE(log.capturedTexts(LogLevel::Error).empty());
    // Walking the layout instead of a fixed list means that a format added to it is checked
    // against the shipped file without a change here.
    for (const auto& [network, formats] : AdNetworkSettings::layout()) {
        for (const auto& f : formats) {
            const auto& fs = s.format(network, f);
            EXPECT_DOUBLE_EQ(fs.fillRate, 1.0) << network << " " << f;
            EXPECT_LE(fs.latencySeconds, 2.0) << network << " " << f;
            EXPECT_EQ(fs.showOutcome, AdShowOutcome::Finished) << network << " " << f;
            EXPECT_DOUBLE_EQ(fs.showSeconds, 5.0) << network << " " << f;
        }
    }
}

} // namespace
} // namespace sc
