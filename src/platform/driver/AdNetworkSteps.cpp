// The driver steps of the simulated ad networks:
//   {"ad": {"network": N, "format": F, "event": E}}
//     forces event E of format F on client N (AdNetworks::forceEvent): it is delivered at
//     the next frame's tick, the way that client delivers its own events (AdMob's on its
//     worker, the others' on the main thread). The step runs no frame. The names the table
//     of AdForcedEvents.h lists are checked when the script is read; what the client finds
//     at run time (an AdMob format with no ad object yet, a Pelta show end with no show)
//     fails the step.
//   {"adstate": LABEL}
//     writes AdNetworks::adStateJson() to the dump: per client and format what is loaded,
//     what is on screen, the requests so far and the last event, from the clients.
#include <string>

#include "platform/adnetworks/AdForcedEvents.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/driver/DriverTypes.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"

namespace sc {

namespace {

std::string checkAd(const Value& arg) {
    std::string err = checkStepObject(
        arg, {{"network", json_type::String}, {"format", json_type::String}, {"event", json_type::String}});
    if (!err.empty()) return err;
    return checkForcedEvent(arg.get("network")->string(), arg.get("format")->string(),
                            arg.get("event")->string());
}

AdNetworks& networksOf(StepContext& ctx) {
    auto* service = ctx.run().service<AdNetworksService>();
    if (!service) ctx.fail("the run has no simulated ad networks");
    return service->networks();
}

void runAd(StepContext& ctx) {
    const Value& arg = ctx.arg();
    std::string error = networksOf(ctx).forceEvent(arg.get("network")->string(), arg.get("format")->string(),
                                                   arg.get("event")->string());
    if (!error.empty()) ctx.fail(error);
}

const StepHandler adStep{.key = "ad", .check = checkAd, .run = runAd};

const StepHandler adStateStep{
    .key = "adstate",
    .check = [](const Value& v) -> std::string {
        return v.isString() ? std::string() : "an adstate label: " + typeMismatch(json_type::String, v);
    },
    .run =
        [](StepContext& ctx) { // Replace: ids from the settings file may hold bytes that are not UTF-8.
            ctx.dump(
                networksOf(ctx).adStateJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        },
};

} // namespace

void addAdNetworkSteps(StepRegistry& registry) {
    registry.add(adStep);
    registry.add(adStateStep);
}

} // namespace sc
