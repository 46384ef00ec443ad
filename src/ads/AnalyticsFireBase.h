#pragma once
// AnalyticsFireBase: counts the game time played in the whole run and in the current
// scene, and logs "Scene1 <old> , Scene2 <new>" at each change of the active scene.
//
// Covers: both figures in scaled seconds (they stand still while the time scale is 0),
// the scene time restarting at every active-scene change.
// Does not cover: sending anything anywhere. No analytics service is called and nothing
// else reads the figures.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace Z {

class AnalyticsFireBase : public sc::Component {
public:
    float GameSessionTime() const { return m_GameSessionTime; }
    float SceneSessionTime() const { return m_SceneSessionTime; }

    void onActivate() override;   // subscribes to the run's active-scene-changed event
    void onDeactivate() override; // and takes it back
    void onFrame() override;

private:
    void ActiveSceneIsChanged(std::string oldScene, std::string newScene);

    float m_GameSessionTime = 0;  // scaled seconds since the component was created
    float m_SceneSessionTime = 0; // scaled seconds since the last active-scene change
};

} // namespace Z
