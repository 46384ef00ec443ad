#pragma once
// The scaling bench's baseline: heap objects holding a position and a velocity
// behind a base with a virtual update(dt) that moves them, the body in another
// translation unit so the call stays indirect.
#include <memory>
#include <vector>

class PlainDrifter {
public:
    virtual ~PlainDrifter() = default;
    virtual void update(float dt) = 0;
    virtual float x() const = 0;

    static std::vector<std::unique_ptr<PlainDrifter>> make(int n);
};
