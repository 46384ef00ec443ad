// The boot components: a boot scene makes the three services once, in a fixed order, and
// a boot scene loaded again makes nothing new.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "audio/ZAudioManager.h"
#include "framework/GameManager.h"
#include "framework/boot/Loader.h"
#include "framework/boot/ZLoader.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "testsupport/CodeScenes.h"
#include "testsupport/QuietRun.h"

namespace {

using testsupport::CodeScenes;

// Holds two scenes built in code: Boot has both loader components, and Plain has neither, which
// gives the tests a scene to leave for and return from.
struct BootTest : ::testing::Test, testsupport::QuietRun {
    BootTest() {
        // Written before any service exists, so that finding 7 coins later proves the game manager
        // loaded the store when it was created.
        run.prefs().setInt("key_coins", 7);
        // Added before a scene is loaded, because the ads manager's set-up already sends its first
        // requests to it.
        run.addService(std::make_unique<sc::AdNetworksService>(run));
        CodeScenes& scenes = CodeScenes::install(run);
        scenes.scenes["Boot"] = [](sc::World& world) {
            sc::SceneObject& boot = world.createObject("Boot");
            boot.addComponent<Z::Loader>();
            boot.addComponent<Z::ZLoader>();
        };
        scenes.scenes["Plain"] = [](sc::World& world) { world.createObject("Nothing"); };
    }

    // The names of the objects the singletons made.
    std::vector<std::string> serviceObjects() {
        std::vector<std::string> names;
        // Goes by the name prefix given to objects the singletons create; a service component
        // placed in a scene by hand would not be listed.
        for (const auto& o : run.world().allObjects())
            if (o->name().rfind("(singleton) ", 0) == 0) names.push_back(o->name());
        // Sorted so that the comparison does not depend on creation order, which the log lines
        // check instead.
        std::sort(names.begin(), names.end());
        return names;
    }
    size_t count(const std::string& line) const { return log.count(line); }
};

// The type appears twice because the object is named after it. The line is logged after the
// service's Init has run, so its position marks a finished creation.
std::string CreatedLine(const std::string& type) {
    return "[Singleton] An instance of " + type + " is needed in the scene, so '(singleton) " + type +
           " (SceneObject)' was created and marked to survive scene loads.";
}

TEST_F(BootTest, TheBootSceneMakesTheThreeServicesOnceInOrder) {
    run.loadScene("Boot");
    run.frame();
    EXPECT_EQ(serviceObjects(),
              (std::vector<std::string>{"(singleton) Z.AdsManager", "(singleton) Z.GameManager",
                                        "(singleton) Z.ZAudioManager"}));
    EXPECT_EQ(count("[Singleton] Create Called"), 3u);
    const auto lines = log.capturedTexts();
    // Gives the index of the first match. A line that was not logged gets the size of the list and
    // so counts as later than every logged one.
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // Each is made, its set-up done, before the next Create.
    EXPECT_LT(at(CreatedLine("Z.GameManager")), at(CreatedLine("Z.ZAudioManager")));
    EXPECT_LT(at(CreatedLine("Z.ZAudioManager")), at(CreatedLine("Z.AdsManager")));
    // This line comes from inside the ads manager's set-up, so it must stand before the line that
    // reports the ads manager as created.
    EXPECT_LT(at("[RewardedVideoManager] Created"), at(CreatedLine("Z.AdsManager")));
    EXPECT_EQ(Z::GameManager::Instance()->Coins(), 7); // loaded while created
    // The ads manager's set-up ran inside ZLoader's creation: the networks are loading.
    EXPECT_EQ(sc::AdNetworksService::current().stateJson()["AdMob"]["banners"][0]["requests"], 1);
    EXPECT_EQ(run.world().findAll<Z::AdsManager>().size(), 1u);
}

TEST_F(BootTest, LoadingTheBootSceneAgainOnlyLogsTheCreateCalls) {
    run.loadScene("Boot");
    run.frame();
    // Kept only to compare addresses after the reloads; a different address would mean the service
    // was made anew.
    const Z::AdsManager* ads = Z::AdsManager::Instance().get();
    // Leaves the boot scene so that its components are really made again by the next load, while
    // the services live on.
    run.loadScene("Plain");
    run.frame();
    run.loadScene("Boot");
    run.frame();
    EXPECT_EQ(serviceObjects().size(), 3u);
    // Three calls for each of the two boot loads; the created lines below stay at one for each
    // type.
    EXPECT_EQ(count("[Singleton] Create Called"), 6u);
    for (const char* type : {"Z.GameManager", "Z.ZAudioManager", "Z.AdsManager"})
        EXPECT_EQ(count(CreatedLine(type)), 1u) << type;
    EXPECT_EQ(count("[RewardedVideoManager] Created"), 1u);
    EXPECT_EQ(Z::AdsManager::Instance().get(), ads);
    EXPECT_EQ(run.world().findAll<Z::AdsManager>().size(), 1u);
}

TEST_F(BootTest, WithoutBootComponentsEachServiceComesOnItsFirstRead) {
    run.loadScene("Plain");
    run.frame();
    EXPECT_TRUE(serviceObjects().empty());
    // This read creates the ads manager and no other service, as the list below shows.
    EXPECT_TRUE(Z::AdsManager::Instance()->EnableAds());
    EXPECT_EQ(serviceObjects(), std::vector<std::string>{"(singleton) Z.AdsManager"});
    // Reading through Instance creates the service without the Create line, so that line counts
    // explicit calls only.
    EXPECT_EQ(count("[Singleton] Create Called"), 0u);
}

} // namespace
