#pragma once
// Plain value types for the physics layer's interface, so that callers never see
// Bullet's headers. Units: metres, seconds, kilograms; rotations are unit quaternions.
namespace sc {

struct PhysicsVec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const PhysicsVec3&, const PhysicsVec3&) = default;
};

struct PhysicsQuat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const PhysicsQuat&, const PhysicsQuat&) = default;
};

struct PhysicsPose {
    PhysicsVec3 position{};
    PhysicsQuat rotation{};
    friend bool operator==(const PhysicsPose&, const PhysicsPose&) = default;
};

} // namespace sc
