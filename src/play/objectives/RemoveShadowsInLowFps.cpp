/*
 * Estimates the frame rate over consecutive windows and uses the latest figure for a single choice
 * of render quality. onFirstFrame sets the end of the first window; onFrame counts, closes a
 * window when its end has passed, then tests whether the decision is due. checkForFps gates both
 * steps, so clearing it ends measuring and deciding together.
 */
#include "play/objectives/RemoveShadowsInLowFps.h"

#include "platform/core/Run.h"
#include "platform/graphics/RenderSettings.h"

template <> void sc::registerType<RemoveShadowsInLowFps>() {
    sc::addType<RemoveShadowsInLowFps>("RemoveShadowsInLowFps");
}

void RemoveShadowsInLowFps::describe(sc::Fields<RemoveShadowsInLowFps>& f) {
    f.field("m_FpsAccumulator", &RemoveShadowsInLowFps::m_FpsAccumulator)
        .field("m_FpsNextPeriod", &RemoveShadowsInLowFps::m_FpsNextPeriod)
        .field("m_CurrentFps", &RemoveShadowsInLowFps::m_CurrentFps)
        .field("MainDirectionalLight", &RemoveShadowsInLowFps::MainDirectionalLight)
        .readOnly("checkForFps", &RemoveShadowsInLowFps::checkingForFps);
}

void RemoveShadowsInLowFps::onFirstFrame() {
    m_FpsNextPeriod = static_cast<float>(run().time().realtimeSinceStartup) + fpsMeasurePeriod;
}

void RemoveShadowsInLowFps::onFrame() {
    ++m_FpsAccumulator;
    const float t = static_cast<float>(run().time().realtimeSinceStartup);
    if (t > m_FpsNextPeriod && checkForFps) {
        // 20 frames in a 0.5 s window give 40 frames per second.
        m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // Moves on from the previous end, not from t, so late frames do not shift the later
        // windows.
        m_FpsNextPeriod += fpsMeasurePeriod;
    }
    // This tests the next window's end, not the time: with ends at 4.7 and 5.2, the decision falls
    // just after 4.7.
    if (m_FpsNextPeriod >= decisionTime && checkForFps) {
        checkForFps = false;
        if (m_CurrentFps >= smoothFps) return;
        MainDirectionalLight->shadows = sc::LightShadows::None;
        sc::RenderSettings& settings = sc::RenderSettings::of(run());
        settings.setQualityLevel(reducedQuality);
        // At 25 frames per second both calls run, and the lowest level replaces the reduced one.
        if (m_CurrentFps < slowFps) settings.setQualityLevel(lowestQuality);
        setEnabled(false);
    }
}
