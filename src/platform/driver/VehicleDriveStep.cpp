// The driver step {"drive": {"throttle": T, "steer": S, "brake": B, "target": PATH}}:
// sets the code inputs of VehicleController (VehicleController.h), which then stay
// until changed; keys left out keep their values. Without "target" it acts on every
// vehicle that takes the player's input now, and fails when there is none; with it, on
// the VehicleController of that object. It runs no frame.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/driver/DriverTypes.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/physics/VehicleController.h"

namespace sc {

namespace {

struct InputKey {
    const char* name;
    double lo;
    float VehicleController::*member;
};

constexpr InputKey kInputs[] = {{"throttle", -1, &VehicleController::throttle},
                                {"steer", -1, &VehicleController::steer},
                                {"brake", 0, &VehicleController::brake}};

std::string checkDrive(const Value& arg) {
    std::string err = checkStepObject(arg, {{"throttle", json_type::Number, false},
                                            {"steer", json_type::Number, false},
                                            {"brake", json_type::Number, false},
                                            {"target", json_type::String, false}});
    if (!err.empty()) return err;
    bool any = false;
    for (const InputKey& k : kInputs) {
        const auto v = arg.get(k.name);
        if (!v) continue;
        any = true;
        const double x = v->number();
        if (!(x >= k.lo && x <= 1))
            return std::string("\"") + k.name + "\" must lie in " + (k.lo < 0 ? "-1" : "0") + "..1, got " +
                   v->toJson();
    }
    if (!any) return "expected at least one of \"throttle\", \"steer\", \"brake\"";
    if (const auto t = arg.get("target"); t) {
        if (auto e = checkNonEmptyString(*t); !e.empty()) return "\"target\": " + e;
    }
    return {};
}

void runDrive(StepContext& ctx) {
    std::vector<VehicleController*> targets;
    if (const auto t = ctx.arg().get("target")) {
        SceneObject& o = ctx.object(t->string());
        auto* vc = o.getComponent<VehicleController>();
        if (!vc) ctx.fail("\"" + std::string(t->string()) + "\" has no VehicleController");
        targets.push_back(vc);
    } else {
        for (VehicleController* vc : ctx.run().world().findAll<VehicleController>())
            if (vc->takesPlayerInput()) targets.push_back(vc);
        if (targets.empty()) ctx.fail("no VehicleController takes the player's input now");
    }
    for (const InputKey& k : kInputs)
        if (const auto v = ctx.arg().get(k.name))
            for (VehicleController* vc : targets) vc->*k.member = float(v->number());
}

const StepHandler driveStep{.key = "drive", .check = checkDrive, .run = runDrive};

} // namespace

void addDriveStep(StepRegistry& registry) { registry.add(driveStep); }

} // namespace sc
