# The ad adapter contract and the adapters of every network, with the analytics hook, the
# rewarded-video adapters and their manager, and the ads manager.
# Included from this folder's CMakeLists.txt, after the settings library.
add_library(sc_ads STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AdMobInterstitialSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdMobRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdMobViewSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsAdMobBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsAdMobInterstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsAdMobNativeSmall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsFireBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsAdColony.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsAppLovin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsAppLovinBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsAppLovinInterstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsChartboost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsPelta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdsStratApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/AdAdColonyRewarded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/AdAdMobRewarded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/AdPeltaRewarded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/RewardedAdsBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/RewardedVideoManager.cpp
  # header-only, in the folder it shares with the settings library
  ${CMAKE_CURRENT_LIST_DIR}/AdSubscriptions.h
  ${CMAKE_CURRENT_LIST_DIR}/AdsEnumName.h
  ${CMAKE_CURRENT_LIST_DIR}/BannerAds.h
  ${CMAKE_CURRENT_LIST_DIR}/BannerPosition.h
  ${CMAKE_CURRENT_LIST_DIR}/IAds.h
  ${CMAKE_CURRENT_LIST_DIR}/InterstitalAdOrientation.h
  ${CMAKE_CURRENT_LIST_DIR}/InterstitialAds.h
  ${CMAKE_CURRENT_LIST_DIR}/NativeAds.h
)
sc_warnings(sc_ads)
target_link_libraries(sc_ads PUBLIC sc_ads_settings sc_framework sc_adnetworks sc_prefs sc_core sc_log)

# Stand-alone AdMob components, scene ad triggers and the rewarded-video scene components.
target_sources(sc_ads PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdmobBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdmobInterstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/networks/AdmobRewardedIntertstitial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggers/AdsOnClick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggers/AdsOnEnable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggers/AdsOnDisable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggers/DelayedAdsOnEnable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/RewardedVideoHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewarded/RewardedVideoScript.cpp
)
# The rewarded-video scene components drive buttons and texts and write the store.
target_link_libraries(sc_ads PUBLIC sc_ui sc_prefs)
