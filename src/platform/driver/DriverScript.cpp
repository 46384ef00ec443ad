/*
 * Turns script text into a list of steps bound to their handlers, or throws a ScriptError at the
 * first fault found. Text from a file takes the same path as text handed in: parse, refuse unknown
 * top-level keys, then read the preferences and the steps. Handlers are looked up and arguments
 * checked here, so the driver can run each step directly. The arguments refer to the parsed
 * document, which the script owns and must keep as long as its steps are used.
 */
#include "platform/driver/DriverScript.h"

#include <new>
#include <nlohmann/json.hpp>

#include "platform/core/FileReader.h"
#include "platform/driver/ScriptError.h"
#include "platform/driver/ScriptPrefs.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"

namespace sc {

namespace {

// The fast parser names no place for most errors; a second parse of the (small)
// script finds the line and column.
std::string placeOfJsonError(std::string_view text, const std::string& fallback) {
    try {
        // Values are dropped as they are read: only the place of the error is wanted,
        // not a second copy of the document.
        auto parsed =
            nlohmann::json::parse(text.begin(), text.end(),
                                  [](int, nlohmann::json::parse_event_t, nlohmann::json&) { return false; });
        (void)parsed;
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, column = 1;
        size_t end = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The library's message opens with its own id and place; cutting through the first ": "
        // avoids giving the place twice.
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    } catch (const nlohmann::json::exception&) {
        // Text the fast parser refused may stop this one elsewhere (a number out of
        // range): it names no place then.
    } catch (const std::bad_alloc&) {
    }
    // Also reached when the second parse accepts the text; the caller passes the fast parser's own
    // message as the fallback.
    return fallback;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

} // namespace

DriverScript DriverScript::fromFile(const std::string& path) {
    // A pipe is fine (`--script <(...)`); a directory or a device is not.
    FileReader::Result r = FileReader::read(path, {.maxBytes = kMaxBytes, .regularOnly = false});
    if (!r.bytes) throw ScriptError(path + ": " + r.error);
    return fromText(*r.bytes, path);
}

DriverScript DriverScript::fromText(std::string_view text, std::string name) {
    DriverScript s;
    // Set before any check, because fail() puts the name at the head of its message.
    s.name_ = std::move(name);
    // Covers text that did not come through fromFile, which caps its read at the same size.
    // Exactly 64 MiB is still accepted.
    if (text.size() > kMaxBytes)
        s.fail("the script is larger than the limit of " + FileReader::sizeText(kMaxBytes));
    bool parsed = false;
    try {
        // The document must not depend on the caller's buffer afterwards: the bytes fromFile read
        // are gone once it returns.
        parsed = s.doc_.parse(text);
    } catch (const std::bad_alloc&) {
        s.fail("not enough memory to parse the script (" + std::to_string(text.size()) + " bytes)");
    }
    if (!parsed) s.fail("bad JSON at " + placeOfJsonError(text, s.doc_.error()));
    Value root = s.doc_.root();
    if (!root.isObject())
        s.fail("a script is an object {\"prefs\": {...}, \"steps\": [...]}, got " +
               std::string(Value::kindName(root.kind())));
    // Runs before the lookups below, so a misspelled "step" is reported as an unknown key and not
    // as a missing "steps".
    root.forEach([&](std::string_view key, const Value&) {
        if (key != "prefs" && key != "steps")
            s.fail("unknown key \"" + std::string(key) + "\" (a script has \"prefs\" and \"steps\")");
    });
    if (auto prefs = root.get("prefs")) s.readPrefs(*prefs);
    auto steps = root.get("steps");
    // Only absence is an error; an empty array gives a script that runs no steps.
    if (!steps) s.fail("missing key \"steps\"");
    s.readSteps(*steps);
    return s;
}

void DriverScript::readPrefs(const Value& prefs) {
    if (!prefs.isObject()) fail("\"prefs\": " + typeMismatch(json_type::Object, prefs));
    prefs.forEach([&](std::string_view key, const Value& v) {
        PreferenceValue value;
        if (std::string e = preferenceFromJson(v, value); !e.empty())
            fail("prefs." + std::string(key) + ": " + e);
        prefs_.emplace_back(std::string(key), std::move(value));
    });
}

void DriverScript::readSteps(const Value& steps) {
    if (!steps.isArray()) fail("\"steps\": " + typeMismatch(json_type::Array, steps));
    // Steps keep plain pointers to the registry's handlers, so those must stay in place for as
    // long as the script is used.
    const StepRegistry& registry = StepRegistry::instance();
    for (size_t i = 0; i < steps.size(); ++i) {
        Value step = steps.at(i);
        std::string place = "step " + std::to_string(i);
        // Two keys would leave the order of the two actions open. {"load": "a", "frames": 2} is
        // reported as 2 key(s) (load, frames), a non-object by its kind.
        if (!step.isObject() || step.size() != 1) {
            std::vector<std::string> keys;
            if (step.isObject())
                step.forEach([&](std::string_view k, const Value&) { keys.push_back(std::string(k)); });
            fail(place + ": a step is an object with exactly one key, got " +
                 (step.isObject() ? std::to_string(keys.size()) + " key(s)" +
                                        (keys.empty() ? "" : " (" + joined(keys) + ")")
                                  : std::string(Value::kindName(step.kind()))));
        }
        std::string key;
        std::optional<Value> arg;
        // Runs exactly once, as the size was checked above, so arg is set when it is dereferenced
        // below.
        step.forEach([&](std::string_view k, const Value& v) {
            key = std::string(k);
            arg = v;
        });
        const StepHandler* handler = registry.find(key);
        if (!handler) fail(place + ": unknown step \"" + key + "\" (known: " + joined(registry.keys()) + ")");
        // A handler without a check accepts whatever argument it is given.
        if (handler->check)
            if (std::string e = handler->check(*arg); !e.empty()) fail(place + " (\"" + key + "\"): " + e);
        steps_.push_back({key, *arg, handler});
    }
}

// An index past the last step yields "?" as the key instead of reading outside the list.
std::string DriverScript::stepPlace(size_t index) const {
    std::string key = index < steps_.size() ? steps_[index].key : "?";
    return name_ + ": step " + std::to_string(index) + " (\"" + key + "\")";
}

void DriverScript::fail(const std::string& what) const { throw ScriptError(name_ + ": " + what); }

} // namespace sc
