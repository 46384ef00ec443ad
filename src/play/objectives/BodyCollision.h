#pragma once
// BodyCollision: sits on the vehicle body and turns hard impacts (relative speed
// above 10 m/s) into health decreases. Every collision start logs one line, soft
// ones included; there is no cooldown.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class Health;

class BodyCollision : public sc::Component {
public:
    static constexpr float hardImpactSpeed = 10; // strictly above counts

    sc::Ref<Health> _health;

    // The health chain (manager, bar) runs inside this call, before the log line.
    void onCollisionEnter(const sc::Contact& c) override;

    static void describe(sc::Fields<BodyCollision>& f);
};
