// The driver step of the application's place:
//   {"app": "background"} sends the application to the background, as a phone does on a
//     call or the home button: the run pauses (frames advance only real time and tick
//     the ad clients, sound holds) and the store is saved;
//   {"app": "foreground"} brings it back; the next frame is a whole one again.
//   {"tilt": [x, y, z]} gives the device an accelerometer reading this one (m/s² along the
//     screen's axes: x right, y up, z out of the screen; upright is [0, 9.81, 0]), kept
//     until the next "tilt" step, so a script steers a vehicle set to tilt steering.
// Neither step runs a frame.
#include <cmath>
#include <string>

#include "platform/core/Run.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"

namespace sc {

namespace {

const StepRegistration appStep{{
    .key = "app",
    .check = [](const Value& v) -> std::string {
        if (v.isString() && (v.string() == "background" || v.string() == "foreground")) return {};
        return "expected \"background\" or \"foreground\", got " + v.toJson();
    },
    .run =
        [](StepContext& ctx) {
            ctx.run().setPaused(Run::PauseReason::Background, ctx.arg().string() == "background");
        },
}};

const StepRegistration tiltStep{{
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
}};

} // namespace

} // namespace sc
