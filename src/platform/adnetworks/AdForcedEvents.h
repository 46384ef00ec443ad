#pragma once
// The events a script may force on each simulated client (AdNetworks::forceEvent, the driver
// step "ad"), by network and format: the client's own event names, then the short forms it
// takes besides. Formats a client does not have are absent. The table lets a script be
// checked before its run; the clients themselves decide at run time (AdStateTest keeps the
// two in step).
#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct AdForcedEvents {
    std::string network;
    std::string format;
    std::vector<std::string> events;     // the client's own names
    std::vector<std::string> shortForms; // accepted too (see the client's forceEvent)
};

const std::vector<AdForcedEvents>& adForcedEvents();

// "" when `event` is one the table lists for `network` and `format`, else what is wrong.
std::string checkForcedEvent(std::string_view network, std::string_view format, std::string_view event);

} // namespace sc
