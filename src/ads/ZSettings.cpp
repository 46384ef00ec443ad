/*
 * Loads the ad settings record from a JSON asset on first use and keeps it for the rest of the
 * run. Instance() asks loadAsset() for it and, when that gives none, keeps a record of
 * placeholders, so callers get an object either way. The constructor fills in the placeholders
 * before any field of the file is applied, and describe() supplies the names that the file's keys
 * are matched to. UseResourceFolder() has to run before the first Instance() to have an effect.
 */
#include "ads/ZSettings.h"

#include <filesystem>
#include <string_view>

#include "platform/content/AssetRegistry.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/Run.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"
#include "platform/log/Log.h"

namespace Z {

namespace {

// The shared record and the resource folder, per run. An empty folder means the
// run's content folder (--content), so the asset follows the scenes it ships with.
struct Shared {
    std::unique_ptr<ZSettings> instance;
    std::string resourceFolder;
};

Shared& shared() { return sc::Run::current().statics<Shared>(); }

// Strings hold no object references.
struct NoRefs : sc::ValueResolver {
    sc::Ref<sc::SceneObject> resolveObject(std::string_view) override { return {}; }
};

// Loads the data asset `name` of the packaged resources as a ZSettings: the JSON file
// <folder>/<name>.json whose "type" is "ZSettings", the other members being fields.
// Returns none when there is no such asset or it is of another type (each with a
// line). A field that cannot be read is reported with the file and the field and
// keeps its placeholder; the rest of the record is still used.
std::unique_ptr<ZSettings> loadAsset(const std::string& name) {
    sc::Log& log = sc::Run::current().log();
    std::string path;
    if (!shared().resourceFolder.empty()) {
        // For folder data/res and name ZSettings this gives data/res/ZSettings.json; the slash is
        // added here, so the folder needs none at its end.
        path = shared().resourceFolder + "/" + name + ".json";
    } else {
        std::string error;
        auto file = sc::ContentFolder::of(sc::Run::current()).resourceFile(name, error);
        if (!file) {
            log.error("ZSettings: " + error);
            return nullptr;
        }
        path = file->string();
    }
    // A missing asset, or one of another type, is an ordinary case of the game's
    // conventions (info); a file that cannot be read or parsed is an error.
    std::error_code ec;
    // The error_code overloads report a failed lookup as false instead of throwing, so a bad path
    // ends in the placeholders and not in an exception.
    if (!std::filesystem::exists(path, ec)) {
        log.info("ZSettings: no packaged resource \"" + name + "\" (" + path + "); using the placeholders");
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        log.error(path + ": not a regular file; using the placeholders");
        return nullptr;
    }
    sc::JsonDocument doc;
    if (!doc.parseFile(path)) {
        log.error(path + ": " + doc.error());
        return nullptr;
    }
    const sc::Value root = doc.root();
    if (!root.isObject()) {
        log.error(path + ": expected an object, got " + sc::Value::kindName(root.kind()));
        return nullptr;
    }
    const auto type = root.get("type");
    // The tests run in this order because type may be absent, or present but not a string. The
    // literal has to stay equal to ZSettings::assetType.
    if (!type || !type->isString() || type->string() != "ZSettings") {
        // The type may be of another kind here, hence toJson(): a value of 5 reads "is a 5, not a
        // ZSettings", and a missing one "is of no type, not a ZSettings".
        log.info(path + ": the resource \"" + name + "\" is " +
                 (type ? "a " + type->toJson() : std::string("of no type")) +
                 ", not a ZSettings; using the placeholders");
        return nullptr;
    }
    // The constructor has already set the placeholders, so a field the file omits keeps its own.
    auto settings = std::make_unique<ZSettings>();
    const auto& table = sc::Codec<ZSettings>::table();
    NoRefs refs;
    root.forEach([&](std::string_view key, const sc::Value& value) {
        // The type tag was checked above and is not a field; without this skip it would be logged
        // as unknown. A return in this lambda ends only the current member, not the load.
        if (key == "type") return;
        const auto* field = table.find(key);
        if (!field) {
            log.error(path + ": unknown field \"" + std::string(key) + "\"");
            return;
        }
        const std::string err = field->set(*settings, value, refs);
        if (!err.empty()) log.error(path + ": field \"" + std::string(key) + "\": " + err);
    });
    return settings;
}

} // namespace

ZSettings& ZSettings::Instance() {
    Shared& s = shared();
    if (!s.instance) {
        s.instance = loadAsset(ZSettingsAssetName);
        // A failed load is cached like a good one: loading is tried once per run, and its message
        // is logged once, not at every call.
        if (!s.instance) s.instance = std::make_unique<ZSettings>();
    }
    return *s.instance;
}

// Only stores the folder. A record that is already loaded stays as it is, and an empty folder
// selects the run's content folder again.
void ZSettings::UseResourceFolder(std::string folder) { shared().resourceFolder = std::move(folder); }

// None of these texts is empty, so testing an id for emptiness does not show whether it was
// configured. Some are the same for Android and iOS, such as the AdMob banner one.
void ZSettings::SetDefaults() {
    BundleId_Android = "Bundle ID (Android) Goes Here";
    PeltaAppId_Android = "Pelta Android ID Goes Here";
    ApplovinSDKkey_Android = "Applovin SDK key for Android Goes Here";
    AdMobBannerId_Android = "AdMob Banner ID Goes Here";
    AdMobInterstitialId_Android = "AdMob Interstitial ID Goes Here";
    AdMobRewardedVideoId_Android = "AdMob Rewarded Video ID Goes Here";
    Admob_Native_Small_Android = "AdMob Native Small Video ID Goes Here";
    _Chartboost_Id_Android = "Chartboost Id App ID Goes Here";
    _Chartboost_Signature_Android = "Chartboost Signature Goes Here";
    ADColonyAppId_Android = "Adcolony App ID Goes Here";
    ADColonyZoneId_Android = "Adcolony Zone ID Goes Here";
    StartAppId_Android = "StartApp ID Goes Here";
    RateLink_Android = "Rate Link for Android Goes Here";
    MoreAppLink_Android = "MoreApp Link for Android Goes Here";
    BundleId_iOS = "Bundle ID (iOS) Goes Here";
    PeltaAppId_iOS = "Pelta iOS ID Goes Here";
    ApplovinSDKkey_iOS = "Applovin SDK key for iOS Goes Here";
    AdMobBannerId_iOS = "AdMob Banner ID Goes Here";
    AdMobInterstitialId_iOS = "AdMob Interstitial ID Goes Here";
    AdMobRewardedVideoId_iOS = "AdMob Rewarded Video ID Goes Here";
    Admob_Native_Small_iOS = "AdMob Native Small Video ID Goes Here";
    _Chartboost_Id_iOS = "Chartboost Id App ID Goes Here";
    _Chartboost_Signature_iOS = "Chartboost Signature Goes Here";
    ADColonyAppId_iOS = "Adcolony App ID Goes Here";
    ADColonyZoneId_iOS = "Adcolony Zone ID Goes Here";
    StartAppId_iOS = "StartApp ID Goes Here";
    RateLink_iOS = "Rate Link for iOS Goes Here";
    MoreAppLink_iOS = "MoreApp Link for iOS Goes Here";
    facebook_link = "facebook page link Goes Here";
    twitter_link = "twitter profile link Goes Here";
    googleplus_link = "google-plus page link Goes Here";
}

// These names are the keys accepted in the JSON file, so after a rename here an asset with the old
// key logs an unknown field and the placeholder stays. A member missing from this list cannot be
// set from the asset. As a static member, the function can reach the private Chartboost fields.
void ZSettings::describe(sc::Fields<ZSettings>& f) {
    f.field("BundleId_Android", &ZSettings::BundleId_Android)
        .field("PeltaAppId_Android", &ZSettings::PeltaAppId_Android)
        .field("ApplovinSDKkey_Android", &ZSettings::ApplovinSDKkey_Android)
        .field("AdMobBannerId_Android", &ZSettings::AdMobBannerId_Android)
        .field("AdMobInterstitialId_Android", &ZSettings::AdMobInterstitialId_Android)
        .field("AdMobRewardedVideoId_Android", &ZSettings::AdMobRewardedVideoId_Android)
        .field("Admob_Native_Small_Android", &ZSettings::Admob_Native_Small_Android)
        .field("_Chartboost_Id_Android", &ZSettings::_Chartboost_Id_Android)
        .field("_Chartboost_Signature_Android", &ZSettings::_Chartboost_Signature_Android)
        .field("ADColonyAppId_Android", &ZSettings::ADColonyAppId_Android)
        .field("ADColonyZoneId_Android", &ZSettings::ADColonyZoneId_Android)
        .field("StartAppId_Android", &ZSettings::StartAppId_Android)
        .field("RateLink_Android", &ZSettings::RateLink_Android)
        .field("MoreAppLink_Android", &ZSettings::MoreAppLink_Android)
        .field("BundleId_iOS", &ZSettings::BundleId_iOS)
        .field("PeltaAppId_iOS", &ZSettings::PeltaAppId_iOS)
        .field("ApplovinSDKkey_iOS", &ZSettings::ApplovinSDKkey_iOS)
        .field("AdMobBannerId_iOS", &ZSettings::AdMobBannerId_iOS)
        .field("AdMobInterstitialId_iOS", &ZSettings::AdMobInterstitialId_iOS)
        .field("AdMobRewardedVideoId_iOS", &ZSettings::AdMobRewardedVideoId_iOS)
        .field("Admob_Native_Small_iOS", &ZSettings::Admob_Native_Small_iOS)
        .field("_Chartboost_Id_iOS", &ZSettings::_Chartboost_Id_iOS)
        .field("_Chartboost_Signature_iOS", &ZSettings::_Chartboost_Signature_iOS)
        .field("ADColonyAppId_iOS", &ZSettings::ADColonyAppId_iOS)
        .field("ADColonyZoneId_iOS", &ZSettings::ADColonyZoneId_iOS)
        .field("StartAppId_iOS", &ZSettings::StartAppId_iOS)
        .field("RateLink_iOS", &ZSettings::RateLink_iOS)
        .field("MoreAppLink_iOS", &ZSettings::MoreAppLink_iOS)
        .field("facebook_link", &ZSettings::facebook_link)
        .field("twitter_link", &ZSettings::twitter_link)
        .field("googleplus_link", &ZSettings::googleplus_link);
}

} // namespace Z

// No name is passed here, unlike addType for a component; the class states its own in assetType.
template <> void sc::registerType<Z::ZSettings>() { sc::addAssetType<Z::ZSettings>(); }
