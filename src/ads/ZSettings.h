#pragma once
// ZSettings: the advertising framework's one settings record. For every ad network
// it holds the identifiers the game registers (application ids, ad unit ids, the
// AppLovin SDK key, the Chartboost signature), one value for Android and one for iOS,
// plus the store identifiers and the links the menus open.
//
// It is a data asset, not a component: ZSettings::Instance() loads the asset named
// "ZSettings" from the packaged resources once per run and keeps it; when none is
// packaged (or the asset there is of another type) it is a fresh record holding the
// placeholder texts, kept for the rest of the run. Nothing writes to it at run time.
//
// The platform-neutral getters (GetPeltaId, Chartboost_Id, ...) return the Android
// values: this game is built for Android. The _iOS fields are carried for the managers
// that hand them on to the adapters.
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace Z {

class ZSettings {
public:
    static constexpr const char* ZSettingsAssetName = "ZSettings";
    // The data-asset type the content validator checks resource files against.
    static constexpr const char* assetType = "ZSettings";

    // The shared record of this run; never none.
    static ZSettings& Instance();

    // A new record holds the placeholders.
    ZSettings() { SetDefaults(); }
    // Every one of the 31 values back to its own placeholder.
    void SetDefaults();

    // --- edited in the asset ---
    std::string BundleId_Android;
    std::string PeltaAppId_Android;
    std::string ApplovinSDKkey_Android;
    std::string AdMobBannerId_Android;
    std::string AdMobInterstitialId_Android;
    std::string AdMobRewardedVideoId_Android;
    std::string Admob_Native_Small_Android;
    std::string ADColonyAppId_Android;
    std::string ADColonyZoneId_Android;
    std::string StartAppId_Android;
    std::string RateLink_Android;
    std::string MoreAppLink_Android;
    std::string BundleId_iOS;
    std::string PeltaAppId_iOS;
    std::string ApplovinSDKkey_iOS;
    std::string AdMobBannerId_iOS;
    std::string AdMobInterstitialId_iOS;
    std::string AdMobRewardedVideoId_iOS;
    std::string Admob_Native_Small_iOS;
    std::string ADColonyAppId_iOS;
    std::string ADColonyZoneId_iOS;
    std::string StartAppId_iOS;
    std::string RateLink_iOS;
    std::string MoreAppLink_iOS;
    std::string facebook_link;
    std::string twitter_link;
    std::string googleplus_link;

    // --- Chartboost values (the four fields are private) ---
    const std::string& Chartboost_Id_Android() const { return _Chartboost_Id_Android; }
    void SetChartboost_Id_Android(const std::string& value) { _Chartboost_Id_Android = value; }
    const std::string& Chartboost_Signature_Android() const { return _Chartboost_Signature_Android; }
    void SetChartboost_Signature_Android(const std::string& value) { _Chartboost_Signature_Android = value; }
    const std::string& Chartboost_Id_iOS() const { return _Chartboost_Id_iOS; }
    void SetChartboost_Id_iOS(const std::string& value) { _Chartboost_Id_iOS = value; }
    const std::string& Chartboost_Signature_iOS() const { return _Chartboost_Signature_iOS; }
    void SetChartboost_Signature_iOS(const std::string& value) { _Chartboost_Signature_iOS = value; }
    // The Android values (see the header comment).
    const std::string& Chartboost_Id() const { return _Chartboost_Id_Android; }
    const std::string& Chartboost_Signature() const { return _Chartboost_Signature_Android; }

    // --- per-platform accessors; their names are not all regular ---
    void SetBundleId_Android(const std::string& value) { BundleId_Android = value; }
    const std::string& GetBundleId_Android() const { return BundleId_Android; }
    void SetPeltaAppId_Android(const std::string& value) { PeltaAppId_Android = value; }
    const std::string& GetPeltaAppId_Android() const { return PeltaAppId_Android; }
    void SetApplovinSDKkey_Android(const std::string& value) { ApplovinSDKkey_Android = value; }
    const std::string& GetApplovinSDKkey_Android() const { return ApplovinSDKkey_Android; }
    void SetAdMobBannerId_Android(const std::string& value) { AdMobBannerId_Android = value; }
    const std::string& GetAdMobBannerId_Android() const { return AdMobBannerId_Android; }
    void SetAdMobInterstitialId_Android(const std::string& value) { AdMobInterstitialId_Android = value; }
    const std::string& GetAdMobInterstitialId_Android() const { return AdMobInterstitialId_Android; }
    void SetAdMobRewardedVideoId_Android(const std::string& value) { AdMobRewardedVideoId_Android = value; }
    const std::string& GetAdMobRewardedVideoId_Android() const { return AdMobRewardedVideoId_Android; }
    void SetAdmob_Native_Small_Android(const std::string& value) { Admob_Native_Small_Android = value; }
    const std::string& GetAdmob_Native_Small_Android() const { return Admob_Native_Small_Android; }
    void SetAdColonyAPPId_Android(const std::string& value) { ADColonyAppId_Android = value; }
    const std::string& GetADColonyAppId_Android() const { return ADColonyAppId_Android; }
    void SetAdColonyZONEId_Android(const std::string& value) { ADColonyZoneId_Android = value; }
    const std::string& GetADColonyZoneId_Android() const { return ADColonyZoneId_Android; }
    void SetStartAppId_Android(const std::string& value) { StartAppId_Android = value; }
    const std::string& GetStartAppId_Android() const { return StartAppId_Android; }
    void SetRateLink_Android(const std::string& value) { RateLink_Android = value; }
    const std::string& GetRateLink_Android() const { return RateLink_Android; }
    void SetMoreAppLink_Android(const std::string& value) { MoreAppLink_Android = value; }
    const std::string& GetMoreAppLink_Android() const { return MoreAppLink_Android; }
    void SetBundleId_iOS(const std::string& value) { BundleId_iOS = value; }
    const std::string& GetBundleId_iOS() const { return BundleId_iOS; }
    void SetPeltaAppId_iOS(const std::string& value) { PeltaAppId_iOS = value; }
    const std::string& GetPeltaAppId_iOS() const { return PeltaAppId_iOS; }
    void SetApplovinSDKkey_iOS(const std::string& value) { ApplovinSDKkey_iOS = value; }
    const std::string& GetApplovinSDKkey_iOS() const { return ApplovinSDKkey_iOS; }
    void SetAdMobBannerId_iOS(const std::string& value) { AdMobBannerId_iOS = value; }
    const std::string& GetAdMobBannerId_iOS() const { return AdMobBannerId_iOS; }
    void SetAdMobInterstitialId_iOS(const std::string& value) { AdMobInterstitialId_iOS = value; }
    const std::string& GetAdMobInterstitialId_iOS() const { return AdMobInterstitialId_iOS; }
    void SetAdMobRewardedVideoId_iOS(const std::string& value) { AdMobRewardedVideoId_iOS = value; }
    const std::string& GetAdMobRewardedVideoId_iOS() const { return AdMobRewardedVideoId_iOS; }
    void SetAdmob_Native_Small_iOS(const std::string& value) { Admob_Native_Small_iOS = value; }
    const std::string& GetAdmob_Native_Small_iOS() const { return Admob_Native_Small_iOS; }
    void SetADColonyAppId_iOS(const std::string& value) { ADColonyAppId_iOS = value; }
    const std::string& GetADColonyAppId_iOS() const { return ADColonyAppId_iOS; }
    void SetADColonyZoneId_iOS(const std::string& value) { ADColonyZoneId_iOS = value; }
    const std::string& GetADColonyZoneId_iOS() const { return ADColonyZoneId_iOS; }
    void SetStartAppId_iOS(const std::string& value) { StartAppId_iOS = value; }
    const std::string& GetStartAppId_iOS() const { return StartAppId_iOS; }
    void SetRateLink_iOS(const std::string& value) { RateLink_iOS = value; }
    const std::string& GetRateLink_iOS() const { return RateLink_iOS; }
    void SetMoreAppLink_iOS(const std::string& value) { MoreAppLink_iOS = value; }
    const std::string& GetMoreAppLink_iOS() const { return MoreAppLink_iOS; }
    void SetFacebookLink(const std::string& value) { facebook_link = value; }
    const std::string& GetFacebookLink() const { return facebook_link; }
    void SetTwitterLink(const std::string& value) { twitter_link = value; }
    const std::string& GetTwitterLink() const { return twitter_link; }
    void SetGooglePlusLink(const std::string& value) { googleplus_link = value; }
    const std::string& GetGooglePlusLink() const { return googleplus_link; }

    // --- platform-neutral getters: the Android values ---
    const std::string& GetBundleId() const { return BundleId_Android; }
    const std::string& GetPeltaId() const { return PeltaAppId_Android; }
    const std::string& GetApplovinSDKKey() const { return ApplovinSDKkey_Android; }
    const std::string& GetAdMobBannerId() const { return AdMobBannerId_Android; }
    const std::string& GetAdmobInterstitialId() const { return AdMobInterstitialId_Android; }
    const std::string& GetAdmobRewadedAdId() const { return AdMobRewardedVideoId_Android; }
    const std::string& GetAdmobNativeSmallId() const { return Admob_Native_Small_Android; }
    const std::string& GetADColonyAppID() const { return ADColonyAppId_Android; }
    const std::string& GetADColonyZoneID() const { return ADColonyZoneId_Android; }
    const std::string& GetStartAppID() const { return StartAppId_Android; }
    const std::string& GetRateUsLink() const { return RateLink_Android; }
    const std::string& GetMoreAppsLink() const { return MoreAppLink_Android; }

    // The asset form: every field by its name, the private Chartboost ones included.
    static void describe(sc::Fields<ZSettings>& f);

    // Where the packaged resources are read from in this run (default: the project's
    // content/resources); it counts for the first Instance() read of the run. The
    // content loader takes this over once it loads data assets.
    static void UseResourceFolder(std::string folder);

private:
    std::string _Chartboost_Id_Android;
    std::string _Chartboost_Signature_Android;
    std::string _Chartboost_Id_iOS;
    std::string _Chartboost_Signature_iOS;
};

} // namespace Z
