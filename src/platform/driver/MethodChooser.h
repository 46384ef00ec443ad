#pragma once
// Picks the form of a registered operation that a script's arguments fit: by the
// number of arguments first, then by the kind of each value (number, string,
// bool, ref; null stands for an unset ref). The first fitting form in
// registration order wins.
#include <span>
#include <string>
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace sc {

// The form, or null with `error` saying why none fits.
const MethodEntry* chooseMethod(const TypeInfo& type, std::string_view name, std::span<const Value> args,
                                std::string& error);

} // namespace sc
