#pragma once
// The run's render settings: the renderer's quality level and the global fog. One per
// run, in the run's "static" storage, so a new run starts with the defaults:
//
//   sc::RenderSettings::current().fog = true;
//   sc::RenderSettings::current().setQualityLevel(2);
//
// Runtime state only: the renderer reads it when it draws. Header-only, so reading it
// (the driver's "state" dump) needs no link to the graphics library.
#include <algorithm>

#include "platform/core/Run.h"
#include "platform/math/Color.h"

namespace sc {

struct RenderSettings {
    // Six standard quality levels, counted from the fastest (0) to the best (5).
    static constexpr int kLowestQuality = 0;
    static constexpr int kHighestQuality = 5;

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f; // metres from the camera
    float fogEndDistance = 300.0f;

    int qualityLevel() const { return qualityLevel_; }
    // Levels outside 0..5 are clamped to the nearest one.
    void setQualityLevel(int level) { qualityLevel_ = std::clamp(level, kLowestQuality, kHighestQuality); }

    static RenderSettings& of(Run& run) { return run.statics<RenderSettings>(); }
    static RenderSettings& current() { return of(Run::current()); }

private:
    int qualityLevel_ = kHighestQuality;
};

} // namespace sc
