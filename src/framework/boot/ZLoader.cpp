/*
 * Asks for the ads manager singleton when its component is created.
 */
#include "framework/boot/ZLoader.h"

#include "ads/AdsManager.h"

namespace Z {

void ZLoader::onCreate() { Singleton<AdsManager>::Create(); }

} // namespace Z

template <> void sc::registerType<Z::ZLoader>() { sc::addType<Z::ZLoader>("Z.ZLoader"); }
