/*
 * Matches a script's arguments against the forms registered under one operation name and returns
 * the first that fits. While scanning, it notes how far the best candidate got, so that a failure
 * is explained by name, by argument count or by argument kinds.
 */
#include "platform/driver/MethodChooser.h"

#include "platform/core/Fields.h"

namespace sc {

namespace {

// The argument's kind as a one-bit mask. Null takes the Ref bit, so it fits wherever a parameter
// accepts a ref.
unsigned kindOf(const Value& v) { return v.isNull() ? 1u << unsigned(ArgKind::Ref) : detail::argKindOf(v); }

const char* kindText(const Value& v) {
    unsigned k = kindOf(v);
    if (k == 1u << unsigned(ArgKind::Number)) return "number";
    if (k == 1u << unsigned(ArgKind::String)) return "string";
    if (k == 1u << unsigned(ArgKind::Bool)) return "bool";
    if (k == 1u << unsigned(ArgKind::Ref)) return "ref";
    return Value::kindName(v.kind());
}

} // namespace

const MethodEntry* chooseMethod(const TypeInfo& type, std::string_view name, std::span<const Value> args,
                                std::string& error) {
    // These flags pick the message below: forms of one and two arguments called with three give
    // "takes 1 or 2 argument(s), got 3".
    bool named = false, counted = false;
    std::string counts;
    for (const auto& m : type.methods) {
        if (m.name != name) continue;
        named = true;
        counts += (counts.empty() ? "" : " or ") + std::to_string(m.kinds.size());
        if (m.kinds.size() != args.size()) continue;
        counted = true;
        bool fits = true;
        // Each parameter holds a mask of accepted kinds, so one shared bit is enough; the first
        // misfit ends the loop.
        for (size_t i = 0; i < args.size() && fits; ++i) fits = (m.kinds[i] & kindOf(args[i])) != 0;
        if (fits) return &m;
    }
    std::string qualified = type.name + "." + std::string(name);
    if (!named) {
        error = type.name + " has no operation \"" + std::string(name) + "\"";
    } else if (!counted) {
        error = qualified + " takes " + counts + " argument(s), got " + std::to_string(args.size());
    } else {
        std::string kinds;
        for (const auto& a : args) kinds += (kinds.empty() ? "" : ", ") + std::string(kindText(a));
        error = "no form of " + qualified + " takes (" + kinds + ")";
    }
    return nullptr;
}

} // namespace sc
