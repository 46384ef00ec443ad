/*
 * Checks the shape of step arguments and words the complaints. Every check returns an empty string
 * for success or a message that the caller can prefix with the key it concerns. Expected types are
 * bit masks, so one rule may allow several, and the same mask drives both the test and the
 * wording.
 */
#include "platform/driver/StepShape.h"

#include <array>
#include <cmath>

namespace sc {

namespace {

struct TypeName {
    unsigned bit;
    const char* text;
};
// Table order is the order in which a message lists several types.
constexpr std::array<TypeName, 7> typeNames{{{json_type::Null, "null"},
                                             {json_type::Bool, "a bool"},
                                             {json_type::Integer, "an integer"},
                                             {json_type::Number, "a number"},
                                             {json_type::String, "a string"},
                                             {json_type::Array, "an array"},
                                             {json_type::Object, "an object"}}};

// Keeps messages short: 60 characters stay whole, while 61 are cut to 57 plus the dots, which
// makes 60 again.
std::string shortJson(const Value& v) {
    std::string text = v.toJson();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

} // namespace

// Number | String reads "a number or a string"; an empty mask reads "nothing".
std::string describeJsonTypes(unsigned types) {
    // An integer is a number: "a number" alone says enough.
    if (types & json_type::Number) types &= ~json_type::Integer;
    std::string out;
    for (const auto& t : typeNames) {
        if (!(types & t.bit)) continue;
        if (!out.empty()) out += " or ";
        out += t.text;
    }
    return out.empty() ? "nothing" : out;
}

bool hasJsonType(const Value& v, unsigned types) {
    switch (v.kind()) {
    case Value::Kind::Null: return types & json_type::Null;
    case Value::Kind::Bool: return types & json_type::Bool;
    case Value::Kind::Number:
        // Integer is a narrower demand than Number: 2.5 passes a rule with Number but not one with
        // Integer alone.
        return (types & json_type::Number) || ((types & json_type::Integer) && v.isInteger());
    case Value::Kind::String: return types & json_type::String;
    case Value::Kind::Array: return types & json_type::Array;
    case Value::Kind::Object: return types & json_type::Object;
    }
    return false;
}

std::string typeMismatch(unsigned expected, const Value& v) {
    return "expected " + describeJsonTypes(expected) + ", got " + Value::kindName(v.kind()) + " " +
           shortJson(v);
}

// Once this returns empty, every required key is present and every key given has an allowed type.
// The handlers' checks depend on that when they dereference arg.get() for a required key without
// testing it.
std::string checkStepObject(const Value& arg, std::initializer_list<KeyRule> rules) {
    if (!arg.isObject()) return typeMismatch(json_type::Object, arg);
    std::string error;
    arg.forEach([&](std::string_view key, const Value& value) {
        // The callback has no way to stop forEach, so this skips the remaining keys and keeps the
        // first error.
        if (!error.empty()) return;
        for (const auto& r : rules)
            if (key == r.name) {
                if (!hasJsonType(value, r.types))
                    error = "\"" + std::string(key) + "\": " + typeMismatch(r.types, value);
                // Leaves only the callback: the key is known, so the unknown-key message below
                // must not be reached.
                return;
            }
        std::string known;
        for (const auto& r : rules) known += (known.empty() ? "" : ", ") + std::string(r.name);
        error = "unknown key \"" + std::string(key) + "\" (expected " + known + ")";
    });
    if (!error.empty()) return error;
    // Runs after the unknown-key pass, so a misspelt "targt" is reported as unknown, with the
    // expected names, and not as a missing "target".
    for (const auto& r : rules)
        if (r.required && !arg.get(r.name)) return "missing key \"" + std::string(r.name) + "\"";
    return {};
}

// The length is tested before the elements are read, so [1, 2] is refused without touching a third
// one.
std::string checkVec3(const Value& v) {
    if (!v.isArray() || v.size() != 3) return "expected [x, y, z], got " + shortJson(v);
    for (size_t i = 0; i < 3; ++i)
        if (!v.at(i).isNumber()) return "expected [x, y, z] of numbers, got " + shortJson(v);
    return {};
}

// Zero is allowed. An integer too large for the signed type reads back negative and is refused by
// the same test.
std::string checkCount(const Value& v) {
    if (!v.isNumber() || !v.isInteger() || v.integer() < 0)
        return "expected a non-negative integer, got " + std::string(Value::kindName(v.kind())) + " " +
               shortJson(v);
    return {};
}

// Needed beside a String rule, which an empty string would satisfy.
std::string checkNonEmptyString(const Value& v) {
    if (!v.isString()) return typeMismatch(json_type::String, v);
    if (v.string().empty()) return "expected a non-empty string";
    return {};
}

} // namespace sc
