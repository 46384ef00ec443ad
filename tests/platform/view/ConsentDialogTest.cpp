// The question on personalised ads: asked when the store holds no answer, answered with
// either of its two buttons, stored under the runtime's own key and set on every ad client;
// a later run reads the answer and is not asked again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/adnetworks/AdConsent.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/view/ConsentDialog.h"

namespace {

// Builds a whole run over a store file so that the dialog's effect can be read in three places:
// whether it is open, what the ad clients report, and the stored number. The store is set before
// either service is added, so whichever of them reads it finds the file's answer. Destroying one
// ConsentRun and making another on the same file plays a restart of the game.
struct ConsentRun {
    sc::Run run;
    sc::AdNetworks* ads = nullptr;
    sc::ConsentDialog* dialog = nullptr;

    ConsentRun(sc::Log& log, const std::string& store) : run(log) {
        run.setPreferences(sc::PreferenceStore::open(store, log));
        ads =
            &run.addService(std::make_unique<sc::AdNetworksService>(run, sc::AdNetworkSettings{})).networks();
        dialog = &run.addService(std::make_unique<sc::ConsentDialog>(run));
        dialog->onSceneLoaded("MainMenu"); // as the first scene loads
    }
    // Not a plain negation: with one network on and three off, both true and false as argument
    // give false. Passing false therefore asks that all four are off.
    bool personalisedEverywhere(bool expected) const {
        auto state = ads->stateJson();
        for (const char* network : {"AdMob", "Chartboost", "AppLovin", "Pelta"})
            if (state[network]["personalised"] != expected) return false;
        return true;
    }
    void press(const char* choice) {
        // A failed ASSERT leaves only this function, so the caller's own checks still run
        // afterwards.
        auto o = run.world().findByPath(std::string("AdConsent/Backdrop/Box/") + choice);
        ASSERT_TRUE(o) << choice;
        ASSERT_TRUE(o->getComponent<sc::Button>()->press());
        run.frame(); // the dialog goes at the end of the frame
    }
};

TEST(ConsentDialog, AskedOnceStoredAndSetOnEveryClient) {
    sc::Log log;
    log.setConsole(false);
    // The process id keeps test processes that run at the same time out of each other's store.
    const auto dir = std::filesystem::temp_directory_path() / ("sc-consent-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string store = (dir / "prefs.sqlite3").string();

    struct Case {
        const char* button;
        bool personalised;
    };
    for (const Case c : {Case{"Personalised", true}, Case{"NotPersonalised", false}}) {
        SCOPED_TRACE(c.button);
        // Each case must start unanswered; the file left by the case before holds an answer, and
        // the dialog would stay closed.
        std::filesystem::remove(store);
        {
            ConsentRun first(log, store);
            EXPECT_TRUE(first.dialog->isOpen()) << "no answer stored: the question is asked";
            EXPECT_TRUE(first.personalisedEverywhere(false)) << "unanswered means not personalised";
            first.press(c.button);
            EXPECT_FALSE(first.dialog->isOpen());
            EXPECT_FALSE(first.run.world().findByPath("AdConsent"));
            EXPECT_TRUE(first.personalisedEverywhere(c.personalised));
            // The default of -1 tells a missing answer from a stored 0.
            EXPECT_EQ(first.run.prefs().getInt(sc::AdConsent::key, -1), c.personalised ? 1 : 0);
        }
        ConsentRun next(log, store);
        EXPECT_FALSE(next.dialog->isOpen()) << "answered once: not asked again";
        EXPECT_TRUE(next.personalisedEverywhere(c.personalised));
        next.dialog->open(); // the settings entry asks again and the new answer wins
        // Presses the opposite button, so an answer that was not replaced would show up in the
        // check below.
        next.press(c.personalised ? "NotPersonalised" : "Personalised");
        EXPECT_TRUE(next.personalisedEverywhere(!c.personalised));
    }
    std::filesystem::remove_all(dir);
}

TEST(ConsentDialog, AStoredValueOtherThanYesOrNoCountsAsUnanswered) {
    sc::Log log;
    log.setConsole(false);
    sc::Run run(log);
    run.setPreferences(sc::PreferenceStore::openTemporary(log));
    for (int value : {2, -1}) {
        run.prefs().setInt(sc::AdConsent::key, value);
        EXPECT_FALSE(sc::AdConsent::read(run.prefs()).has_value()) << value;
    }
    // The text "1" is no answer either: the type of the stored value counts, not just how it
    // reads.
    run.prefs().setString(sc::AdConsent::key, "1");
    EXPECT_FALSE(sc::AdConsent::read(run.prefs()).has_value());
}

} // namespace
