#pragma once
// The orthographic boxes along the light that the two shadow maps are drawn over.
#include <cstdint>

#include "platform/math/Mat4.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderFrame.h"

namespace sc::gfx {

class LightBoxes {
public:
    // The static map's box spans at most this many metres across; a larger scene gets a
    // box of this size around the camera, moved in steps of a quarter of it.
    static constexpr float kMaxStaticExtent = 600.0f;

    struct Static {
        Mat4 viewProjection;
        float depthBias = 0;   // one texel's world size in depth units
        std::int64_t cell = 0; // which step of a moved box (0 when the box holds everything)
    };
    // Around `bounds` (light space; empty: a token box at the camera), square texels.
    static Static forStatic(const LightBasis& light, LightBox bounds, Vec3 camera, int mapSize);

    // The moving map's box around the part of the view that gets shadows (the light's
    // shadow distance ahead of the camera), moved in whole texels so shadow edges do not
    // crawl as the camera moves.
    static Mat4 moving(const DirectionalLight& light, const LightBasis& basis, Vec3 cameraPosition,
                       Vec3 cameraForward, int mapSize, float& depthBias);

    // Clip space [-1, 1] to map coordinates [0, 1].
    static Mat4 toMapCoordinates();
};

} // namespace sc::gfx
