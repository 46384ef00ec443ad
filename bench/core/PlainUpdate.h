#pragma once
// The dispatch baseline, as the peer benchmark writes it: heap objects behind a
// base with a virtual update(dt) doing acc += dt, the body in another
// translation unit so the call stays indirect.
#include <memory>
#include <vector>

class PlainUpdate {
public:
    virtual ~PlainUpdate() = default;
    virtual void update(float dt) = 0;
    virtual float value() const = 0;

    static std::vector<std::unique_ptr<PlainUpdate>> make(int n);
};
