/*
 * Measures how fast the two bodies met at the start of each contact, passes hard hits to the
 * linked Health, then logs the contact.
 */
#include "play/objectives/BodyCollision.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/log/NumberFormat.h"
#include "play/objectives/Health.h"

template <> void sc::registerType<BodyCollision>() { sc::addType<BodyCollision>("BodyCollision"); }

void BodyCollision::describe(sc::Fields<BodyCollision>& f) { f.field("_health", &BodyCollision::_health); }

void BodyCollision::onCollisionEnter(const sc::Contact& c) {
    const float s = c.relativeVelocity.length();
    // Exactly 10 costs nothing; 10.5 costs one decrease.
    if (s > hardImpactSpeed) _health->DecreaseHealth();
    run().log().info("HitCollision: Relitive velocity" + sc::formatGeneral(s) + "Collider Name " +
                     c.otherName + " Our Collider:");
}
