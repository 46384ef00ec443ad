#include "framework/boot/ZLoader.h"

#include "ads/AdsManager.h"

namespace Z {

static const sc::Registration<ZLoader> registration{"Z.ZLoader"};

void ZLoader::onCreate() { Singleton<AdsManager>::Create(); }

} // namespace Z
