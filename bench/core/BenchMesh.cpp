/*
 * Binds the two mesh fields and registers "Bench.BenchMesh".
 */
#include "BenchMesh.h"

void BenchMesh::describe(sc::Fields<BenchMesh>& f) {
    f.field("mesh", &BenchMesh::mesh).field("size", &BenchMesh::size);
}

static const sc::Registration<BenchMesh> registration{"Bench.BenchMesh"};
