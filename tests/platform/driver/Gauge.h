#pragma once
// A component for the driver tests: registered fields (one private), overloaded
// operations, a class-wide value, and a record of the escape key per frame.
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Run.h"

namespace drivertest {

class Gauge : public sc::Component {
public:
    int hits = 0;
    std::string label;
    sc::Ref<sc::SceneObject> target;
    std::string keys;    // per frame: D = down (and held), H = held only, . = neither
    int quitAtFrame = 0; // asks the game to quit in that frame (0: never)

    void Hit() { hits += 1; }
    void Hit(int n) { hits += n; }
    void Label(std::string s) { label = std::move(s); }
    void Aim(sc::Ref<sc::SceneObject> t) { target = t; }

    void onFrame() override;

    static int& laps();
    static void describe(sc::Fields<Gauge>& f);

private:
    float secret_ = 2.5f; // set from scenes only, still readable by a query
};

} // namespace drivertest
