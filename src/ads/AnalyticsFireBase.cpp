/*
 * Adds each frame's time to a run-wide and a per-scene counter, and zeroes the latter from a
 * scene-change handler.
 */
#include "ads/AnalyticsFireBase.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace Z {

void AnalyticsFireBase::onActivate() {
    run().activeSceneChanged().subscribe(this, &AnalyticsFireBase::ActiveSceneIsChanged);
}

void AnalyticsFireBase::onDeactivate() {
    run().activeSceneChanged().unsubscribe(this, &AnalyticsFireBase::ActiveSceneIsChanged);
}

void AnalyticsFireBase::onFrame() {
    const float dt = run().time().deltaTime; // scaled
    m_GameSessionTime += dt;
    m_SceneSessionTime += dt;
}

void AnalyticsFireBase::ActiveSceneIsChanged(std::string oldScene, std::string newScene) {
    run().log().info("Scene1 " + oldScene + " , Scene2 " + newScene);
    // Only the scene counter restarts: 40 s in one scene and then 5 s in the next gives 45 and 5.
    m_SceneSessionTime = 0;
}

} // namespace Z

template <> void sc::registerType<Z::AnalyticsFireBase>() {
    sc::addType<Z::AnalyticsFireBase>("Z.AnalyticsFireBase");
}
