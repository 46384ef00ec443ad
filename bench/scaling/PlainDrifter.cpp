/*
 * Makes n heap objects, each a Mover that adds velocity times dt to its position and is reached
 * only through the base's virtual calls.
 */
#include "PlainDrifter.h"

namespace {
struct Mover final : PlainDrifter {
    float px = 0, py = 0, pz = 0;
    float vx = 1.0f, vy = 0.0f, vz = 0.5f;
    void update(float dt) override {
        px += vx * dt;
        py += vy * dt;
        pz += vz * dt;
    }
    float x() const override { return px; }
};
} // namespace

std::vector<std::unique_ptr<PlainDrifter>> PlainDrifter::make(int n) {
    std::vector<std::unique_ptr<PlainDrifter>> v;
    v.reserve(size_t(n));
    for (int i = 0; i < n; ++i) v.push_back(std::make_unique<Mover>());
    return v;
}
