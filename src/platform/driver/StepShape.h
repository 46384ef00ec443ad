#pragma once
// Shape checks for step arguments, shared by the runtime's steps and those other
// libraries add (see StepHandler::check). Each returns "" when the value fits,
// else a readable description of what is wrong.
#include <initializer_list>
#include <string>

#include "platform/core/Value.h"

namespace sc {

// JSON types a key may hold, as a bit set.
namespace json_type {
constexpr unsigned Null = 1, Bool = 2, Number = 4, Integer = 8, String = 16, Array = 32, Object = 64;
constexpr unsigned Any = Null | Bool | Number | Integer | String | Array | Object;
} // namespace json_type

struct KeyRule {
    const char* name;
    unsigned types;
    bool required = true;
};

// "an integer", "a string or a number", ...
std::string describeJsonTypes(unsigned types);
// Whether v is one of `types` (Integer: a JSON integer; Number: any number).
bool hasJsonType(const Value& v, unsigned types);
// "expected a string, got number 3"
std::string typeMismatch(unsigned expected, const Value& v);

// An object holding the required keys, optional ones, nothing else, each of its type.
std::string checkStepObject(const Value& arg, std::initializer_list<KeyRule> rules);
// [x, y, z] of numbers.
std::string checkVec3(const Value& v);
// A non-negative JSON integer.
std::string checkCount(const Value& v);
// A non-empty string.
std::string checkNonEmptyString(const Value& v);

} // namespace sc
