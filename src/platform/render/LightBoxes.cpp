/*
 * Fits orthographic projections along the light for a shadow map of the fixed scene and one that
 * follows the camera. Both work in light space, choose a box there and multiply its projection by
 * the same light view; both also give a depth bias of one texel's size over the box's depth range.
 */
#include "platform/render/LightBoxes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderMath.h"

namespace sc::gfx {
namespace {

// The eye stays at the world origin, so a box is placed by its ortho limits alone.
Mat4 lightView(const LightBasis& light) {
    return math::viewFromBasis({0, 0, 0}, light.right, light.up, light.forward);
}

} // namespace

Mat4 LightBoxes::toMapCoordinates() {
    Mat4 b = Mat4::scale({0.5f, 0.5f, 0.5f});
    // Halved, then shifted by a half: -1 becomes 0 and 1 becomes 1, depth included.
    b.at(0, 3) = b.at(1, 3) = b.at(2, 3) = 0.5f;
    return b;
}

LightBoxes::Static LightBoxes::forStatic(const LightBasis& light, LightBox bounds, Vec3 camera, int mapSize) {
    Static out;
    const Vec3 eye = light.toLight(camera);
    if (bounds.empty()) bounds.add(eye, {1, 1, 1});
    const float half = kMaxStaticExtent * 0.5f, step = kMaxStaticExtent * 0.25f;
    if (bounds.max.x - bounds.min.x > kMaxStaticExtent || bounds.max.y - bounds.min.y > kMaxStaticExtent) {
        // The step is 150 m: an eye at x = 400 rounds to 450, giving 150 to 750, then cut to the
        // scene's bounds. Small camera moves keep the same box.
        const float cx = std::round(eye.x / step) * step, cy = std::round(eye.y / step) * step;
        bounds.min.x = std::max(bounds.min.x, cx - half);
        bounds.max.x = std::min(bounds.max.x, cx + half);
        bounds.min.y = std::max(bounds.min.y, cy - half);
        bounds.max.y = std::min(bounds.max.y, cy + half);
        out.cell = static_cast<std::int64_t>(std::lround(cx / step)) * 1000003 + std::lround(cy / step) + 1;
    }
    // The longer side serves both axes to keep texels square; the floor of 1 avoids a box of no
    // width.
    const float size = std::max({bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y, 1.0f});
    const float cx = 0.5f * (bounds.min.x + bounds.max.x), cy = 0.5f * (bounds.min.y + bounds.max.y);
    const float zNear = bounds.min.z - 1.0f, zFar = bounds.max.z + 1.0f;
    // A 600 m box on 1000 texels has 0.6 m texels; over a depth range of 60 m the bias is 0.01.
    out.depthBias = size / static_cast<float>(mapSize) / (zFar - zNear);
    out.viewProjection =
        Mat4::ortho(cx - size * 0.5f, cx + size * 0.5f, cy - size * 0.5f, cy + size * 0.5f, zNear, zFar) *
        lightView(light);
    return out;
}

Mat4 LightBoxes::moving(const DirectionalLight& light, const LightBasis& basis, Vec3 cameraPosition,
                        Vec3 cameraForward, int mapSize, float& depthBias) {
    // For a shadow distance of 100 the radius is 60 and the centre 48 m ahead, so with a unit
    // forward vector the box reaches from 12 m behind the camera to 108 m ahead.
    const float radius = std::max(light.shadowDistance, 1.0f) * 0.6f;
    const Vec3 centre = cameraPosition + cameraForward * (radius * 0.8f);
    const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    // Only the two map axes are rounded; depth has no texel grid to keep still.
    const float cx = std::round(basis.right.dot(centre) / texel) * texel;
    const float cy = std::round(basis.up.dot(centre) / texel) * texel;
    const float depth = basis.forward.dot(centre);
    // Casters up to 100 m towards the light from the box still throw their shadow in.
    const float zNear = depth - radius - 100.0f, zFar = depth + radius;
    depthBias = texel / (zFar - zNear);
    return Mat4::ortho(cx - radius, cx + radius, cy - radius, cy + radius, zNear, zFar) * lightView(basis);
}

} // namespace sc::gfx
