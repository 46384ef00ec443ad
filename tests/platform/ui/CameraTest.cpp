#include <gtest/gtest.h>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CameraOrbit.h"

using namespace sc;

namespace {

TEST(MainCamera, FirstEnabledTaggedCameraElseFirstEnabledCamera) {
    struct Cam {
        bool tagged, enabled, active;
    };
    struct Case {
        const char* name;
        std::vector<Cam> cams;
        int expect; // index, -1 = none
    } cases[] = {
        {"no camera", {}, -1},
        {"tagged wins over earlier untagged", {{false, true, true}, {true, true, true}}, 1},
        {"disabled tagged is skipped", {{true, false, true}, {false, true, true}}, 1},
        {"tagged on inactive object is skipped", {{true, true, false}, {false, true, true}}, 1},
        {"first of two tagged", {{false, true, true}, {true, true, true}, {true, true, true}}, 1},
        {"first of two untagged", {{false, true, true}, {false, true, true}}, 0},
        {"only disabled or inactive", {{false, false, true}, {true, true, false}}, -1},
    };
    for (const auto& c : cases) {
        Log log;
        log.setConsole(false);
        sc::Run run{log};
        std::vector<Camera*> made;
        for (const Cam& cam : c.cams) {
            SceneObject& o = run.world().createObject("Camera");
            if (cam.tagged) o.setTag("MainCamera");
            Camera& k = o.addComponent<Camera>();
            k.setEnabled(cam.enabled);
            o.setActive(cam.active);
            made.push_back(&k);
        }
        Camera* expect = c.expect < 0 ? nullptr : made[size_t(c.expect)];
        EXPECT_EQ(mainCamera(run.world()), expect) << c.name;
    }
}

} // namespace

namespace {

// The menu camera circles its target at its radius and height, looking at it, from
// where the scene put it; a headless run leaves it there.
TEST(CameraOrbit, CirclesTheTargetInWindowRunsOnly) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        Log log;
        log.setConsole(false);
        sc::Run run(log, RunConfig{.headless = headless});
        SceneObject& car = run.world().createObject("Car");
        car.setPosition({10, 0, 0});
        SceneObject& eye = run.world().createObject("Eye");
        eye.setPosition({10, 2, 8}); // due +z of the car
        CameraOrbit& orbit = eye.addComponent<CameraOrbit>();
        orbit.target = car.ref();
        orbit.radius = 8;
        orbit.height = 2;
        orbit.lookHeight = 0;
        orbit.degreesPerSecond = 90;
        run.frame(0.01f);
        for (int i = 0; i < 10; ++i) run.frame(0.1f); // a second: a quarter turn
        const Vec3 p = eye.position();
        if (headless) {
            EXPECT_EQ(p, (Vec3{10, 2, 8}));
            continue;
        }
        EXPECT_NEAR(Vec3::distance({p.x, 0, p.z}, car.position()), 8, 1e-3f);
        EXPECT_NEAR(p.y, 2, 1e-4f);
        EXPECT_NEAR(p.x, 18, 0.3f) << "a quarter turn from +z is +x";
        const Vec3 look = eye.forward();
        const Vec3 toCar = (car.position() - p).normalized();
        EXPECT_GT(look.x * toCar.x + look.y * toCar.y + look.z * toCar.z, 0.999f);
    }
}

} // namespace
