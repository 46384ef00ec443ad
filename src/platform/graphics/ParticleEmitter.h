#pragma once
// Puffs and sparks: small round particles that leave their object, drift, fall and
// fade. Only drawn frames move them: the renderer calls advance() once per frame it
// draws (SceneRenderer, frame step 7), so a headless run spends nothing here. The
// scatter comes from the particle's own number, never from the run's random numbers.
//
// Emission: `rate` particles a second while the component is enabled on an active
// object; with `minSpeed` >= 0 only while the object moves faster than that (m/s),
// more the faster it goes (up to three times `rate`), as spray off a moving blade.
// burst(n) adds n at the next drawn frame, whatever the rate (sparks of a hit).
// Each particle starts at the object's position with `velocity` (in the object's own
// axes) plus up to `spread` m/s in every direction, falls with `gravity`, grows from
// `size` to `size` * `endSize` metres across and fades out over `lifetime` seconds of
// scaled game time. `glow` draws it too bright for light or shade to dim.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace sc {

class ParticleEmitter : public Component {
public:
    Color color{0.6f, 0.6f, 0.6f, 0.5f};
    float size = 0.2f;     // metres across at birth
    float endSize = 3.0f;  // times `size` at the end of its life
    float lifetime = 1.0f; // seconds
    float rate = 10.0f;    // per second
    Vec3 velocity{0, 1, 0};
    float spread = 0.3f;  // m/s
    float gravity = 0.0f; // m/s^2, downwards
    float minSpeed = -1.0f;
    int maxParticles = 32;
    bool glow = false;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };

    void burst(int count);
    // Moves the particles on to the run's current time, drops the old, emits the new.
    void advance();
    const std::vector<Particle>& particles() const { return particles_; }

    void onActivate() override;

    static void describe(Fields<ParticleEmitter>& f);

private:
    void emit(Vec3 at);
    std::vector<Particle> particles_;
    double last_ = -1; // scaled time of the last advance; < 0 before the first
    Vec3 lastPosition_{};
    float owed_ = 0; // particles due but not yet whole
    int pending_ = 0;
    std::uint32_t serial_ = 0;
};

} // namespace sc
