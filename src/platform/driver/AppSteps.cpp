// The driver step of the application's place:
//   {"app": "background"} sends the application to the background, as a phone does on a
//     call or the home button: the run pauses (frames advance only real time and tick
//     the ad clients, sound holds) and the store is saved;
//   {"app": "foreground"} brings it back; the next frame is a whole one again.
//   {"tilt": [x, y, z]} gives the device an accelerometer reading this one (m/s² along the
//     screen's axes: x right, y up, z out of the screen; upright is [0, 9.81, 0]), kept
//     until the next "tilt" step, so a script steers a vehicle set to tilt steering.
//   {"touch": {"id": N, "phase": "down"|"move"|"up", "x": X, "y": Y}} a finger on the
//     screen, at window pixels of a window of the reference size (1280x720, as the
//     window's default): touch N goes down, moves or comes up there, as the window
//     reports a finger, and the next frame sees it. Touches with other ids are other
//     fingers, each held from its down to its up.
// None of these steps runs a frame.
#include <cmath>
#include <string>

#include "platform/core/Run.h"
#include "platform/driver/DriverTypes.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"

namespace sc {

namespace {

const StepHandler appStep{
    .key = "app",
    .check = [](const Value& v) -> std::string {
        if (v.isString() && (v.string() == "background" || v.string() == "foreground")) return {};
        return "expected \"background\" or \"foreground\", got " + v.toJson();
    },
    .run =
        [](StepContext& ctx) {
            ctx.run().setPaused(Run::PauseReason::Background, ctx.arg().string() == "background");
        },
};

const StepHandler tiltStep{
    .key = "tilt",
    .check = [](const Value& v) -> std::string {
        bool ok = v.isArray() && v.size() == 3;
        for (size_t i = 0; ok && i < 3; ++i) ok = v.at(i).isNumber() && std::isfinite(v.at(i).number());
        return ok ? std::string() : "expected an accelerometer reading [x, y, z] in m/s², got " + v.toJson();
    },
    .run =
        [](StepContext& ctx) {
            const Value& v = ctx.arg();
            ctx.run().input().accelerometer =
                Vec3{float(v.at(0).number()), float(v.at(1).number()), float(v.at(2).number())};
        },
};

std::string checkTouch(const Value& v) {
    using namespace json_type;
    std::string e = checkStepObject(v, {{"id", Integer}, {"phase", String}, {"x", Number}, {"y", Number}});
    if (!e.empty()) return e;
    const std::string_view phase = v.get("phase")->string();
    if (phase != "down" && phase != "move" && phase != "up")
        return "\"phase\": expected \"down\", \"move\" or \"up\", got " + v.get("phase")->toJson();
    for (const char* key : {"x", "y"})
        if (!std::isfinite(v.get(key)->number()))
            return std::string("\"") + key + "\": expected a finite number";
    return {};
}

void runTouch(StepContext& ctx) {
    const std::int64_t id = ctx.member("id").integer();
    const std::string phase(ctx.member("phase").string());
    const float x = float(ctx.member("x").number()), y = float(ctx.member("y").number());
    Input& in = ctx.run().input();
    if (phase == "down") return in.touchDown(id, x, y);
    const bool known = phase == "move" ? in.touchMove(id, x, y) : in.touchUp(id, x, y);
    if (!known) ctx.fail("touch " + std::to_string(id) + " is not down");
}

const StepHandler touchStep{.key = "touch", .check = checkTouch, .run = runTouch};

} // namespace

void addAppSteps(StepRegistry& registry) {
    registry.add(appStep);
    registry.add(tiltStep);
    registry.add(touchStep);
}

} // namespace sc
