#pragma once
// An object's own fields as scripts name them (query, and set without a
// component): activeSelf, activeInHierarchy (read only), name, tag, position
// (world), localPosition, rotation (world Euler degrees), scale (local).
// Values use the scene forms: vectors as [x, y, z].
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace sc {

class SceneObject;

struct ObjectField {
    const char* name;
    std::function<std::string(const SceneObject&)> get; // JSON text
    // "" on success, else what was wrong with the value; empty for read-only fields.
    std::function<std::string(SceneObject&, const Value&)> set;
    bool movesObject = false; // a pose field: writes raise scriptedMoves
};

const ObjectField* findObjectField(std::string_view name);
// Every name, comma-separated (for error messages).
std::string objectFieldNames();

} // namespace sc
