/*
 * Converts preference values between JSON and the int, float or string variant, and writes them to
 * a store. The type chosen on reading decides which store setter is used, so the text form must
 * keep an int and a float apart.
 */
#include "platform/driver/ScriptPrefs.h"

#include <limits>

#include "platform/driver/StepShape.h"
#include "platform/prefs/PreferenceStore.h"

namespace sc {

// On an error, out keeps its earlier value.
std::string preferenceFromJson(const Value& v, PreferenceValue& out) {
    if (v.isNumber() && v.isInteger()) {
        int64_t i = v.integer();
        // A huge unsigned integer reads back negative: its text has no sign.
        bool wrapped = i < 0 && !v.toJson().starts_with("-");
        // For example, 18446744073709551615 would read back as -1, inside the int range, so the
        // range test alone would accept it.
        if (wrapped || i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return "integer out of range for an int preference: " + v.toJson();
        out = int(i);
    } else if (v.isNumber()) {
        out = float(v.number());
    } else if (v.isString()) {
        out = std::string(v.string());
    } else {
        return typeMismatch(json_type::Number | json_type::String, v);
    }
    return {};
}

std::string preferenceToJson(const PreferenceValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        std::string s = jsonNumber(double(*f));
        // A float 2 printed as "2" becomes "2.0", while "2.5" and "1e+20" stay unchanged. The n
        // keeps the suffix off words such as "nan".
        if (s.find_first_of(".en") == std::string::npos) s += ".0";
        return s;
    }
    return jsonQuote(std::get<std::string>(v));
}

void setPreference(PreferenceStore& store, const std::string& key, const PreferenceValue& v) {
    if (const int* i = std::get_if<int>(&v))
        store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&v))
        store.setFloat(key, *f);
    else
        store.setString(key, std::get<std::string>(v));
}

} // namespace sc
