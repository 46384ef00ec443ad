/*
 * Turns a frame's meshes into instanced batches, and works out the bounds, signature and ground
 * cover that go with them. build() walks the meshes once, filling sort lists for opaque, blended
 * and moving draws, and does the same for the merged static cells; it then sorts the lists and
 * passes them to emit(). emit() appends to one shared instance array, and batches refer to it by
 * index, so build() must run first in a frame and addStaticCasters(), with the same frame, after
 * it. Shadow data is gathered before the camera test, because a mesh out of view can still cast
 * into it.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/render/RenderMath.h"
#include "platform/render/StaticGeometry.h"

namespace sc::gfx {
namespace {

constexpr int kPlaneGroup = static_cast<int>(PrimitiveKind::Plane) * 2;
// Planes moved last reach 111 at most (11 + 100), so 200 sorts behind them.
constexpr int kGroundGroup = 200; // after every kind, planes included

// The low bit holds the winding and emit() reads it back as group % 2, so whatever is added to a
// group must be even, as 100 and kGroundGroup are.
int groupOf(const MeshInstance& mesh, bool planesLast) {
    const Mat4& m = mesh.model;
    int group = static_cast<int>(mesh.kind) * 2 + (m.determinant3() < 0 ? 1 : 0);
    // Groups 0..11; planes go after every other kind when asked.
    if (planesLast && group / 2 == kPlaneGroup / 2) group += 100;
    return group;
}

// Each step feeds on the previous hash, so order counts: the same casters listed in another order
// give another signature.
std::uint64_t mix(std::uint64_t h, std::uint32_t v) {
    // FNV-1a over the four bytes.
    for (int i = 0; i < 4; ++i) {
        h ^= (v >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Hashes the exact representation, so the smallest change in a matrix element shows; 0 and -0
// count as different.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

// The box starts inverted (min 1e30, max -1e30), so the first box added replaces both ends without
// a special case.
void LightBox::add(Vec3 c, Vec3 h) {
    min = {std::min(min.x, c.x - h.x), std::min(min.y, c.y - h.y), std::min(min.z, c.z - h.z)};
    max = {std::max(max.x, c.x + h.x), std::max(max.y, c.y + h.y), std::max(max.z, c.z + h.z)};
}

// Leaves x and y alone, so a box that has only had depths added still reports empty().
void LightBox::addDepth(float centre, float half) {
    min.z = std::min(min.z, centre - half);
    max.z = std::max(max.z, centre + half);
}

LightBasis LightBasis::along(Vec3 direction) {
    LightBasis b;
    Vec3 f = math::normalize(direction);
    if (f.length() == 0) f = {0, -1, 0};
    // A hint almost parallel to the direction would give a cross product near zero and no usable
    // right axis, hence the switch to z. Straight down, (0, -1, 0), then yields right (1, 0, 0)
    // and up (0, 0, 1), the same as the default basis.
    const Vec3 upHint = std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    b.right = math::normalize(upHint.cross(f));
    // Needs no normalising: f and right are perpendicular unit vectors.
    b.up = f.cross(b.right);
    b.forward = f;
    return b;
}

// The figures are rounded up, not to nearest (half a unit cube's diagonal is 0.86603), so the
// sphere doesn't fall short of the corners and cull a mesh that just shows.
float DrawList::localRadius(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Box: return 0.8661f; // half the cube's diagonal
    case PrimitiveKind::Sphere: return 0.5f;
    case PrimitiveKind::Cylinder: // radius 0.5, half height 1
    case PrimitiveKind::Capsule: return 1.1181f;
    case PrimitiveKind::Plane: return 7.0711f; // half the 10 x 10 diagonal
    case PrimitiveKind::Ring: return 0.5501f;
    }
    return 1.0f;
}

void DrawList::boundingSphere(const MeshInstance& mesh, Vec3& centre, float& radius) {
    boundingSphere(mesh.model.data(), mesh.kind, centre, radius);
}

// Scales the local radius by the longest of the matrix's three axis columns, comparing squares so
// that one square root is enough. A box scaled by 2, 1 and 3 gives squares 4, 1 and 9, hence
// 0.8661 * 3 = 2.598.
void DrawList::boundingSphere(const float* m, PrimitiveKind kind, Vec3& centre, float& radius) {
    centre = {m[12], m[13], m[14]};
    float scale = 0;
    for (int c = 0; c < 3; ++c)
        scale =
            std::max(scale, m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
    radius = localRadius(kind) * std::sqrt(scale);
}

void DrawList::lightBox(const MeshInstance& mesh, const LightBasis& light, Vec3& centre, Vec3& half) {
    // Half extents of the unscaled primitive; box and sphere keep this default.
    Vec3 h{0.5f, 0.5f, 0.5f};
    switch (mesh.kind) {
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule: h = {0.5f, 1.0f, 0.5f}; break;
    case PrimitiveKind::Plane: h = {5.0f, 0.0f, 5.0f}; break;
    case PrimitiveKind::Ring: h = {0.55f, 0.55f, 0.05f}; break;
    default: break;
    }
    const Mat4& m = mesh.model;
    const Vec3 axes[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    const float extent[3] = {h.x, h.y, h.z};
    centre = light.toLight({m[12], m[13], m[14]});
    float out[3] = {0, 0, 0};
    // Along each light axis the half size is the sum of the mesh axes' projections, taken absolute
    // so that they add up to the farthest corner. A unit box turned 45 degrees about the light's
    // direction gets 0.5 * 0.707 + 0.5 * 0.707 = 0.707 across.
    const Vec3 rows[3] = {light.right, light.up, light.forward};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r] += std::fabs(rows[r].dot(axes[c])) * extent[c];
    half = {out[0], out[1], out[2]};
}

void DrawList::addToStaticBounds(const MeshInstance& mesh, const LightBasis& light, bool caster) {
    Vec3 c, half;
    lightBox(mesh, light, c, half);
    // A caster widens the static map's box; a mesh that only receives shadows widens its
    // depth range alone, so the receiver's depths stay inside the map.
    if (caster)
        bounds_.add(c, half);
    else
        bounds_.addDepth(c.z, half.z);
}

float DrawList::coverBelow(float height, float inside, float nearPlane, float farPlane) {
    constexpr float kNone = std::numbers::pi_v<float> / 2;
    // Too close to the layer, the near plane would cut it from the view.
    if (inside <= 0 || height <= nearPlane || height >= farPlane) return kNone;
    // A ray down at angle a meets the top face (height / tan a) away: inside the outline
    // and nearer than the far plane (its distance bounds its depth along the view).
    const float reach = std::min(inside, std::sqrt(farPlane * farPlane - height * height));
    // With the camera 3 above the layer, 4 inside its outline and a distant far plane, reach is 4
    // and the angle atan2(3, 4) = 0.64 radians, about 37 degrees.
    return std::atan2(height, reach);
}

namespace {

// Half the side of a plane or a box before scaling (a plane is 10 m square, flat).
float localHalfSide(PrimitiveKind kind) { return kind == PrimitiveKind::Plane ? 5.0f : 0.5f; }

// How far `p` stands inside a flat layer's outline (its top face seen from above), or
// -1 when the layer is not level.
float insideOutline(const MeshInstance& mesh, Vec3 p) {
    const Mat4& m = mesh.model;
    const float local = localHalfSide(mesh.kind);
    // The model's x and z columns run along the layer's sides; their lengths are the scales.
    const Vec3 u{m[0], m[1], m[2]}, v{m[8], m[9], m[10]};
    const float lu = u.length(), lv = v.length();
    // A collapsed side would divide by zero below, and a side rising more than 1e-4 of its length
    // isn't level. The -1 makes coverBelow() report no cover.
    if (lu <= 0 || lv <= 0 || std::fabs(u.y) > 1e-4f * lu || std::fabs(v.y) > 1e-4f * lv) return -1;
    const float dx = p.x - m[12], dz = p.z - m[14];
    const float alongU = std::fabs(dx * u.x + dz * u.z) / lu, alongV = std::fabs(dx * v.x + dz * v.z) / lv;
    // The nearest edge decides, and outside the outline the result is negative. For a plane scaled
    // by 2 along x and 1 along z, a point 3 and 1 from the centre has 10 - 3 = 7 and 5 - 1 = 4 to
    // spare, so 4.
    return std::min(lu * local - alongU, lv * local - alongV);
}

} // namespace

// `top` is left untouched for other kinds, but is written for a box or plane even when the answer
// is false.
bool DrawList::groundLayer(const MeshInstance& mesh, float& top) {
    if (mesh.kind != PrimitiveKind::Box && mesh.kind != PrimitiveKind::Plane) return false;
    const float side = localHalfSide(mesh.kind);
    const Vec3 local{side, mesh.kind == PrimitiveKind::Plane ? 0.0f : side, side};
    const Mat4& m = mesh.model;
    // Half extents of the world-space box around the mesh.
    Vec3 half{0, 0, 0};
    const float extent[3] = {local.x, local.y, local.z};
    for (int c = 0; c < 3; ++c) {
        half.x += std::fabs(m[c * 4]) * extent[c];
        half.y += std::fabs(m[c * 4 + 1]) * extent[c];
        half.z += std::fabs(m[c * 4 + 2]) * extent[c];
    }
    const float wide = std::max(half.x, half.z);
    top = m[13] + half.y;
    // Both sides are half sizes, so this compares full thickness with a quarter of full width. A
    // level box 4 wide passes up to 1 thick (0.5 * 4 <= 2). A slightly tilted layer can pass too,
    // though insideOutline() then gives it no cover.
    return wide * 2.0f >= kGroundWidth && half.y * 4.0f <= wide;
}

// Expects `items` already sorted: only neighbours are merged, so an unsorted list would still draw
// correctly but in many more batches.
void DrawList::emit(const RenderFrame& frame, std::vector<Sortable>& items, std::vector<DrawBatch>& batches) {
    for (const Sortable& s : items) {
        const MeshInstance& mesh = frame.meshes[static_cast<std::size_t>(s.mesh)];
        const int index = static_cast<int>(instances_.size());
        const bool mirrored = s.group % 2 == 1;
        // Coarseness depends on radius as well as distance, so it can flip back and forth within
        // one kind, and each flip starts a batch. The last test keeps a batch's instances
        // consecutive in the shared array.
        if (batches.empty() || batches.back().kind != mesh.kind || batches.back().mirrored != mirrored ||
            batches.back().coarse != s.coarse || batches.back().ground != s.ground ||
            batches.back().first + batches.back().count != index)
            batches.push_back({.kind = mesh.kind,
                               .mirrored = mirrored,
                               .coarse = s.coarse,
                               .ground = s.ground,
                               .first = index,
                               .count = 0});
        ++batches.back().count;
        InstanceData& d = instances_.emplace_back();
        const Mat4& model = mesh.model;
        std::copy(model.m.begin(), model.m.end(), d.model);
        const auto normal = model.normalMatrix();
        std::copy(normal.begin(), normal.end(), d.normal);
        d.colour[0] = mesh.colour.r;
        d.colour[1] = mesh.colour.g;
        d.colour[2] = mesh.colour.b;
        d.colour[3] = mesh.colour.a;
    }
}

void DrawList::build(const RenderFrame& frame, const Frustum& camera, Vec3 cameraPosition,
                     const Frustum& movingBox, const LightBasis& light, float coarseBeyond) {
    instances_.clear();
    opaque_.clear();
    blended_.clear();
    moving_.clear();
    // These batches index the instance array just emptied, so they can't outlive it;
    // addStaticCasters() has to refill them after each build() that needs them.
    static_.clear();
    sortOpaque_.clear();
    sortBlended_.clear();
    sortMoving_.clear();
    culled_ = 0;
    bounds_ = {};
    lowestGround_ = 1e30f;
    groundCoverBelow_ = std::numbers::pi_v<float> / 2;
    // Keeps the depth range non-empty for coverBelow(): near and far both 0 become 0.001 and
    // 0.002.
    const float zNear = std::max(frame.camera.nearPlane, 1e-3f);
    const float zFar = std::max(frame.camera.farPlane, zNear * 2);
    std::uint64_t h = 0xcbf29ce484222325ull;

    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& mesh = frame.meshes[i];
        Vec3 centre;
        float radius;
        boundingSphere(mesh, centre, radius);
        const bool opaque = mesh.colour.a >= 1.0f;
        // Alpha from 0.5 up to 1 is drawn blended yet still casts a shadow.
        const bool caster = mesh.castShadows && mesh.colour.a >= 0.5f;
        if (opaque && !mesh.moving) addToStaticBounds(mesh, light, caster);
        // Only kind and matrix are hashed, so recolouring a static caster doesn't make the static
        // shadow map stale unless its alpha crosses 0.5.
        if (caster && !mesh.moving) {
            h = mix(h, static_cast<std::uint32_t>(mesh.kind));
            for (float f : mesh.model.m) h = mix(h, bits(f));
        }
        if (caster && mesh.moving && movingBox.touches(centre, radius))
            sortMoving_.push_back({static_cast<int>(i), groupOf(mesh, false), 0, true});
        if (!camera.touches(centre, radius)) {
            ++culled_;
            continue;
        }
        const Vec3 d = centre - cameraPosition;
        // Distance to the sphere's near side, so a big mesh around the camera sorts near.
        const float distance = std::max(0.0f, d.length() - radius);
        // With a factor of 12, a mesh of radius 0.5 turns coarse once its near side is 6 away; a
        // factor of 0 makes this true for every mesh.
        const bool coarse = distance >= coarseBeyond * radius;
        float top = 0;
        if (opaque && groundLayer(mesh, top)) {
            // Layers lie on one another (ground, pavement, road, lawn): drawn after
            // everything standing on them and highest first, a covered layer fails the
            // depth test instead of being shaded again under the one above it.
            sortOpaque_.push_back(
                {static_cast<int>(i), kGroundGroup + (groupOf(mesh, false) % 2), -top, coarse, true});
            lowestGround_ = std::min(lowestGround_, top);
            // Each layer hides the sky by itself from its own angle down, so the smallest angle
            // holds for the frame. Layers culled above don't count, as they aren't drawn.
            groundCoverBelow_ =
                std::min(groundCoverBelow_, coverBelow(cameraPosition.y - top,
                                                       insideOutline(mesh, cameraPosition), zNear, zFar));
            continue;
        }
        (opaque ? sortOpaque_ : sortBlended_)
            .push_back({static_cast<int>(i), groupOf(mesh, opaque), opaque ? distance : d.length(), coarse});
    }
    cells_.clear();
    sortCells_.clear();
    if (const StaticGeometry* g = frame.staticGeometry.get()) {
        // mix() takes 32 bits, so the version goes in as two halves.
        h = mix(h, static_cast<std::uint32_t>(g->version()));
        h = mix(h, static_cast<std::uint32_t>(g->version() >> 32));
        for (std::size_t i = 0; i < g->cells().size(); ++i) {
            const StaticCell& cell = g->cells()[i];
            // The cell's boxes seen from the light, as a box mesh spanning them.
            auto addBox = [&](Vec3 lo, Vec3 hi, bool caster) {
                // An inverted box means there is nothing to add, such as a cell without casters.
                if (lo.x > hi.x) return;
                // The box primitive is one unit wide, so the full size serves as the scale:
                // corners (0, 0, 0) and (4, 2, 4) give scale (4, 2, 4) about (2, 1, 2).
                const Vec3 c = (lo + hi) * 0.5f, size = hi - lo;
                addToStaticBounds(
                    {.model = {size.x, 0, 0, 0, 0, size.y, 0, 0, 0, 0, size.z, 0, c.x, c.y, c.z, 1}}, light,
                    caster);
            };
            addBox(cell.casterMin, cell.casterMax, true);
            addBox(cell.min, cell.max, false);
            const Vec3 centre = cell.centre();
            const float radius = cell.radius();
            if (!camera.touches(centre, radius)) {
                // Counts the meshes merged into the cell, to match the one-by-one count above.
                culled_ += cell.meshes;
                continue;
            }
            sortCells_.emplace_back(std::max(0.0f, (centre - cameraPosition).length() - radius),
                                    static_cast<int>(i));
        }
        // Equal distances fall back to the cell index, so the order is the same each time.
        std::sort(sortCells_.begin(), sortCells_.end());
        for (const auto& c : sortCells_) cells_.push_back(c.second);
    }
    signature_ = h;

    // Ground layers store -top as their distance, so the same ascending order puts the highest
    // first: tops 0.2 and 0 sort as -0.2, 0.
    std::sort(sortOpaque_.begin(), sortOpaque_.end(), [](const Sortable& a, const Sortable& b) {
        return a.group != b.group ? a.group < b.group : a.distance < b.distance;
    });
    // Blending depends on draw order, so meshes at equal distance keep their order in the frame
    // instead of swapping unpredictably.
    std::stable_sort(sortBlended_.begin(), sortBlended_.end(),
                     [](const Sortable& a, const Sortable& b) { return a.distance > b.distance; });
    std::sort(sortMoving_.begin(), sortMoving_.end(),
              [](const Sortable& a, const Sortable& b) { return a.group < b.group; });
    emit(frame, sortOpaque_, opaque_);
    emit(frame, sortBlended_, blended_);
    emit(frame, sortMoving_, moving_);
}

void DrawList::addStaticCasters(const RenderFrame& frame) {
    static_.clear();
    sortStatic_.clear();
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& mesh = frame.meshes[i];
        // Must match the caster test in build(), which feeds the signature; if they differed, a
        // caster could change without the static map being redrawn.
        if (mesh.castShadows && mesh.colour.a >= 0.5f && !mesh.moving)
            sortStatic_.push_back({static_cast<int>(i), groupOf(mesh, false), 0, true});
    }
    std::sort(sortStatic_.begin(), sortStatic_.end(),
              [](const Sortable& a, const Sortable& b) { return a.group < b.group; });
    // Appends behind the instances build() wrote, so earlier batches keep their indices, but the
    // array grows and may move: read instances() after this call.
    emit(frame, sortStatic_, static_);
}

} // namespace sc::gfx
