/*
 * Registers general driver steps, giving each a key, a check and a run function. The check sees
 * just the argument while the script is read and returns an empty string when it is good, so the
 * run functions take its type for granted and fail only on what the run itself decides, such as a
 * scene outside the build list. Of the steps defined here, frames and seconds are the ones that
 * advance the run; load and key leave their effect waiting for the next frame, so a script follows
 * them with a step that runs one.
 */
#include "platform/driver/BuiltinSteps.h"

#include "platform/graphics/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Run.h"
#include "platform/driver/KeyNames.h"
#include "platform/driver/ScriptPrefs.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/prefs/PreferenceStore.h"

namespace sc {

namespace {

// A step needs exactly one key with a value, so steps without a real argument take true. False is
// refused, since {"quit": false} would otherwise quit all the same.
std::string checkTrue(const Value& v) {
    if (!v.isBool() || !v.boolean()) return "expected true, got " + v.toJson();
    return {};
}

// {"load": NAME} or {"load": BUILD_NUMBER}
void runLoad(StepContext& ctx) {
    SceneProvider* provider = ctx.run().sceneProvider();
    if (!provider) ctx.fail("no content is loaded: there are no scenes");
    std::vector<std::string> list = provider->buildList();
    const Value& arg = ctx.arg();
    std::string name;
    if (arg.isString()) {
        name = std::string(arg.string());
        if (std::find(list.begin(), list.end(), name) == list.end()) {
            std::string names;
            for (const auto& n : list) names += (names.empty() ? "" : ", ") + n;
            ctx.fail("scene \"" + name + "\" is not in the build list (" + (names.empty() ? "empty" : names) +
                     ")");
        }
    } else {
        int64_t index = arg.integer();
        // Tests the upper bound only: with 3 scenes, 0 to 2 pass and 3 fails. The cast below
        // relies on checkCount having refused negative numbers when the script was read.
        if (index >= int64_t(list.size()))
            ctx.fail("build number " + std::to_string(index) + " is not in the build list (" +
                     std::to_string(list.size()) + " scenes)");
        name = list[size_t(index)];
    }
    // Completes at the start of the next frame, like a load the game asks for.
    ctx.run().loadScene(name);
}

// Counts unscaled time, so a timeScale of 0 does not hold the step up. The last frame may
// overshoot: at 1/60 s a frame, 0.04 runs three frames (0.05 s), and 0 runs none.
void runSeconds(StepContext& ctx) {
    double seconds = ctx.arg().number();
    double passed = 0;
    // Whole frames until the unscaled time has passed; the epsilon keeps 1/60 s
    // frames from overshooting by one when the sum lands a hair below.
    while (passed + 1e-6 < seconds) {
        // False also when this very frame ended the run; the time still asked for is then dropped.
        if (!ctx.frame()) return;
        passed += double(ctx.run().time().unscaledDeltaTime);
    }
}

// Builds the JSON text by hand, so strings must go through jsonQuote. A run without a preference
// store still gets "prefs": {}, which keeps the shape of the line the same.
std::string stateJson(Run& run) {
    std::string prefs = "{";
    if (run.hasPreferences()) {
        bool first = true;
        for (const auto& [key, value] : run.prefs().snapshot()) {
            if (!first) prefs += ", ";
            first = false;
            prefs += jsonQuote(key) + ": " + preferenceToJson(value);
        }
    }
    prefs += "}";
    const Time& t = run.time();
    const RenderSettings& render = RenderSettings::of(run);
    return "{\"scene\": " + jsonQuote(run.activeSceneName()) + ", \"timeScale\": " + jsonNumber(t.timeScale) +
           ", \"realTime\": " + jsonNumber(t.realtimeSinceStartup) +
           ", \"frame\": " + std::to_string(t.frameCount) + ", \"prefs\": " + prefs +
           ", \"fog\": " + (render.fog ? "true" : "false") +
           ", \"qualityLevel\": " + std::to_string(render.qualityLevel()) + "}";
}

// {"pref": {KEY: VALUE...}}: sets as game code does, saved by the next save or
// the normal quit (a crash loses them).
std::string checkPrefs(const Value& v) {
    if (!v.isObject()) return typeMismatch(json_type::Object, v);
    std::string error;
    // The callback cannot stop the walk, so the test of error keeps the first message from being
    // overwritten by a later one. The converted value is thrown away here.
    v.forEach([&](std::string_view key, const Value& value) {
        PreferenceValue p;
        if (error.empty())
            if (auto e = preferenceFromJson(value, p); !e.empty())
                error = "\"" + std::string(key) + "\": " + e;
    });
    return error;
}

void runPrefs(StepContext& ctx) {
    if (!ctx.run().hasPreferences()) ctx.fail("the run has no preference store");
    ctx.arg().forEach([&](std::string_view key, const Value& value) {
        PreferenceValue p;
        // The result is ignored because checkPrefs has already put the same values through the
        // same conversion.
        preferenceFromJson(value, p);
        setPreference(ctx.run().prefs(), std::string(key), p);
    });
}

} // namespace

void addBuiltinSteps(StepRegistry& registry) {
    registry.add({"load",
                  [](const Value& v) {
                      if (v.isString()) return checkNonEmptyString(v);
                      if (v.isNumber()) return checkCount(v);
                      return typeMismatch(json_type::String | json_type::Integer, v);
                  },
                  runLoad});
    registry.add({"frames", checkCount, [](StepContext& ctx) {
                      for (int64_t i = 0, n = ctx.arg().integer(); i < n; ++i)
                          if (!ctx.frame()) return;
                  }});
    registry.add({"seconds",
                  [](const Value& v) -> std::string {
                      // Finiteness is tested apart from the sign: NaN is not below zero, and
                      // infinity would keep runSeconds going until the run ended.
                      if (!v.isNumber() || !std::isfinite(v.number()) || v.number() < 0)
                          return "expected a non-negative number of seconds, got " + v.toJson();
                      return {};
                  },
                  runSeconds});
    registry.add({"key",
                  [](const Value& v) -> std::string {
                      if (!v.isString()) return typeMismatch(json_type::String, v);
                      // The same lookup happens again when the step runs, so this check is what
                      // allows the result to be dereferenced there without a test.
                      if (!keyByName(v.string()))
                          return "unknown key name \"" + std::string(v.string()) + "\" (one of " +
                                 keyNames() + ")";
                      return {};
                  },
                  [](StepContext& ctx) { ctx.pressForNextFrame(*keyByName(ctx.arg().string())); }});
    registry.add({"state",
                  [](const Value& v) -> std::string {
                      // The label has no effect on what is written as the value; it serves to tell
                      // one dump line from another.
                      return v.isString() ? std::string()
                                          : "a state label: " + typeMismatch(json_type::String, v);
                  },
                  [](StepContext& ctx) { ctx.dump(stateJson(ctx.run())); }});
    registry.add({"pref", checkPrefs, runPrefs});
    registry.add({"quit", checkTrue, [](StepContext& ctx) { ctx.quit(); }});
    registry.add({"crash", checkTrue, [](StepContext& ctx) { ctx.crash(); }});
    addFieldSteps(registry);
    addObjectSteps(registry);
    addWidgetSteps(registry);
}

} // namespace sc
