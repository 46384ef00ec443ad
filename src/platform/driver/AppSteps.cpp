// The driver step of the application's place:
//   {"app": "background"} sends the application to the background, as a phone does on a
//     call or the home button: the run pauses (frames advance only real time and tick
//     the ad clients, sound holds) and the store is saved;
//   {"app": "foreground"} brings it back; the next frame is a whole one again.
// The step itself runs no frame.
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

} // namespace

} // namespace sc
