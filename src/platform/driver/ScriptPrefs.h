#pragma once
// Preference values in scripts and dumps. In a script a JSON integer is an int
// preference, any other number a float, a string a string. In a dump a float
// always carries a fraction or an exponent ("2.0"), so that it reads back as a
// float and a dump's prefs can be pasted into a script.
#include <string>

#include "platform/core/Value.h"
#include "platform/prefs/PreferenceValue.h"

namespace sc {

class PreferenceStore;

// "" on success, else what is wrong with the value.
std::string preferenceFromJson(const Value& v, PreferenceValue& out);
std::string preferenceToJson(const PreferenceValue& v);
void setPreference(PreferenceStore& store, const std::string& key, const PreferenceValue& v);

} // namespace sc
