#pragma once
// Everything the renderer draws in one frame, as plain data the runtime fills from its
// scene each frame. World convention: y up, x right, a camera looks along its local +z
// (left-handed, as the scene files place objects). Matrices are column-major.
//
// Primitive sizes in their own space: Box a unit cube centred on the origin; Sphere
// diameter 1; Cylinder and Capsule diameter 1 and height 2 along y; Plane 10x10 on xz
// facing +y; Ring a torus of radius 0.5 and tube radius 0.05 in the xy plane, so an
// unrotated ring is driven through along z.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/CanvasItem.h"

namespace sc::gfx {

enum class PrimitiveKind { Box, Cylinder, Sphere, Capsule, Plane, Ring };
inline constexpr int kPrimitiveKindCount = 6;

struct CameraView {
    Vec3 position{};
    Quat rotation{};
    float fovDegrees = 60.0f; // vertical
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    Color clearColour{0.19f, 0.3f, 0.47f, 1}; // behind everything when the sky is off
};

struct DirectionalLight {
    bool enabled = true;
    Vec3 direction{0.3f, -1.0f, 0.4f}; // the way the light travels
    Color colour{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool shadows = true;          // the light's shadow mode; the quality level may still veto it
    float shadowDistance = 80.0f; // metres around the camera that receive shadows
};

// Linear fog by distance from the camera, computed per fragment.
struct FogSettings {
    bool enabled = false;
    Color colour{0.6f, 0.65f, 0.7f, 1};
    float start = 20.0f;
    float end = 150.0f;
};

struct SkyDome {
    bool enabled = true;
    Color zenith{0.25f, 0.45f, 0.8f, 1};
    Color horizon{0.75f, 0.85f, 0.95f, 1};
    Color ground{0.35f, 0.35f, 0.33f, 1};
};

struct MeshInstance {
    PrimitiveKind kind = PrimitiveKind::Box;
    Mat4 model{};
    Color colour{}; // alpha below 1 draws blended after the opaque meshes
    bool castShadows = true;
    // Moved lately (a vehicle, a walker, a rig): casts into the small shadow map drawn
    // every frame instead of the static one, which is redrawn only when what it holds
    // changes.
    bool moving = false;
};

// Text laid out in the model's xy plane (x to the right, y up), readable when looked at
// along +z, like the camera's default view.
struct WorldText {
    std::string text{};
    Mat4 model{};
    float lineHeight = 1.0f; // metres of one line's em before the model's scale
    Color colour{};
    TextAlign align = TextAlign::MiddleCenter;
};

class StaticGeometry;

struct RenderFrame {
    CameraView camera{};
    DirectionalLight light{};
    Color ambient{0.35f, 0.37f, 0.42f, 1};
    FogSettings fog{};
    SkyDome sky{};
    int qualityLevel = 5; // 0 (fastest) .. 5; see Renderer for what each level does
    std::vector<MeshInstance> meshes{};
    // Meshes that never move, merged once (see StaticGeometry); drawn besides `meshes`.
    std::shared_ptr<const StaticGeometry> staticGeometry{};
    std::vector<WorldText> texts{};
    std::vector<Canvas> canvases{};
    std::vector<AdOverlay> ads{}; // over the canvases, in list order
};

} // namespace sc::gfx
