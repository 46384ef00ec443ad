#pragma once
// The runtime services every game run has, added before the first frame so the
// first scene already meets them: pointer input, the ad networks, navigation,
// physics, animation and audio, in that order (their frame hooks run in it).
#include <string>

namespace sc {

class Run;

void addRunServices(Run& run, const std::string& adsFile);

} // namespace sc
