#pragma once
// ZLoader: a boot component. When it is created (with the scene that holds it) it creates
// the ads manager, whose set-up configures every ad adapter, so the ad networks start
// loading while the first scene is still showing. An ads manager that exists already is
// only looked up. No other moment is handled.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace Z {

class ZLoader : public sc::Component {
public:
    void onCreate() override;
};

} // namespace Z
