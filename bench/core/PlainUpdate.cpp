/*
 * Makes the baseline objects. Accumulator is local to this translation unit, so callers reach its
 * update only through the base's virtual call.
 */
#include "PlainUpdate.h"

namespace {
struct Accumulator final : PlainUpdate {
    float acc = 0.0f;
    void update(float dt) override { acc += dt; }
    float value() const override { return acc; }
};
} // namespace

std::vector<std::unique_ptr<PlainUpdate>> PlainUpdate::make(int n) {
    std::vector<std::unique_ptr<PlainUpdate>> v;
    v.reserve(size_t(n));
    for (int i = 0; i < n; ++i) v.push_back(std::make_unique<Accumulator>());
    return v;
}
