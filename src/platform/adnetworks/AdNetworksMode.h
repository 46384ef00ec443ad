#pragma once

namespace sc {

// How the AdMob worker thread follows time.
//  Deterministic: headless runs. Each AdNetworks::tick(t) makes the worker deliver exactly the
//                 events due by real time t and waits for it, so every run logs the same lines
//                 in the same order.
//  Free:          a window. The worker delivers on the wall clock as events fall due; tick()
//                 does not wait for it.
enum class AdNetworksMode { Deterministic, Free };

} // namespace sc
