/*
 * Checks the settings record against two tables: one lists each field with its asset name,
 * placeholder and accessors, the other pairs each platform-neutral getter with the field it must
 * return. The fixture points the settings at an empty temporary folder, a test writes a
 * ZSettings.json there, and the first Instance() call of the run reads it. That order matters,
 * because the record is kept for the rest of the run and later changes to the file are not seen.
 * The tests cover full, absent, unusable and partly wrong assets, the setters and defaults, the
 * registered field table, and the asset shipped with the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "ads/ZSettings.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace {

using Z::ZSettings;

// Every field: its asset name, its placeholder, and the accessors that reach it.
struct FieldCase {
    // Used both as the key in the JSON asset and as the name expected in the registered field
    // table, so the spelling must match exactly, including the leading underscore of the
    // Chartboost fields.
    const char* name;
    // The text the field holds until an asset or a setter replaces it, and again after
    // SetDefaults(). It does not identify a field: AdMobBannerId_Android and AdMobBannerId_iOS
    // share the same one.
    const char* placeholder;
    // Getter and setter are wrapped in functions because their names follow no single pattern, so
    // they cannot be derived from the field's name.
    std::function<std::string(const ZSettings&)> get;
    std::function<void(ZSettings&, const std::string&)> set;
};
// The order is part of the contract: TheRegisteredFormCoversThe31Fields compares this list with
// the registered table index by index. There are 14 Android fields, the same 14 for iOS, and 3
// social links. A new field has to be added at the same position in both places, and the expected
// count raised.
const std::vector<FieldCase>& fieldCases() {
    static const std::vector<FieldCase> cases = {
        {"BundleId_Android", "Bundle ID (Android) Goes Here",
         [](const ZSettings& s) { return s.GetBundleId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetBundleId_Android(v); }},
        {"PeltaAppId_Android", "Pelta Android ID Goes Here",
         [](const ZSettings& s) { return s.GetPeltaAppId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetPeltaAppId_Android(v); }},
        {"ApplovinSDKkey_Android", "Applovin SDK key for Android Goes Here",
         [](const ZSettings& s) { return s.GetApplovinSDKkey_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetApplovinSDKkey_Android(v); }},
        {"AdMobBannerId_Android", "AdMob Banner ID Goes Here",
         [](const ZSettings& s) { return s.GetAdMobBannerId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetAdMobBannerId_Android(v); }},
        {"AdMobInterstitialId_Android", "AdMob Interstitial ID Goes Here",
         [](const ZSettings& s) { return s.GetAdMobInterstitialId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetAdMobInterstitialId_Android(v); }},
        {"AdMobRewardedVideoId_Android", "AdMob Rewarded Video ID Goes Here",
         [](const ZSettings& s) { return s.GetAdMobRewardedVideoId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetAdMobRewardedVideoId_Android(v); }},
        {"Admob_Native_Small_Android", "AdMob Native Small Video ID Goes Here",
         [](const ZSettings& s) { return s.GetAdmob_Native_Small_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetAdmob_Native_Small_Android(v); }},
        {"_Chartboost_Id_Android", "Chartboost Id App ID Goes Here",
         [](const ZSettings& s) { return s.Chartboost_Id_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetChartboost_Id_Android(v); }},
        {"_Chartboost_Signature_Android", "Chartboost Signature Goes Here",
         [](const ZSettings& s) { return s.Chartboost_Signature_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetChartboost_Signature_Android(v); }},
        {"ADColonyAppId_Android", "Adcolony App ID Goes Here",
         [](const ZSettings& s) { return s.GetADColonyAppId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetAdColonyAPPId_Android(v); }},
        {"ADColonyZoneId_Android", "Adcolony Zone ID Goes Here",
         [](const ZSettings& s) { return s.GetADColonyZoneId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetAdColonyZONEId_Android(v); }},
        {"StartAppId_Android", "StartApp ID Goes Here",
         [](const ZSettings& s) { return s.GetStartAppId_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetStartAppId_Android(v); }},
        {"RateLink_Android", "Rate Link for Android Goes Here",
         [](const ZSettings& s) { return s.GetRateLink_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetRateLink_Android(v); }},
        {"MoreAppLink_Android", "MoreApp Link for Android Goes Here",
         [](const ZSettings& s) { return s.GetMoreAppLink_Android(); },
         [](ZSettings& s, const std::string& v) { s.SetMoreAppLink_Android(v); }},
        {"BundleId_iOS", "Bundle ID (iOS) Goes Here", [](const ZSettings& s) { return s.GetBundleId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetBundleId_iOS(v); }},
        {"PeltaAppId_iOS", "Pelta iOS ID Goes Here", [](const ZSettings& s) { return s.GetPeltaAppId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetPeltaAppId_iOS(v); }},
        {"ApplovinSDKkey_iOS", "Applovin SDK key for iOS Goes Here",
         [](const ZSettings& s) { return s.GetApplovinSDKkey_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetApplovinSDKkey_iOS(v); }},
        {"AdMobBannerId_iOS", "AdMob Banner ID Goes Here",
         [](const ZSettings& s) { return s.GetAdMobBannerId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetAdMobBannerId_iOS(v); }},
        {"AdMobInterstitialId_iOS", "AdMob Interstitial ID Goes Here",
         [](const ZSettings& s) { return s.GetAdMobInterstitialId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetAdMobInterstitialId_iOS(v); }},
        {"AdMobRewardedVideoId_iOS", "AdMob Rewarded Video ID Goes Here",
         [](const ZSettings& s) { return s.GetAdMobRewardedVideoId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetAdMobRewardedVideoId_iOS(v); }},
        {"Admob_Native_Small_iOS", "AdMob Native Small Video ID Goes Here",
         [](const ZSettings& s) { return s.GetAdmob_Native_Small_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetAdmob_Native_Small_iOS(v); }},
        {"_Chartboost_Id_iOS", "Chartboost Id App ID Goes Here",
         [](const ZSettings& s) { return s.Chartboost_Id_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetChartboost_Id_iOS(v); }},
        {"_Chartboost_Signature_iOS", "Chartboost Signature Goes Here",
         [](const ZSettings& s) { return s.Chartboost_Signature_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetChartboost_Signature_iOS(v); }},
        {"ADColonyAppId_iOS", "Adcolony App ID Goes Here",
         [](const ZSettings& s) { return s.GetADColonyAppId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetADColonyAppId_iOS(v); }},
        {"ADColonyZoneId_iOS", "Adcolony Zone ID Goes Here",
         [](const ZSettings& s) { return s.GetADColonyZoneId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetADColonyZoneId_iOS(v); }},
        {"StartAppId_iOS", "StartApp ID Goes Here", [](const ZSettings& s) { return s.GetStartAppId_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetStartAppId_iOS(v); }},
        {"RateLink_iOS", "Rate Link for iOS Goes Here",
         [](const ZSettings& s) { return s.GetRateLink_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetRateLink_iOS(v); }},
        {"MoreAppLink_iOS", "MoreApp Link for iOS Goes Here",
         [](const ZSettings& s) { return s.GetMoreAppLink_iOS(); },
         [](ZSettings& s, const std::string& v) { s.SetMoreAppLink_iOS(v); }},
        {"facebook_link", "facebook page link Goes Here",
         [](const ZSettings& s) { return s.GetFacebookLink(); },
         [](ZSettings& s, const std::string& v) { s.SetFacebookLink(v); }},
        {"twitter_link", "twitter profile link Goes Here",
         [](const ZSettings& s) { return s.GetTwitterLink(); },
         [](ZSettings& s, const std::string& v) { s.SetTwitterLink(v); }},
        {"googleplus_link", "google-plus page link Goes Here",
         [](const ZSettings& s) { return s.GetGooglePlusLink(); },
         [](ZSettings& s, const std::string& v) { s.SetGooglePlusLink(v); }},
    };
    return cases;
}

// The platform-neutral getters and the field each must return.
struct NeutralCase {
    // Only printed when a check fails, to tell which getter returned the wrong field.
    const char* getter;
    // Must be a name from fieldCases(), because the expected value is built from it with
    // valueFor() and the asset is written from that list.
    const char* field;
    std::function<std::string(const ZSettings&)> get;
};
// One entry for each of the 14 Android fields. The social links have no platform variants and so
// do not appear here.
const std::vector<NeutralCase>& neutralCases() {
    static const std::vector<NeutralCase> cases = {
        {"GetBundleId", "BundleId_Android", [](const ZSettings& s) { return s.GetBundleId(); }},
        {"GetPeltaId", "PeltaAppId_Android", [](const ZSettings& s) { return s.GetPeltaId(); }},
        {"GetApplovinSDKKey", "ApplovinSDKkey_Android",
         [](const ZSettings& s) { return s.GetApplovinSDKKey(); }},
        {"GetAdMobBannerId", "AdMobBannerId_Android",
         [](const ZSettings& s) { return s.GetAdMobBannerId(); }},
        {"GetAdmobInterstitialId", "AdMobInterstitialId_Android",
         [](const ZSettings& s) { return s.GetAdmobInterstitialId(); }},
        {"GetAdmobRewadedAdId", "AdMobRewardedVideoId_Android",
         [](const ZSettings& s) { return s.GetAdmobRewadedAdId(); }},
        {"GetAdmobNativeSmallId", "Admob_Native_Small_Android",
         [](const ZSettings& s) { return s.GetAdmobNativeSmallId(); }},
        {"GetADColonyAppID", "ADColonyAppId_Android",
         [](const ZSettings& s) { return s.GetADColonyAppID(); }},
        {"GetADColonyZoneID", "ADColonyZoneId_Android",
         [](const ZSettings& s) { return s.GetADColonyZoneID(); }},
        {"GetStartAppID", "StartAppId_Android", [](const ZSettings& s) { return s.GetStartAppID(); }},
        {"GetRateUsLink", "RateLink_Android", [](const ZSettings& s) { return s.GetRateUsLink(); }},
        {"GetMoreAppsLink", "MoreAppLink_Android", [](const ZSettings& s) { return s.GetMoreAppsLink(); }},
        {"Chartboost_Id", "_Chartboost_Id_Android", [](const ZSettings& s) { return s.Chartboost_Id(); }},
        {"Chartboost_Signature", "_Chartboost_Signature_Android",
         [](const ZSettings& s) { return s.Chartboost_Signature(); }},
    };
    return cases;
}

// A distinct value per field, so a getter reading the wrong field shows.
std::string valueFor(const std::string& field) { return "value of " + field; }

// Gives each test its own log, run and resource folder. The log is declared before the run because
// the run is built from it and members are initialized in order of declaration.
struct ZSettingsTest : ::testing::Test {
    sc::Log log;
    sc::Run run{log};
    std::filesystem::path folder;
    ZSettingsTest() {
        log.setConsole(false);
        // The tests read messages back through capturedTexts(), so capture must be on before the
        // first settings access.
        log.setCapture(true);
        // The folder carries the test's name, so different tests do not write over each other's
        // asset when they run at the same time.
        folder =
            std::filesystem::temp_directory_path() /
            ("zsettings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a stale ZSettings.json would
        // otherwise be found by a test that expects none.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Comes after the run member exists and before any test body calls Instance(), so the
        // asset is looked up here and not among the game's own resources.
        ZSettings::UseResourceFolder(folder.string());
    }
    ~ZSettingsTest() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line of a test reads it. An existing asset is replaced, not added to.
    void writeAsset(const std::string& text) { std::ofstream(folder / "ZSettings.json") << text; }
    // Built from the same folder that was handed to the settings, so it can be compared with the
    // path printed in log messages.
    std::string assetPath() const { return (folder / "ZSettings.json").string(); }
    // An asset naming every field with its distinct value.
    std::string fullAsset() const {
        // The type entry comes first, so each field can be added with a leading comma. The first
        // one adds "BundleId_Android" with "value of BundleId_Android". Names and values contain
        // no quotes or backslashes, so nothing needs escaping.
        std::string text = "{\"type\": \"ZSettings\"";
        for (const auto& c : fieldCases())
            text += ", \"" + std::string(c.name) + "\": \"" + valueFor(c.name) + "\"";
        return text + "}";
    }
};

TEST_F(ZSettingsTest, LoadsEveryFieldOfThePackagedAsset) {
    writeAsset(fullAsset());
    const ZSettings& s = ZSettings::Instance();
    // Since the values differ by field, this catches a key stored in the wrong member as well as
    // one that was not read.
    for (const auto& c : fieldCases()) EXPECT_EQ(c.get(s), valueFor(c.name)) << c.name;
    // Together with the next check this shows that no key was refused: an unknown or badly typed
    // field would leave an error here.
    EXPECT_TRUE(log.capturedTexts(sc::LogLevel::Error).empty());
    EXPECT_TRUE(log.capturedTexts(sc::LogLevel::Warning).empty());
}

TEST_F(ZSettingsTest, NeutralGettersReturnTheAndroidValues) {
    writeAsset(fullAsset());
    const ZSettings& s = ZSettings::Instance();
    // The expected value names the Android field. GetPeltaId(), for example, must give "value of
    // PeltaAppId_Android", although the asset holds an iOS value too.
    for (const auto& c : neutralCases()) EXPECT_EQ(c.get(s), valueFor(c.field)) << c.getter;
    EXPECT_NE(s.Chartboost_Id(), s.Chartboost_Id_iOS());
    EXPECT_NE(s.Chartboost_Signature(), s.Chartboost_Signature_iOS());
}

// No asset, an asset of another type, and a file that is not JSON all count as not
// found: a fresh record of placeholders, the same one on every later read.
TEST_F(ZSettingsTest, WithoutAUsableAssetInstanceIsOneFreshRecordOfPlaceholders) {
    // The asset text has three meanings: a null pointer leaves no file, an empty text puts a
    // folder where the file should be, and anything else is written as the file's content. The
    // level is the one at which the single message is expected.
    struct Case {
        const char* label;
        const char* asset; // nullptr: no file
        sc::LogLevel level;
    };
    for (Case c :
         {Case{"missing", nullptr, sc::LogLevel::Info},
          Case{"other type", R"({"type": "GameManager", "BundleId_Android": "x"})", sc::LogLevel::Info},
          Case{"no type", R"({"BundleId_Android": "x"})", sc::LogLevel::Info},
          Case{"not JSON", "{\"type\": \"ZSettings\",", sc::LogLevel::Error},
          Case{"a folder", "", sc::LogLevel::Error}}) {
        SCOPED_TRACE(c.label);
        // Each case gets a log and a run of its own. The record is kept per run, so a shared run
        // would hand back the first case's record, and a shared log would spoil the message count.
        sc::Log caseLog;
        caseLog.setConsole(false);
        caseLog.setCapture(true);
        sc::Run caseRun{caseLog};
        // Named again once the case's run exists, in the same order as in the fixture's
        // constructor.
        ZSettings::UseResourceFolder(folder.string());
        // Removes whatever the previous case left, be it a file or a folder. Neither call fails
        // when there is nothing to remove.
        std::filesystem::remove(folder / "ZSettings.json");
        std::filesystem::remove_all(folder / "ZSettings.json");
        // The pointer is tested before it is read, since the first case has none. The folder made
        // in the last branch exists under the asset's name but cannot be read as a file, which
        // must count as an error and not as a missing asset.
        if (c.asset && *c.asset)
            writeAsset(c.asset);
        else if (c.asset)
            std::filesystem::create_directory(folder / "ZSettings.json");

        ZSettings& first = ZSettings::Instance();
        // Covers the wrong-type cases as well: their BundleId_Android of "x" must not get through,
        // so an asset is rejected as a whole before its fields are used.
        for (const auto& f : fieldCases()) EXPECT_EQ(f.get(first), f.placeholder) << f.name;
        // The same address shows that the placeholder record is kept like a loaded one, not
        // rebuilt on each call.
        EXPECT_EQ(&ZSettings::Instance(), &first);
        EXPECT_TRUE(caseLog.capturedTexts(sc::LogLevel::Warning).empty()) << "no warning of its own";
        // An absent or foreign asset is an ordinary situation and may only be noted. The
        // unreadable cases are left out here because their one error is counted below.
        if (c.level == sc::LogLevel::Info) {
            EXPECT_TRUE(caseLog.capturedTexts(sc::LogLevel::Error).empty());
        }
        // Exactly one message although Instance() was called twice, so the failed lookup is not
        // repeated. It is asserted because the next check reads the first element.
        ASSERT_EQ(caseLog.capturedTexts(c.level).size(), 1u);
        // The message has to name the full path, so the reader can tell which file was looked for.
        EXPECT_NE(caseLog.capturedTexts(c.level)[0].find(assetPath()), std::string::npos)
            << caseLog.capturedTexts(c.level)[0];
    }
}

TEST_F(ZSettingsTest, TheAssetIsReadOncePerRun) {
    writeAsset(fullAsset());
    ZSettings& first = ZSettings::Instance();
    // With the file gone, a second read could only give placeholders. The same address and the
    // loaded value below prove that the record was kept, so references to it stay usable during
    // the run.
    std::filesystem::remove(folder / "ZSettings.json");
    EXPECT_EQ(&ZSettings::Instance(), &first);
    EXPECT_EQ(first.GetPeltaId(), valueFor("PeltaAppId_Android"));
}

TEST_F(ZSettingsTest, BadFieldsAreReportedWithTheFileAndKeepTheirPlaceholders) {
    // One field has a number where text is needed, one name is unknown, and a good field stands
    // last to show that reading goes on after both errors.
    writeAsset(
        R"({"type": "ZSettings", "PeltaAppId_Android": 42, "Nonsense": "x", "StartAppId_iOS": "kept"})");
    const ZSettings& s = ZSettings::Instance();
    // GetPeltaId() reads PeltaAppId_Android, the field given as 42, so the rejected value must
    // have left the placeholder in place.
    EXPECT_EQ(s.GetPeltaId(), "Pelta Android ID Goes Here");
    EXPECT_EQ(s.GetStartAppId_iOS(), "kept");
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    // Asserted because both elements are read below; the errors are expected in the order in which
    // the fields stand in the file.
    ASSERT_EQ(errors.size(), 2u);
    // Finding the text at position 0 means the message starts with it. Only file and field are
    // fixed here, and the rest of the wording may change; the unknown-field message below is
    // compared in full.
    EXPECT_EQ(errors[0].rfind(assetPath() + ": field \"PeltaAppId_Android\"", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], assetPath() + ": unknown field \"Nonsense\"");
}

TEST_F(ZSettingsTest, SettersStoreAndSetDefaultsRestoresEveryPlaceholder) {
    // Built directly and not through Instance(), so no asset takes part and the record starts from
    // its placeholders.
    ZSettings s;
    for (const auto& c : fieldCases()) EXPECT_EQ(c.get(s), c.placeholder) << c.name;
    // All fields are set before any is read back. Checking each one right after setting it would
    // miss a later setter that overwrites an earlier field.
    for (const auto& c : fieldCases()) c.set(s, valueFor(c.name));
    for (const auto& c : fieldCases()) EXPECT_EQ(c.get(s), valueFor(c.name)) << c.name;
    s.SetDefaults();
    // Each field held a different value just before, so one that SetDefaults() forgets still shows
    // "value of ..." and fails by name.
    for (const auto& c : fieldCases()) EXPECT_EQ(c.get(s), c.placeholder) << c.name;
    EXPECT_EQ(s.GetRateLink_iOS(), "Rate Link for iOS Goes Here");
    EXPECT_EQ(s.GetMoreAppLink_iOS(), "MoreApp Link for iOS Goes Here");
}

TEST_F(ZSettingsTest, TheRegisteredFormCoversThe31Fields) {
    const auto& table = sc::Codec<ZSettings>::table();
    // Both sizes are asserted before the loop, since it indexes the two lists together. The 31 are
    // 14 Android fields, 14 iOS fields and 3 links.
    ASSERT_EQ(table.fields.size(), 31u);
    ASSERT_EQ(fieldCases().size(), 31u);
    // Compares position as well as name, so two registered fields that changed places would fail
    // even though the set is complete.
    for (size_t i = 0; i < table.fields.size(); ++i) EXPECT_EQ(table.fields[i].name, fieldCases()[i].name);
}

// The game's own asset: loads cleanly, and no value is left at its placeholder.
TEST_F(ZSettingsTest, TheShippedAssetIsComplete) {
    // Replaces the temporary folder before the first Instance() call; afterwards the record would
    // already be fixed for this run. The path is joined at compile time from two adjacent string
    // literals.
    ZSettings::UseResourceFolder(SC_CONTENT_DIR "/resources");
    const ZSettings& s = ZSettings::Instance();
    // Stricter than the error checks above: a message at any level fails it, including the
    // informational one for a missing asset. The text after << is evaluated only on failure, when
    // there is a first message to print.
    EXPECT_TRUE(log.capturedTexts().empty()) << log.capturedTexts()[0];
    for (const auto& c : fieldCases()) EXPECT_NE(c.get(s), c.placeholder) << c.name;
}

} // namespace
