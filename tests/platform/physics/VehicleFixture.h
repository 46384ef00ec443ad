#pragma once
// A vehicle on a flat static road, in a run whose frames are one fixed physics step
// (0.02 s) each, with gravity. The road's top is y = 0; it runs 1 km each way along z.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContactRecorder.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace sc::test {

class VehicleFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    VehicleFixture() : physics(run.addService(std::make_unique<PhysicsService>(run))) {
        log.setConsole(false);
        log.setCapture(true);
        SceneObject& road = run.world().createObject("Road", {});
        road.setPosition({0, -0.5f, 0});
        road.addComponent<BoxCollider>().size = {200, 1, 2000};
    }

    // A 2 x 1.5 x 4.5 m, 1500 kg ambulance whose box is centred on its object, wheels
    // just clear of the road, facing +z.
    VehicleController& ambulance(Vec3 at = {0, 1.1f, 0}, const std::string& name = "Ambulance") {
        SceneObject& o = run.world().createObject(name, {});
        o.setPosition(at);
        o.addComponent<Rigidbody>().setMass(1500);
        o.addComponent<BoxCollider>().size = {2, 1.5f, 4.5f};
        return o.addComponent<VehicleController>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) run.frame();
    }
    void seconds(float s) { frames(int(s / kStep + 0.5f)); }

    static float speedKmh(const VehicleController& v) {
        return v.object().getComponent<Rigidbody>()->velocity().length() * 3.6f;
    }
    static float uprightness(const VehicleController& v) { return v.object().up().y; }

    Log log;
    sc::Run run{log, RunConfig{.frameDt = kStep}};
    PhysicsService& physics;
};

} // namespace sc::test
