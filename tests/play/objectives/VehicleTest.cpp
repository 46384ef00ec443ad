/*
 * Checks how a manager switches between vehicles, and what each switch does to controls, cameras,
 * driver, canvas order and score. Only vehicles in the manager's list are switched; the fixture's
 * frame turns all of these off before a test begins. Activating by reference also updates the
 * current vehicle and pays points, while activating by index does neither. Each car is built with
 * its own canvas and objects, so a change to the wrong vehicle shows up.
 */
#include "play/objectives/Vehicle.h"
#include "ObjectivesFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/objectives/ScoreManager.h"
#include "play/objectives/VehicalManager.h"

namespace {

// Two listed vehicles A and B, each with controls on a canvas of its own, cameras,
// a driver and one object to switch on and one to switch off; and C, not listed.
struct VehicleTest : ObjectivesFixture {
    // Plain pointers to objects that live in the world; the struct owns none of them.
    struct Car {
        Vehicle* vehicle;
        sc::Canvas* canvas;
        sc::SceneObject* on;
        sc::SceneObject* off;
    };
    ScoreManager& score = make("Score").addComponent<ScoreManager>();
    sc::Text& scoreText = score.object().addComponent<sc::Text>();
    VehicalManager& vm = make("VehicalManager").addComponent<VehicalManager>();
    // Built by car() while the fixture's members are still being initialised, so car() may only
    // use the base fixture and not members declared further down.
    Car a = car("A");
    Car b = car("B");
    Car c = car("C");

    VehicleTest() {
        score.scoreText = &scoreText;
        vm.smgr = &score;
        // C is left out of the list on purpose, as the vehicle the manager must not touch.
        vm.vehicals = {a.vehicle, b.vehicle};
        show(score.object());
        show(vm.object());
        frames();
    }
    Car car(const std::string& name) {
        sc::SceneObject& canvas = make(name + "Canvas");
        Car r;
        r.canvas = &canvas.addComponent<sc::Canvas>();
        sc::SceneObject& controls = make(name + "Controls", &canvas);
        sc::SceneObject& body = make(name);
        r.vehicle = &body.addComponent<Vehicle>();
        r.vehicle->VehicleControls = controls.ref();
        r.vehicle->VehicleCameras = make(name + "Cameras").ref();
        r.vehicle->DriverCharacter = make(name + "Driver").ref();
        r.on = &make(name + "On");
        r.off = &make(name + "Off");
        // The object to switch off starts on and the one to switch on starts off, so both changes
        // can be seen.
        show(*r.off);
        r.vehicle->enableOnActive = {r.on->ref()};
        r.vehicle->DisableOnActive = {r.off->ref()};
        // Controls start visible, so finding them hidden after the first frame proves the manager
        // switched them off. Cameras and driver are hidden from the start.
        for (sc::SceneObject* o : {&canvas, &controls, &body}) show(*o);
        return r;
    }
    static bool inUse(const Car& car) {
        const Vehicle& v = *car.vehicle;
        return v.VehicleActive() && v.VehicleControls->activeSelf() && v.VehicleCameras->activeSelf() &&
               v.DriverCharacter->activeSelf();
    }
    // Not the opposite of inUse(): a vehicle with only some of its parts switched satisfies
    // neither, so a half-finished switch fails both checks.
    static bool offDuty(const Car& car) {
        const Vehicle& v = *car.vehicle;
        return !v.VehicleActive() && !v.VehicleControls->activeSelf() && !v.VehicleCameras->activeSelf() &&
               !v.DriverCharacter->activeSelf();
    }
};

TEST_F(VehicleTest, TheSceneStartsWithEveryListedVehicleOff) {
    EXPECT_TRUE(offDuty(a));
    EXPECT_TRUE(offDuty(b));
    EXPECT_TRUE(c.vehicle->VehicleControls->activeSelf()) << "an unlisted vehicle is never touched";
}

TEST_F(VehicleTest, ActivatingByReferenceSwitchesVehiclesAndPaysTenPoints) {
    // Each call pays 10, giving 20. The second call has to switch A off and bring its canvas back
    // to order 0 while B's goes to 1.
    vm.ActivateVehicle(sc::Ref<Vehicle>(a.vehicle));
    vm.ActivateVehicle(sc::Ref<Vehicle>(b.vehicle));
    EXPECT_TRUE(offDuty(a));
    EXPECT_TRUE(inUse(b));
    EXPECT_EQ(a.canvas->sortingOrder, 0);
    EXPECT_EQ(b.canvas->sortingOrder, 1);
    EXPECT_TRUE(b.on->activeSelf());
    EXPECT_FALSE(b.off->activeSelf());
    EXPECT_TRUE(a.on->activeSelf()) << "deactivation leaves the switched lists as they are";
    EXPECT_EQ(vm.currentVehical, sc::Ref<Vehicle>(b.vehicle));
    EXPECT_EQ(score.currentScore, 20.0f);
    EXPECT_EQ(scoreText.text, "20");
    EXPECT_EQ(lines("Activating Vehicle Named:B"), 1u);
}

TEST_F(VehicleTest, AnUnlistedVehiclePaysAndLogsAndChangesNothingElse) {
    vm.ActivateVehicle(sc::Ref<Vehicle>(a.vehicle));
    // C is paid for and logged, which brings the score to 20, but A must stay in use and stay
    // current.
    vm.ActivateVehicle(sc::Ref<Vehicle>(c.vehicle));
    EXPECT_EQ(score.currentScore, 20.0f);
    EXPECT_EQ(lines("Activating Vehicle Named:C"), 1u);
    EXPECT_TRUE(inUse(a));
    EXPECT_EQ(vm.currentVehical, sc::Ref<Vehicle>(a.vehicle));
}

TEST_F(VehicleTest, ActivatingByIndexKeepsTheCurrentVehicleAndPaysNothing) {
    vm.ActivateVehicle(sc::Ref<Vehicle>(a.vehicle));
    // Index 1 is B. The vehicles are switched, yet the current vehicle is still A and the score
    // keeps the 10 from the first call.
    vm.ActivateVehicle(1);
    EXPECT_TRUE(offDuty(a));
    EXPECT_TRUE(inUse(b));
    EXPECT_EQ(vm.currentVehical, sc::Ref<Vehicle>(a.vehicle));
    EXPECT_EQ(score.currentScore, 10.0f);

    // The list holds two vehicles, so 2 is the first index outside it. The throw has to come
    // before any switching, or B would be left off.
    EXPECT_THROW(vm.ActivateVehicle(2), sc::SceneError) << "an index outside the list";
    EXPECT_TRUE(inUse(b)) << "checked before anything is switched";
}

TEST_F(VehicleTest, WritingActiveTwiceIsTheSameAsOnce) {
    b.vehicle->SetVehicleActive(true);
    // The canvas order is set to 1, not raised by 1, so repeating the call leaves it unchanged.
    b.vehicle->SetVehicleActive(true);
    EXPECT_TRUE(inUse(b));
    EXPECT_EQ(b.canvas->sortingOrder, 1);
}

TEST_F(VehicleTest, ControlsWithoutACanvasAreASceneErrorOnActivation) {
    // The controls get a parent that has no canvas. Only activation needs one, to raise its order,
    // so the same setup passes when switching off and throws when switching on.
    sc::SceneObject& bare = make("BareParent");
    sc::SceneObject& controls = make("BareControls", &bare);
    show(bare);
    show(controls);
    a.vehicle->VehicleControls = controls.ref();
    EXPECT_NO_THROW(a.vehicle->SetVehicleActive(false)) << "deactivation tolerates a missing canvas";
    EXPECT_THROW(a.vehicle->SetVehicleActive(true), sc::SceneError);
}

} // namespace
