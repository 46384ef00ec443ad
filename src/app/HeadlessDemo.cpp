#include "app/HeadlessDemo.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace sc {

int HeadlessDemo::play(Run& run) const {
    int played = 0;
    int code = 0;
    while (played < frames_ && !run.platform().quitRequested()) {
        run.frame();
        ++played;
        // No one to go back to a menu here: a scene that cannot be built ends the demo.
        if (auto failed = run.takeFailedSceneLoad()) {
            run.log().error("Headless demo: scene \"" + failed->scene +
                            "\" could not be built; the demo stops");
            code = 1;
            break;
        }
    }
    run.log().info("Headless demo: " + std::to_string(played) + " frames, ending in scene \"" +
                   run.activeSceneName() + "\"");
    run.quit();
    return code;
}

} // namespace sc
