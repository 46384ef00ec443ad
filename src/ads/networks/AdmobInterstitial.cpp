#include "ads/networks/AdmobInterstitial.h"

#include "ads/ZSettings.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

static const sc::Registration<AdmobInterstitial> registration{"AdmobInterstitial"};

sc::Ref<AdmobInterstitial>& AdmobInterstitial::_instance() {
    return sc::Run::current().statics<sc::Ref<AdmobInterstitial>>();
}

AdmobInterstitial::~AdmobInterstitial() { slot_.clearHandlers(); }

sc::Ref<AdmobInterstitial> AdmobInterstitial::instance() {
    sc::Ref<AdmobInterstitial>& stored = _instance();
    if (stored) return stored;
    sc::World& world = sc::Run::current().world();
    stored = sc::Ref<AdmobInterstitial>(world.findFirst<AdmobInterstitial>());
    if (!stored) {
        sc::SceneObject& object = world.createObject("_admobinterstitial");
        world.markSurvivesSceneLoads(object);
        // Its creation step, inside addComponent, makes it the instance and sets it up.
        stored = sc::Ref<AdmobInterstitial>(&object.addComponent<AdmobInterstitial>());
    }
    return stored;
}

void AdmobInterstitial::onCreate() {
    sc::Ref<AdmobInterstitial>& stored = _instance();
    if (!stored) {
        stored = sc::Ref<AdmobInterstitial>(this);
        world().markSurvivesSceneLoads(object());
    } else if (stored.get() != this) {
        world().destroy(object());
    }
    if (!stored->Instantiated()) stored->instantiateInterstitital();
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
