#pragma once
// RemoveShadowsInLowFps: counts frames in windows of 0.5 s of real time (seconds
// since application start, not scaled) and, once the next window end reaches 5 s
// after start, decides once: at 60 frames per second or more nothing changes (the
// component stays enabled and idle); below, the main light loses its shadows and
// the renderer quality drops to level 2, below 30 to level 0, and the component
// disables itself. A component that starts 4.5 s or more after application start
// decides on its first frame, with no window measured (0 frames per second).
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/graphics/Light.h"

class RemoveShadowsInLowFps : public sc::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f; // seconds of real time

    int m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0; // end of the current window, real seconds since start
    int m_CurrentFps = 0;
    sc::Ref<sc::Light> MainDirectionalLight;

    // True until the one-time decision is made; scripts read it as checkForFps.
    bool checkingForFps() const { return checkForFps; }

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(sc::Fields<RemoveShadowsInLowFps>& f);

private:
    static constexpr float decisionTime = 5.0f;
    static constexpr int smoothFps = 60;
    static constexpr int slowFps = 30;
    static constexpr int reducedQuality = 2;
    static constexpr int lowestQuality = 0;

    bool checkForFps = true;
};
