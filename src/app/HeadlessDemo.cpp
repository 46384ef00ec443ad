#include "app/HeadlessDemo.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace sc {

int HeadlessDemo::play(Run& run) const {
    int played = 0;
    while (played < frames_ && !run.platform().quitRequested()) {
        run.frame();
        ++played;
    }
    run.log().info("Headless demo: " + std::to_string(played) + " frames, ending in scene \"" +
                   run.activeSceneName() + "\"");
    run.quit();
    return 0;
}

} // namespace sc
