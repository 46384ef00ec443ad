/*
 * Binds the collider's three data members to field names and registers the type as
 * "Bench.BenchBoxCollider".
 */
#include "BenchBoxCollider.h"

void BenchBoxCollider::describe(sc::Fields<BenchBoxCollider>& f) {
    f.field("isTrigger", &BenchBoxCollider::isTrigger)
        .field("size", &BenchBoxCollider::size)
        .field("center", &BenchBoxCollider::center);
}

static const sc::Registration<BenchBoxCollider> registration{"Bench.BenchBoxCollider"};
