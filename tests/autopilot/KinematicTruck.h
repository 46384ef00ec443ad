#pragma once
// A kinematic truck for the autopilot's tests: a bicycle about its rear axle (the
// wheel turns the heading by speed / wheelbase * tan(angle), the angle slewing at
// most four locks a second), the pedals giving +-3 m/s^2 up to the top speeds and
// the brake -8 m/s^2. pose() is the centre, `rearAxle` metres ahead of the axle, as
// DrivenVehicle reports it. A wall across z = `wall` stops it dead (front bumper).
#include <algorithm>
#include <cmath>

#include "app/autopilot/SteeringController.h"
#include "platform/physics/VehicleDrive.h"

namespace sc::test {

struct KinematicTruck {
    float x = 0, z = 0;
    float heading = 0; // radians from +z toward +x
    float speed = 0;   // m/s along the heading
    float angle = 0;   // wheel angle, radians
    float wheelbase = 3.9f, maxSteerDeg = 35, rearAxle = 1.9f, halfLength = 3;
    float topSpeed = 60 / 3.6f, reverseTop = 20 / 3.6f;
    float wall = 1e9f;

    Vec3 forward() const { return {std::sin(heading), 0, std::cos(heading)}; }
    VehiclePose pose() const {
        const Vec3 f = forward();
        return {
            .position = {x + f.x * rearAxle, 0, z + f.z * rearAxle}, .forward = f, .speedKmh = speed * 3.6f};
    }
    void step(const DriveInputs& in, float dt) {
        float a = 3 * in.throttle;
        if (in.throttle * speed < 0 && std::fabs(speed) > 0.5f)
            a = speed > 0 ? -8 : 8; // against the motion: brakes
        if (in.brake > 0) a = speed > 0 ? -8 * in.brake : (speed < 0 ? 8 * in.brake : 0);
        speed = std::clamp(speed + a * dt, -reverseTop, topSpeed);
        if ((in.brake > 0 || in.throttle == 0) && std::fabs(speed) < 8 * dt) speed = 0;
        const float target = std::clamp(in.steer, -1.0f, 1.0f) * maxSteerDeg / 57.29578f;
        const float slew = 4 * maxSteerDeg / 57.29578f * dt;
        angle += std::clamp(target - angle, -slew, slew);
        heading += speed / wheelbase * std::tan(angle) * dt;
        x += std::sin(heading) * speed * dt;
        z += std::cos(heading) * speed * dt;
        const float front = z + std::cos(heading) * (rearAxle + halfLength);
        if (front > wall && std::cos(heading) > 0) {
            z -= front - wall;
            speed = 0;
        }
    }
};

} // namespace sc::test
