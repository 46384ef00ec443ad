#pragma once
// One frame's meshes sorted into instanced draws. Every mesh, whatever its kind, goes
// through this one path: per-instance data (model matrix, normal matrix, colour) in one
// array, and batches of consecutive instances of one primitive kind and winding that the
// renderer draws with one instanced call each.
//
// - opaque(): the meshes inside the camera's frustum with alpha 1, grouped by kind (the
//   ground planes last, as they cover the most and hide the least), nearest first within
//   a kind so the depth test rejects what lies behind before it is shaded;
// - blended(): the others inside the frustum, farthest first, in runs of one kind;
// - movingCasters(): shadow casters marked moving that touch the moving-shadow box;
// - staticCasters(): the other shadow casters, anywhere (the static shadow map covers
//   the whole scene), added by addStaticCasters() only when that map is redrawn;
// - staticCells(): the cells of the frame's merged static meshes inside the frustum,
//   nearest first (all of their casters go into the static shadow map).
// staticSignature() changes whenever a static caster is added, removed, moved or
// changes kind, so the renderer knows when its static shadow map is stale;
// staticBounds() is the light-space box the static shadow map covers: across, the
// static casters (a shadow falls at its caster's place across the light); along the
// light, every static opaque mesh, so what receives a shadow lies inside the map's depth.
//
// Pure data: no GL. Vectors keep their capacity from frame to frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderFrame.h"

namespace sc::gfx {

struct InstanceData {
    float model[16];
    float normal[9]; // inverse transpose of the model's 3x3, column-major
    float colour[4];
};

struct DrawBatch {
    PrimitiveKind kind = PrimitiveKind::Box;
    bool mirrored = false; // negative determinant: the faces wind the other way
    bool coarse = false;   // drawn with the kind's coarse tessellation
    bool ground = false;   // wide flat layers (ground, roads, lawns), drawn after the rest
    int first = 0;         // index into instances()
    int count = 0;
};

// An axis-aligned box in the light's basis (x right, y up, z along the light), or in
// world axes where said so.
struct LightBox {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};
    bool empty() const { return min.x > max.x; }
    void add(Vec3 centre, Vec3 half);
    void addDepth(float centre, float half); // widens z only
};

// The light's basis: rows of its view rotation.
struct LightBasis {
    Vec3 right{1, 0, 0}, up{0, 0, 1}, forward{0, -1, 0};
    static LightBasis along(Vec3 direction);
    Vec3 toLight(Vec3 world) const { return {right.dot(world), up.dot(world), forward.dot(world)}; }
};

class DrawList {
public:
    // `camera` culls what is drawn and `cameraPosition` orders it; `movingBox` culls the
    // moving casters; `light` is the basis of staticBounds(). A mesh farther than
    // `coarseBeyond` times its bounding radius is drawn coarse (0: every mesh); shadow
    // casters always are, as a shadow map's texels are coarser still.
    void build(const RenderFrame& frame, const Frustum& camera, Vec3 cameraPosition, const Frustum& movingBox,
               const LightBasis& light, float coarseBeyond = kCoarseBeyond);
    // The default: beyond 12 radii a sphere 1 m across spans under 5 % of a 60-degree view.
    static constexpr float kCoarseBeyond = 12.0f;
    void addStaticCasters(const RenderFrame& frame);

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& blended() const { return blended_; }
    const std::vector<DrawBatch>& movingCasters() const { return moving_; }
    const std::vector<DrawBatch>& staticCasters() const { return static_; }
    const std::vector<int>& staticCells() const { return cells_; }
    std::uint64_t staticSignature() const { return signature_; }
    const LightBox& staticBounds() const { return bounds_; }
    // The lowest top of the wide flat layers drawn this frame (+inf without any).
    float lowestGround() const { return lowestGround_; }
    // The angle below the horizon, in radians, past which every view ray meets one drawn
    // flat layer before the far plane (a quarter turn when none is known to): the sky
    // below it is hidden whatever the view.
    float groundCoverBelow() const { return groundCoverBelow_; }
    // That angle for one layer, from the camera's height above its top face and how far
    // the camera stands inside its outline (0 and below: outside it).
    static float coverBelow(float height, float inside, float nearPlane, float farPlane);
    int culled() const { return culled_; }

    // Radius of the sphere around a primitive's centre that holds it, before scaling.
    static float localRadius(PrimitiveKind kind);
    // The world-space bounding sphere of a mesh, or of a primitive under a column-major
    // model matrix (an instance's).
    static void boundingSphere(const MeshInstance& mesh, Vec3& centre, float& radius);
    static void boundingSphere(const float* model, PrimitiveKind kind, Vec3& centre, float& radius);
    // The light-space box around a mesh (exact for its local box), as centre and half size.
    static void lightBox(const MeshInstance& mesh, const LightBasis& light, Vec3& centre, Vec3& half);
    // Whether a box or plane is a wide flat layer (at least kGroundWidth across, at most a
    // quarter as thick as wide), and the height of its top face.
    static bool groundLayer(const MeshInstance& mesh, float& top);
    static constexpr float kGroundWidth = 4.0f;

private:
    // Adds a still mesh's light-space box to the static shadow map's bounds.
    void addToStaticBounds(const MeshInstance& mesh, const LightBasis& light, bool caster);

    struct Sortable {
        int mesh;
        int group; // kind * 2 + mirrored, planes moved last for opaque meshes
        float distance;
        bool coarse;
        bool ground = false;
    };
    void emit(const RenderFrame& frame, std::vector<Sortable>& items, std::vector<DrawBatch>& batches);

    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> opaque_, blended_, moving_, static_;
    std::vector<Sortable> sortOpaque_, sortBlended_, sortMoving_, sortStatic_;
    std::vector<int> cells_;
    std::vector<std::pair<float, int>> sortCells_;
    std::uint64_t signature_ = 0;
    LightBox bounds_;
    float lowestGround_ = 1e30f;
    float groundCoverBelow_ = 0;
    int culled_ = 0;
};

} // namespace sc::gfx
