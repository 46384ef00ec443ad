/*
 * Checks which camera mainCamera picks from a world: the first usable one tagged MainCamera, else
 * the first usable one, else null. A camera is usable when its component is enabled and its object
 * active. The table test builds a new world for each row, and the second test holds two runs at
 * once.
 */
#include <gtest/gtest.h>

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/ui/Camera.h"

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
        // Each row gets its own log and run, so no camera carries over; the log is declared first
        // and so outlives the run built on it.
        Log log;
        log.setConsole(false);
        sc::Run run{log};
        // Keeps unusable cameras too, so that a row's expected index counts in the same order as
        // its cams list.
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

// Each run answers for its own world, whichever run is current.
TEST(MainCamera, EachWorldAnswersWhileAnotherRunIsCurrent) {
    Log log;
    log.setConsole(false);
    sc::Run first{log};
    Camera& mine = first.world().createObject("Camera").addComponent<Camera>();
    sc::Run second{log}; // current from here on
    Camera& theirs = second.world().createObject("Camera").addComponent<Camera>();
    // Asked after the second run took over: an answer drawn from the current run would be theirs.
    EXPECT_EQ(mainCamera(first.world()), &mine);
    EXPECT_EQ(mainCamera(second.world()), &theirs);
}

} // namespace
