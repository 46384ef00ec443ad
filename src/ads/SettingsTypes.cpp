/*
 * Registers the settings asset type through a specialization defined beside the class in
 * ZSettings.cpp.
 */
#include "ads/SettingsTypes.h"

#include "ads/ZSettings.h"
#include "platform/core/Fields.h"

namespace sc {
template <> void registerType<Z::ZSettings>();
} // namespace sc

namespace Z::settings {

void registerTypes() { sc::registerType<Z::ZSettings>(); }

} // namespace Z::settings
