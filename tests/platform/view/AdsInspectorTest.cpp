// The ads inspector: F3 opens and closes it; its lines say, per network and format, what
// the clients' adstate holds, and opening it changes nothing of the clients.
#include <gtest/gtest.h>

#include <memory>

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/view/AdsInspector.h"

namespace {

TEST(AdsInspector, F3TogglesAnOverlayOfEveryClientsState) {
    sc::Log log;
    log.setConsole(false);
    sc::Run run(log);
    sc::AdNetworkSettings settings;
    settings.set("Pelta", "interstitial", {.fillRate = 0.0, .latencySeconds = 0.1, .error = "NoFill"});
    auto& ads = run.addService(std::make_unique<sc::AdNetworksService>(run, settings)).networks();
    auto& inspector = run.addService(std::make_unique<sc::AdsInspector>(run));
    ads.pelta().initialize("game-1001", false);
    for (int i = 0; i < 20; ++i) run.frame();
    const auto before = ads.adStateJson();

    run.input().press(sc::Key::F3);
    run.frame();
    run.input().release(sc::Key::F3);
    ASSERT_TRUE(inspector.isOpen());
    auto row = [&](int i) {
        auto o = run.world().findByPath("AdsInspector/Box/Row" + std::to_string(i));
        return o ? o->getComponent<sc::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(row(1).rfind("AdMob banner: initialised, 0 fills", 0), 0u) << row(1);
    bool peltaFailed = false;
    for (int i = 1; i <= 14; ++i)
        peltaFailed |=
            row(i).rfind("Pelta interstitial: failed, 0 fills, 1 no-fills, last error NoFill", 0) == 0 &&
            row(i).find("ids ****1001") != std::string::npos;
    EXPECT_TRUE(peltaFailed);
    EXPECT_EQ(ads.adStateJson(), before) << "reading changes nothing";

    run.frame(); // F3 held, not pressed again: stays open
    EXPECT_TRUE(inspector.isOpen());
    run.input().press(sc::Key::F3);
    run.frame();
    EXPECT_FALSE(inspector.isOpen());
}

} // namespace
