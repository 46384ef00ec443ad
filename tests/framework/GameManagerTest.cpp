/*
 * Checks that the service keeps its coins, records and distance in step with the preference store,
 * and that its state belongs to one run. A test that needs earlier state writes the entries first
 * and only then touches the service, because the load happens while it is created. From there the
 * tests drive the setters and look at both the getters and the store, since each write is expected
 * to flush by itself. The last tests reach fields by name through the type registry and compare
 * game constants between two runs.
 */
#include <gtest/gtest.h>

#include "framework/GameConstants.h"
#include "framework/GameManager.h"
#include "platform/core/Run.h"
#include "platform/core/Value.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "testsupport/QuietRun.h"

namespace {

using Z::GameManager;

struct GameManagerTest : ::testing::Test, testsupport::QuietRun {
    sc::PreferenceStore& prefs() { return run.prefs(); }
    // Entries saved by an earlier run.
    void saved(int coins, int highScore, float maximumDistance) {
        // Call this before the first gm() or Create in a test: entries written later do not reach
        // the fields, and the next save overwrites them.
        prefs().setInt("key_coins", coins);
        prefs().setInt("key_highscore", highScore);
        prefs().setFloat("key_maximumdistance", maximumDistance);
        prefs().save();
    }
    // The first call in a test creates the service and so loads the store; later calls give the
    // same one.
    GameManager& gm() { return *GameManager::Instance(); }
};

TEST_F(GameManagerTest, FirstRunWithAnEmptyStoreStartsAtZeroAndWritesNothing) {
    GameManager& g = gm();
    EXPECT_EQ(g.object().name(), "(singleton) Z.GameManager");
    EXPECT_EQ(g.Coins(), 0);
    EXPECT_EQ(g.HighScore(), 0);
    EXPECT_EQ(g.MaximumDistance(), 0.0f);
    EXPECT_EQ(g.Score(), 0);
    EXPECT_EQ(g.Distance(), 0.0f);
    // Reading the defaults must not write them back, so a first run leaves no entries behind.
    EXPECT_TRUE(prefs().snapshot().empty());
    // The log says New Object because Init runs while the component is being added, before the
    // object gets its singleton name.
    EXPECT_TRUE(log.contains("[Singleton] Init Called of: New Object"));
}

TEST_F(GameManagerTest, CreationLoadsTheSavedStateBeforeTheCallReturns) {
    saved(12, 40, 3.5f);
    // No frame runs between Create and the reads below, so a load put off to a later callback
    // would fail here.
    GameManager& g = *GameManager::Create();
    EXPECT_EQ(g.Coins(), 12);
    EXPECT_EQ(g.HighScore(), 40);
    EXPECT_EQ(g.MaximumDistance(), 3.5f);
    EXPECT_EQ(g.Score(), 0) << "the run's score is never persisted";
}

// Records move only on a strictly greater value; every write still saves.
TEST_F(GameManagerTest, ScoreAndDistanceRecordsUseAStrictCompare) {
    saved(0, 5, 5.0f);
    GameManager& g = gm();
    struct Step {
        int score;
        int highScore;
    };
    // The steps share one service, so their order matters. From a saved record of 5, writing 5
    // keeps 5, 6 raises it to 6, and 3 and -1 leave it at 6 while the current score still follows
    // them.
    for (Step s : {Step{5, 5}, Step{6, 6}, Step{3, 6}, Step{-1, 6}}) {
        // With the store emptied, the -99 fallback shows up unless the setter writes the entry
        // again, even on steps that move no record.
        prefs().deleteAll();
        g.SetScore(s.score);
        EXPECT_EQ(g.Score(), s.score);
        EXPECT_EQ(g.HighScore(), s.highScore);
        EXPECT_EQ(prefs().getInt("key_highscore", -99), s.highScore) << "saved after writing " << s.score;

        // Emptied a second time so that the distance entry must come from SetDistance and not from
        // the save SetScore just made.
        prefs().deleteAll();
        g.SetDistance(float(s.score));
        EXPECT_EQ(g.Distance(), float(s.score));
        EXPECT_EQ(g.MaximumDistance(), float(s.highScore));
        EXPECT_EQ(prefs().getFloat("key_maximumdistance", -99.0f), float(s.highScore));
        EXPECT_FALSE(prefs().hasUnsavedChanges());
    }
}

TEST_F(GameManagerTest, CoinsRaiseTheRefreshOncePerWriteAfterTheFlush) {
    GameManager& g = gm();
    std::vector<int> seen;
    bool flushed = true;
    // The handler looks at the store while the event is being raised, so it catches a setter that
    // notifies first and saves afterwards.
    g._UiNeedsUpdate.subscribe([&] {
        seen.push_back(g.Coins());
        // Once false it stays false, so one early notification among the three writes is enough to
        // fail the test.
        flushed = flushed && !prefs().hasUnsavedChanges() && prefs().getInt("key_coins", -99) == g.Coins();
    });
    g.SetCoins(g.Coins() + 1);
    g.SetCoins(g.Coins() + 1);
    g.SetCoins(-7);
    // The list checks values and number together: nothing was saved, so coins go 0 to 1 to 2, then
    // -7, with one entry per write.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -7}));
    EXPECT_TRUE(flushed);
    EXPECT_EQ(g.Coins(), -7) << "no range check";
}

TEST_F(GameManagerTest, EverySaveRewritesAllThreeEntries) {
    saved(4, 2, 1.0f);
    GameManager& g = gm();
    // Entries changed behind the service's back are overwritten with its fields.
    prefs().setInt("key_coins", 99);
    prefs().setInt("key_highscore", 99);
    prefs().save();
    // 0.5 is below the record of 1.0, so no record moves, yet the save still puts back coins 4 and
    // high score 2 over the two 99s.
    g.SetDistance(0.5f);
    EXPECT_EQ(prefs().getInt("key_coins"), 4);
    EXPECT_EQ(prefs().getInt("key_highscore"), 2);
    EXPECT_EQ(prefs().getFloat("key_maximumdistance"), 1.0f);
    EXPECT_FALSE(prefs().hasUnsavedChanges());
}

// A widget subscribes while activated (creating the service through Instance), so
// the load in Init has no subscriber yet; each later save refreshes it.
TEST_F(GameManagerTest, AWidgetSubscribedWhileActivatedIsRefreshedBySaves) {
    saved(3, 0, 0.0f);
    struct CoinText : sc::Component {
        int refreshes = 0;
        int shown = -1;
        void Refresh() {
            ++refreshes;
            shown = GameManager::Instance()->Coins();
        }
        void onActivate() override {
            GameManager::Instance()->_UiNeedsUpdate.subscribe(this, &CoinText::Refresh);
        }
        void onDeactivate() override {
            // Once the service is closed Instance gives none, and using that would be a scene
            // error, so a widget that outlives the service must ask first.
            if (GameManager::HasInstance())
                GameManager::Instance()->_UiNeedsUpdate.unsubscribe(this, &CoinText::Refresh);
        }
    };
    // Adding the component activates it at once, so it is subscribed before the next line without
    // a frame being run.
    CoinText& text = run.world().createObject("Coins").addComponent<CoinText>();
    EXPECT_EQ(text.refreshes, 0);
    gm().SetCoins(gm().Coins() + 1);
    EXPECT_EQ(text.refreshes, 1);
    EXPECT_EQ(text.shown, 4);
}

TEST_F(GameManagerTest, IsRegisteredWithItsEditorFields) {
    const sc::TypeInfo* type = sc::TypeRegistry::instance().find("GameManager");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fullName, "Z.GameManager");
    GameManager& g = gm();
    sc::JsonDocument doc;
    ASSERT_TRUE(doc.parse(R"({"gameMode": "night_mode", "UnlockedLevel": 4})"));
    // Setting a field takes a resolver for object references; neither field here is one, so a
    // resolver that finds nothing will do.
    struct NoRefs : sc::ValueResolver {
        sc::Ref<sc::SceneObject> resolveObject(std::string_view) override { return {}; }
    } refs;
    // set returns an error text, and an empty one means the value was taken. The enum is given by
    // its name.
    EXPECT_EQ(type->fields.find("gameMode")->set(g, *doc.root().get("gameMode"), refs), "");
    EXPECT_EQ(type->fields.find("UnlockedLevel")->set(g, *doc.root().get("UnlockedLevel"), refs), "");
    EXPECT_EQ(g.gameMode, Z::GameMode::night_mode);
    EXPECT_EQ(g.UnlockedLevel, 4);
    // get returns JSON text, hence the quotes around the enum name and the bare digit for the
    // number below.
    EXPECT_EQ(type->fields.find("gameMode")->get(g), "\"night_mode\"");
    EXPECT_EQ(type->fields.find("SelectedVehicle")->get(g), "1");
}

TEST_F(GameManagerTest, GameConstantsAreKeptPerRun) {
    EXPECT_EQ(Z::GameConstants::keyForLevel(), "fz_game_level");
    Z::GameConstants::SelectedVehicle() = 3;
    Z::GameConstants::videoAdShown() = true;
    {
        sc::Log innerLog;
        innerLog.setConsole(false);
        // The newest run becomes the current one, so the constants read in this block are its own:
        // the vehicle is 1 here although the outer run holds 3.
        sc::Run inner{innerLog};
        EXPECT_EQ(Z::GameConstants::SelectedVehicle(), 1);
        EXPECT_FALSE(Z::GameConstants::videoAdShown());
        EXPECT_FALSE(Z::GameConstants::splashAdShown());
        EXPECT_EQ(Z::GameConstants::score(), 0.0f);
        EXPECT_EQ(Z::GameConstants::highscore(), 0.0f);
        EXPECT_FALSE(Z::GameConstants::rateUsUrl().empty());
    }
    // When the inner run ends the outer one is current again, with its value untouched.
    EXPECT_EQ(Z::GameConstants::SelectedVehicle(), 3);
}

} // namespace
