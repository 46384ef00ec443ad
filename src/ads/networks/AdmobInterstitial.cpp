/*
 * Ties a single scene component to slot_, which holds the interstitial and its state; the methods
 * here hand it the ad unit id and the run's log and keep no flags of their own. Creation sets up
 * the stored instance, and show(), Cache() and requestInterstitial() then work on that same slot.
 */
#include "ads/networks/AdmobInterstitial.h"

#include "ads/ZSettings.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

template <> void sc::registerType<AdmobInterstitial>() {
    sc::addType<AdmobInterstitial>("AdmobInterstitial");
}

AdmobInterstitial::~AdmobInterstitial() { slot_.clearHandlers(); }

sc::Ref<AdmobInterstitial> AdmobInterstitial::instance() { return Single::get("_admobinterstitial"); }

void AdmobInterstitial::onCreate() {
    Single::claim(*this);
    AdmobInterstitial& held = *Single::stored();
    // The holder is checked, not this, so a surplus copy never sets up its own slot.
    if (!held.Instantiated()) held.instantiateInterstitital();
}

void AdmobInterstitial::onDestroy() { slot_.clearHandlers(); }

void AdmobInterstitial::instantiateInterstitital() {
    slot_.instantiate(Z::ZSettings::Instance().GetAdmobInterstitialId(), run().log());
}

void AdmobInterstitial::Cache() {
    if (slot_.interstitial()) requestInterstitial();
}

void AdmobInterstitial::show() { slot_.show(run().log()); }

void AdmobInterstitial::requestInterstitial() { slot_.request(run().log()); }

void AdmobInterstitial::describe(sc::Fields<AdmobInterstitial>& f) {
    f.method("Cache", &AdmobInterstitial::Cache)
        .method("show", &AdmobInterstitial::show)
        .method("requestInterstitial",
                static_cast<void (AdmobInterstitial::*)()>(&AdmobInterstitial::requestInterstitial));
}
