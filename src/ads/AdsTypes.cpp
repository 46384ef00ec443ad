/*
 * Gives the ads library one entry point that registers its component types with the sc layer, so
 * the game calls a single function instead of naming 25 classes. It works in two halves that list
 * the same types in the same order: explicit specializations are declared first, then
 * registerTypes() calls each of them. The bodies are defined elsewhere, beside their classes, and
 * the class headers are included so that the type names can be used as template arguments.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobInterstitial.h"
#include "ads/AdsAdMobNativeSmall.h"
#include "ads/AdsManager.h"
#include "ads/AnalyticsFireBase.h"
#include "ads/networks/AdmobBanner.h"
#include "ads/networks/AdmobInterstitial.h"
#include "ads/networks/AdmobRewardedIntertstitial.h"
#include "ads/networks/AdsAdColony.h"
#include "ads/networks/AdsAppLovin.h"
#include "ads/networks/AdsAppLovinBanner.h"
#include "ads/networks/AdsAppLovinInterstitial.h"
#include "ads/networks/AdsChartboost.h"
#include "ads/networks/AdsPelta.h"
#include "ads/networks/AdsStratApp.h"
#include "ads/rewarded/AdAdColonyRewarded.h"
#include "ads/rewarded/AdAdMobRewarded.h"
#include "ads/rewarded/AdPeltaRewarded.h"
#include "ads/rewarded/RewardedVideoHelper.h"
#include "ads/rewarded/RewardedVideoManager.h"
#include "ads/rewarded/RewardedVideoScript.h"
#include "ads/triggers/AdsOnClick.h"
#include "ads/triggers/AdsOnDisable.h"
#include "ads/triggers/AdsOnEnable.h"
#include "ads/triggers/DelayedAdsOnEnable.h"
#include "platform/core/Fields.h"

namespace sc {
// C++ requires an explicit specialization to be declared before the first use that would otherwise
// instantiate the primary template, in every translation unit with such a use. These lines meet
// that rule for the calls below and stand inside namespace sc, where the template lives.
template <> void registerType<Z::AdsAdMobBanner>();
template <> void registerType<Z::AdsAdMobInterstitial>();
template <> void registerType<Z::AdsAdMobNativeSmall>();
template <> void registerType<Z::AdsManager>();
template <> void registerType<Z::AnalyticsFireBase>();
template <> void registerType<Z::AdsAdColony>();
template <> void registerType<Z::AdsAppLovin>();
template <> void registerType<Z::AdsAppLovinBanner>();
template <> void registerType<Z::AdsAppLovinInterstitial>();
template <> void registerType<Z::AdsChartboost>();
template <> void registerType<Z::AdsPelta>();
template <> void registerType<Z::AdsStratApp>();
// The leading :: marks classes that live in the global namespace, unlike the Z:: ones above.
template <> void registerType<::AdAdColonyRewarded>();
template <> void registerType<::AdAdMobRewarded>();
template <> void registerType<::AdPeltaRewarded>();
template <> void registerType<::RewardedVideoManager>();
template <> void registerType<::AdmobBanner>();
template <> void registerType<::AdmobInterstitial>();
template <> void registerType<::AdmobRewardedIntertstitial>();
template <> void registerType<::AdsOnClick>();
template <> void registerType<::AdsOnEnable>();
template <> void registerType<::AdsOnDisable>();
template <> void registerType<::DelayedAdsOnEnable>();
template <> void registerType<::RewardedVideoHelper>();
template <> void registerType<::RewardedVideoScript>();
} // namespace sc

namespace Z::ads {

// A new component needs its header, a declaration above and a call here; with the call left out,
// the program still builds but this function does not register the type.
void registerTypes() {
    sc::registerType<Z::AdsAdMobBanner>();
    sc::registerType<Z::AdsAdMobInterstitial>();
    sc::registerType<Z::AdsAdMobNativeSmall>();
    sc::registerType<Z::AdsManager>();
    sc::registerType<Z::AnalyticsFireBase>();
    sc::registerType<Z::AdsAdColony>();
    sc::registerType<Z::AdsAppLovin>();
    sc::registerType<Z::AdsAppLovinBanner>();
    sc::registerType<Z::AdsAppLovinInterstitial>();
    sc::registerType<Z::AdsChartboost>();
    sc::registerType<Z::AdsPelta>();
    sc::registerType<Z::AdsStratApp>();
    sc::registerType<::AdAdColonyRewarded>();
    sc::registerType<::AdAdMobRewarded>();
    sc::registerType<::AdPeltaRewarded>();
    sc::registerType<::RewardedVideoManager>();
    sc::registerType<::AdmobBanner>();
    sc::registerType<::AdmobInterstitial>();
    sc::registerType<::AdmobRewardedIntertstitial>();
    sc::registerType<::AdsOnClick>();
    sc::registerType<::AdsOnEnable>();
    sc::registerType<::AdsOnDisable>();
    sc::registerType<::DelayedAdsOnEnable>();
    sc::registerType<::RewardedVideoHelper>();
    sc::registerType<::RewardedVideoScript>();
}

} // namespace Z::ads
