#pragma once
// ResultsPanel: the results on a level-complete panel, shown when the panel is
// activated: the time left, the health left, the coins the win earned, one to three
// stars by the time left (LevelResults) and the level's best time. The result is
// recorded as the level's best when it beats it (LevelResults::record).
//
// The play scenes know their own clock and health: RescueResults and YardResults
// read them. Put the component before the panel's lvlcmplt: its activation reads
// the coin total before the panel pays, and every frame while the panel shows it
// writes what the win earned.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Z {

class ResultsPanel : public sc::Component {
public:
    sc::Ref<sc::Text> timeText;
    sc::Ref<sc::Text> healthText;
    sc::Ref<sc::Text> coinsText;
    sc::Ref<sc::Text> bestText;
    std::vector<sc::Ref<sc::Image>> stars; // three, lit in gold up to the stars earned

    void onActivate() override;
    void onFrame() override;

    template <class T> static void describeResults(sc::Fields<T>& f) {
        f.field("timeText", &T::timeText)
            .field("healthText", &T::healthText)
            .field("coinsText", &T::coinsText)
            .field("bestText", &T::bestText)
            .field("stars", &T::stars);
    }

    // "1:05": minutes and two-digit seconds, rounded down.
    static std::string clockText(float seconds);

protected:
    // Seconds left on the level's clock, and the level's whole time.
    virtual float timeLeft() const = 0;
    virtual float timeLimit() const = 0;
    // Health left, 0 to 1.
    virtual float healthLeft() const = 0;

private:
    int coinsBefore_ = 0;
};

} // namespace Z
