/*
 * Tests the price record of a vehicle and the screen that pages through the models, sells locked
 * ones and starts the game. A price lives in the store under the record's key, with the authored
 * price as the default, and a price of 0 means the vehicle can be played. Paging decides which
 * record the lock, the price text, OnPlay() and UnlockCar() work on, so the tests page first and
 * then play or buy.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/Cars.h"
#include "menus/VehicleSelection.h"
#include "platform/ui/Text.h"

namespace {

// The key is changed behind the record's back both before and after Setprice(), so a price kept in
// memory would fail at 150 or at 90.
TEST_F(MenuFixture, CarsPriceIsReloadedOnEveryRead) {
    Cars c;
    c.id = 3;
    EXPECT_EQ(c.Key(), "key_car_3");
    EXPECT_EQ(c.price(), 2000) << "the authored price is the default";
    EXPECT_FALSE(prefs().hasKey("key_car_3")) << "reading writes nothing";
    prefs().setInt("key_car_3", 150); // bought or changed elsewhere
    EXPECT_EQ(c.price(), 150);
    c.Setprice(0);
    EXPECT_EQ(prefs().getInt("key_car_3", -1), 0);
    EXPECT_FALSE(prefs().hasUnsavedChanges()) << "a price write flushes";
    prefs().setInt("key_car_3", 90);
    EXPECT_EQ(c.price(), 90);
}

struct VehicleSelectionTest : MenuFixture {
    VehicleSelection* screen = nullptr;
    sc::SceneObject* models = nullptr;
    sc::SceneObject *loading = nullptr, *lockdlg = nullptr, *lockImage = nullptr, *noEnough = nullptr;
    sc::Text *priceText = nullptr, *dlgPriceText = nullptr, *coinsText = nullptr;

    // `prices[i]` is the authored price of model i (id 10 + i); model 0 is shown.
    void buildScreen(std::vector<int> prices) {
        audio();
        models = &object("Models");
        for (size_t i = 0; i < prices.size(); ++i) object("Model" + std::to_string(i), models, i == 0);
        loading = &object("Loading", nullptr, false);
        lockdlg = &object("LockDialog", nullptr, false);
        // Starts active, unlike the dialogues, so a test that finds it hidden for a free model
        // knows the screen hid it.
        lockImage = &object("LockImage");
        noEnough = &object("NoEnoughCoins", nullptr, false);
        priceText = &object("Price").addComponent<sc::Text>();
        dlgPriceText = &object("DialogPrice", lockdlg).addComponent<sc::Text>();
        coinsText = &object("Coins").addComponent<sc::Text>();
        sc::SceneObject& host = object("Screen", nullptr, false);
        screen = &host.addComponent<VehicleSelection>();
        for (size_t i = 0; i < prices.size(); ++i) {
            Cars c;
            // Authored through the scene: the record's own default, no store entry.
            sc::JsonDocument doc;
            // Setprice() would write the key, and the tests could not tell an authored price from
            // a bought one; decoding sets the default alone. An empty string from decode() means
            // no error.
            doc.parse("{\"id\": " + std::to_string(10 + i) + ", \"_price\": " + std::to_string(prices[i]) +
                      "}");
            struct NoRefs : sc::ValueResolver {
                sc::Ref<sc::SceneObject> resolveObject(std::string_view) override { return {}; }
            } none;
            EXPECT_EQ(sc::Codec<Cars>::decode(doc.root(), c, none), "");
            screen->cars.push_back(c);
        }
        screen->_ButtonClip = sc::AudioClipRef::builtin("click");
        screen->Models = models->ref();
        screen->Loading = loading->ref();
        screen->lockdlg = lockdlg->ref();
        screen->lockImage = lockImage->ref();
        screen->lockPriceText = sc::Ref<sc::Text>(priceText);
        screen->lockDLGPriceText = sc::Ref<sc::Text>(dlgPriceText);
        screen->TotalCoins = sc::Ref<sc::Text>(coinsText);
        screen->noEnoughCoins = noEnough->ref();
        host.setActive(true);
        run.frame();
    }
    // Gives -1 when no model is active, and fails the test if a second one is.
    int shownModel() {
        int shown = -1;
        for (size_t i = 0; i < models->childCount(); ++i)
            if (models->child(i)->activeSelf()) {
                EXPECT_EQ(shown, -1) << "exactly one model is shown";
                shown = int(i);
            }
        return shown;
    }
    // This screen's click is heard on the manager's foreground source, not on the camera's source
    // as in the level selection.
    bool clicked() { return audio().foregroundSource()->isPlaying(); }
};

TEST_F(VehicleSelectionTest, PagingWrapsAroundBothWays) {
    buildScreen({0, 500, 900});
    EXPECT_TRUE(log.contains("2DFDF"));
    // From model 0 of three, next gives 1, 2, then wraps to 0 and ends at 1; previous starts there
    // and gives 0, wraps to 2, then 1 and 0.
    const int next[] = {1, 2, 0, 1};
    for (int expected : next) {
        screen->OnNext();
        EXPECT_EQ(screen->shown(), expected);
        EXPECT_EQ(shownModel(), expected);
    }
    const int previous[] = {0, 2, 1, 0};
    for (int expected : previous) {
        screen->OnPrevious();
        EXPECT_EQ(shownModel(), expected);
    }
    models->child(0)->setLocalPosition({3, 0, 0}); // turned and moved by the player
    screen->OnNext();
    EXPECT_EQ(models->child(0)->localPosition(), (sc::Vec3{0, 0, 0})) << "a hidden model goes back";
}

TEST_F(VehicleSelectionTest, OneModelStaysShownAndStillClicks) {
    buildScreen({0});
    // modelCount() is the last index rather than the number of models: 0 for one model, and the
    // log line for three begins with 2.
    EXPECT_EQ(screen->modelCount(), 0);
    EXPECT_TRUE(log.contains("0DFDF"));
    for (bool next : {true, false}) {
        for (int i = 0; i < 3; ++i) run.frame(); // the last click has ended
        ASSERT_FALSE(clicked());
        next ? screen->OnNext() : screen->OnPrevious();
        EXPECT_EQ(screen->shown(), 0);
        EXPECT_EQ(shownModel(), 0);
        EXPECT_TRUE(clicked());
    }
}

// Coins and price are both 700, the limit case: the purchase leaves 0 coins and stores 0 under
// key_car_11, the key of model 1 with id 10 + 1. The same OnPlay() that opened the dialogue then
// loads the game.
TEST_F(VehicleSelectionTest, LockedVehicleShowsItsPriceAndBuyingUnlocksIt) {
    prefs().setInt("key_coins", 700);
    buildScreen({0, 700});
    EXPECT_FALSE(lockImage->activeSelf()) << "model 0 is free";
    EXPECT_EQ(coinsText->text, "700");
    screen->OnNext();
    EXPECT_TRUE(lockImage->activeSelf());
    EXPECT_TRUE(priceText->object().activeSelf());
    EXPECT_EQ(priceText->text, "700");

    screen->OnPlay(); // coins equal to the price can buy
    EXPECT_TRUE(lockdlg->activeSelf());
    EXPECT_EQ(dlgPriceText->text, "700");
    EXPECT_FALSE(run.sceneLoadPending());
    screen->UnlockCar();
    EXPECT_EQ(game().Coins(), 0);
    EXPECT_EQ(prefs().getInt("key_car_11", -1), 0);
    EXPECT_FALSE(lockdlg->activeSelf());
    EXPECT_FALSE(lockImage->activeSelf()) << "the lock goes at once";
    EXPECT_FALSE(priceText->object().activeSelf());
    EXPECT_EQ(coinsText->text, "0");

    screen->OnPlay();
    EXPECT_EQ(prefs().getInt("VehicleNo", -1), 1);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(loadedScene(), "GamePlay1") << "index 1 plays in its own scene";
}

// One coin short of 700, so OnPlay() shows the notice, and UnlockCar() has to check the coins
// again by itself. Model 2 is free and plays in GamePlay, where index 1 would go to GamePlay1.
TEST_F(VehicleSelectionTest, TooFewCoinsOpenOnlyTheNoticeAndOtherIndicesPlayGamePlay) {
    prefs().setInt("key_coins", 699);
    buildScreen({0, 700, 0});
    screen->OnNext();
    screen->OnPlay();
    EXPECT_TRUE(noEnough->activeSelf());
    EXPECT_FALSE(lockdlg->activeSelf());
    EXPECT_EQ(game().Coins(), 699);
    EXPECT_EQ(prefs().getInt("key_car_11", -1), -1) << "an authored price writes no key";
    // A confirm button pressed without the check (a scene wiring slip) buys nothing.
    screen->UnlockCar();
    EXPECT_EQ(game().Coins(), 699);
    EXPECT_EQ(screen->cars[1].price(), 700);

    screen->OnNext();
    screen->OnPlay();
    EXPECT_EQ(prefs().getInt("VehicleNo", -1), 2);
    EXPECT_EQ(loadedScene(), "GamePlay");
}

TEST_F(VehicleSelectionTest, BackGoesToLevelSelection) {
    buildScreen({0});
    // The loading picture is shown by the call itself; the scene changes in the frame that
    // loadedScene() runs.
    screen->OnBack();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(loadedScene(), "LevelSelection");
}

} // namespace
