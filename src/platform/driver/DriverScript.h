#pragma once
// A driver script, read and checked before the run starts:
//
//   {"prefs": {KEY: VALUE...}, "steps": [STEP...]}
//
// "prefs" (optional) are set before the first frame: JSON integers as int, other
// numbers as float, strings as string. "steps" (required) is a list of objects
// with exactly one key each, the step's name; its value is the step's argument,
// checked by the step's handler (see StepRegistry.h).
//
// Reading fails with a ScriptError whose message names the file and the place:
// the line and column of bad JSON, "step N" (the 0-based index the dump uses) for
// a bad step, "prefs.KEY" for a bad preference.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/prefs/PreferenceValue.h"

namespace sc {

struct StepHandler;

class DriverScript {
public:
    struct Step {
        std::string key;
        Value arg; // valid while the script lives
        const StepHandler* handler;
    };

    // Scripts larger than this are refused before parsing (a million steps take
    // about 15 MB).
    static constexpr size_t kMaxBytes = size_t(64) << 20;

    // `name` is the file name used in messages. Both throw ScriptError for a bad
    // script, one too large, or one that does not fit in memory to be parsed.
    static DriverScript fromText(std::string_view text, std::string name);
    static DriverScript fromFile(const std::string& path);

    DriverScript(DriverScript&&) noexcept = default;
    DriverScript& operator=(DriverScript&&) noexcept = default;

    const std::string& name() const { return name_; }
    const std::vector<std::pair<std::string, PreferenceValue>>& prefs() const { return prefs_; }
    const std::vector<Step>& steps() const { return steps_; }

    // "<file>: step <i> (\"<key>\"): <what>", the form every step error takes.
    std::string stepPlace(size_t index) const;

private:
    DriverScript() = default;
    void readPrefs(const Value& prefs);
    void readSteps(const Value& steps);
    [[noreturn]] void fail(const std::string& what) const;

    std::string name_;
    JsonDocument doc_;
    std::vector<std::pair<std::string, PreferenceValue>> prefs_;
    std::vector<Step> steps_;
};

} // namespace sc
