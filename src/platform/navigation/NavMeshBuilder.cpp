#include "platform/navigation/NavMeshBuilder.h"

#include "platform/navigation/NavBuildBound.h"
#include "platform/navigation/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sc {

namespace {

// Detour packs salt, tile and polygon numbers into a 32-bit reference and keeps at
// least 10 bits for the salt.
constexpr int kTileAndPolyBits = 22;

// How far above the true floor Detour's surface lies, in cell heights. Rounding the
// floor up to the voxel layer above adds half a cell (see the grid's origin below);
// the height detail then lies between that and one cell higher (its sampled points
// are raised by a cell, the polygon corners are not). Taking one cell off leaves
// heights within half a cell of the true floor.
constexpr float kDetailRise = 1.0f;

// Boxes come from scenes and tools as they are; any length but zero is taken as meant.
Quat unitRotation(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len <= 0.0f) return {};
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

std::string settingsError(const NavAgentSettings& s) {
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell size and cell height must be positive";
    if (!(s.radius >= 0.0f) || !(s.height > 0.0f) || !(s.maxClimb >= 0.0f))
        return "agent radius, height and climb must not be negative";
    if (!(s.maxSlopeDegrees > 0.0f && s.maxSlopeDegrees < 90.0f))
        return "max slope must lie between 0 and 90 degrees";
    if (s.tileCells < 16) return "tiles must be at least 16 cells wide";
    return {};
}

// The cores this process may run on: a run pinned to two cores (taskset) gets two tile
// workers, not one per core of the machine. More would only share those cores and keep
// more tiles' height fields in memory at once.
int usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

bool NavMeshBuilder::addTriangles(std::span<const Vec3> vertices, std::span<const int> indices) {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    const int base = static_cast<int>(verts_.size() / 3);
    for (const Vec3& v : vertices) verts_.insert(verts_.end(), {v.x, v.y, v.z});
    for (int i : indices) tris_.push_back(base + i);
    return true;
}

void NavMeshBuilder::addBox(Vec3 center, Vec3 halfExtents, Quat rotation) {
    const NavBox box{center,
                     {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)},
                     unitRotation(rotation)};
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = box.corner(i);
    // Faces by corner bits (bit 0: +x, bit 1: +y, bit 2: +z) with their local normal.
    struct Face {
        int a, b, c, d;
        Vec3 normal;
    };
    static constexpr Face kFaces[6] = {
        {0, 2, 6, 4, {-1, 0, 0}}, {1, 3, 7, 5, {1, 0, 0}},  {0, 1, 5, 4, {0, -1, 0}},
        {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 5, 7, 6, {0, 0, 1}},
    };
    const int base = static_cast<int>(verts_.size() / 3);
    // The corners also count towards the scene's bounds.
    for (const Vec3& c : corners) verts_.insert(verts_.end(), {c.x, c.y, c.z});
    boxes_.push_back(box);
    NavBox::Footprint footprint;
    if (box.upright(footprint)) return; // filled as a solid, no faces needed
    for (const Face& f : kFaces) {
        // Wind each triangle so its normal points out of the box, whatever the rotation
        // (and whatever the handedness the caller thinks in).
        const Vec3 out = box.rotation * f.normal;
        for (const auto& [p, q, r] : {std::array{f.a, f.b, f.c}, std::array{f.a, f.c, f.d}}) {
            const Vec3 n = (corners[q] - corners[p]).cross(corners[r] - corners[p]);
            if (n.dot(out) >= 0.0f)
                tris_.insert(tris_.end(), {base + p, base + q, base + r});
            else
                tris_.insert(tris_.end(), {base + p, base + r, base + q});
        }
    }
}

void NavMeshBuilder::clear() {
    verts_.clear();
    tris_.clear();
    boxes_.clear();
}

void NavMeshBuilder::gridBounds(const NavAgentSettings& settings, float bmin[3], float bmax[3]) const {
    rcCalcBounds(verts_.data(), static_cast<int>(verts_.size() / 3), bmin, bmax);
    // Headroom above the highest floor so its clearance is seen as open sky.
    bmax[1] += settings.height + settings.cellHeight;
    // Voxel layers run from half a cell below a multiple of the cell height, so a
    // floor at such a multiple (0, 0.3, 1 m) rounds up by exactly half a cell.
    const float ch = settings.cellHeight;
    bmin[1] = (std::floor(bmin[1] / ch) - 0.5f) * ch;
}

void NavMeshBuilder::bounds(Vec3& lo, Vec3& hi) const {
    lo = hi = {};
    if (verts_.empty()) return;
    float bmin[3], bmax[3];
    rcCalcBounds(verts_.data(), static_cast<int>(verts_.size() / 3), bmin, bmax);
    lo = {bmin[0], bmin[1], bmin[2]};
    hi = {bmax[0], bmax[1], bmax[2]};
}

double NavMeshBuilder::cells(const NavAgentSettings& settings) const {
    if (verts_.empty()) return 0.0;
    float bmin[3], bmax[3];
    gridBounds(settings, bmin, bmax);
    return NavBuildBound::cells({bmin[0], bmin[1], bmin[2]}, {bmax[0], bmax[1], bmax[2]}, settings);
}

NavMeshBuilder::Result NavMeshBuilder::build(const NavAgentSettings& settings) const {
    Result result;
    if (std::string e = settingsError(settings); !e.empty()) {
        result.error = "navigation mesh settings: " + e;
        return result;
    }
    if (verts_.empty()) {
        result.error = "navigation mesh: no geometry to build from";
        return result;
    }

    const int vertCount = static_cast<int>(verts_.size() / 3);
    const int triCount = static_cast<int>(tris_.size() / 3);
    float bmin[3], bmax[3];
    gridBounds(settings, bmin, bmax);
    const float ch = settings.cellHeight;

    // Bounded before any allocation: a scene kilometres wide is refused, not built.
    const bool finite = std::all_of(verts_.begin(), verts_.end(), [](float v) { return std::isfinite(v); });
    if (std::string e = finite ? NavBuildBound::exceeded({bmin[0], bmin[1], bmin[2]},
                                                         {bmax[0], bmax[1], bmax[2]}, settings)
                               : "its coordinates are not all finite numbers";
        !e.empty()) {
        result.error = "navigation mesh: the geometry is too large to build: " + e;
        return result;
    }

    std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, settings.maxSlopeDegrees, verts_.data(), vertCount, tris_.data(), triCount,
                            areas.data());

    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, settings.cellSize, &gridW, &gridH);
    const int tilesX = std::max(1, (gridW + settings.tileCells - 1) / settings.tileCells);
    const int tilesZ = std::max(1, (gridH + settings.tileCells - 1) / settings.tileCells);
    const int tileCount = tilesX * tilesZ;

    const NavTileBuilder tileBuilder(settings, verts_, tris_, areas, boxes_, {bmin[0], bmin[1], bmin[2]},
                                     {bmax[0], bmax[1], bmax[2]});
    std::vector<NavTileData> tiles(tileCount);
    std::vector<std::string> errors(tileCount);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++)
            tiles[i] = tileBuilder.build(i % tilesX, i / tilesX, errors[i]);
    };
    const int threads = std::clamp(usableCores(), 1, std::min(tileCount, 8));
    std::vector<std::jthread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    pool.clear(); // joins

    int maxTilePolys = 1;
    for (int i = 0; i < tileCount; ++i) {
        if (!errors[i].empty()) {
            result.error = "navigation mesh tile (" + std::to_string(i % tilesX) + ", " +
                           std::to_string(i / tilesX) + "): " + errors[i];
            return result;
        }
        maxTilePolys = std::max(maxTilePolys, tiles[i].polygons);
    }
    const int tileBits = bitsFor(tileCount);
    const int polyBits = bitsFor(maxTilePolys);
    if (tileBits + polyBits > kTileAndPolyBits) {
        result.error = "navigation mesh: scene too large for its tiles (" + std::to_string(tileCount) +
                       " tiles of up to " + std::to_string(maxTilePolys) + " polygons); raise the cell size";
        return result;
    }

    std::unique_ptr<dtNavMesh, NavMesh::FreeMesh> mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    std::copy(bmin, bmin + 3, params.orig);
    params.tileWidth = tileBuilder.tileWorldSize();
    params.tileHeight = tileBuilder.tileWorldSize();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kTileAndPolyBits - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        result.error = "navigation mesh: could not allocate the mesh";
        return result;
    }
    int builtTiles = 0, polygons = 0;
    for (NavTileData& tile : tiles) {
        if (!tile.data) continue;
        // On success the mesh owns and later frees the data.
        if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            result.error = "navigation mesh: could not add a tile";
            return result;
        }
        static_cast<void>(tile.data.release());
        ++builtTiles;
        polygons += tile.polygons;
    }
    result.mesh = std::shared_ptr<const NavMesh>(
        new NavMesh(settings, std::move(mesh), builtTiles, polygons, kDetailRise * ch));
    return result;
}

std::uint64_t NavMeshBuilder::fingerprint(const NavAgentSettings& settings) const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto bytes = [&h](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    };
    auto count = [&](std::size_t n) { bytes(&n, sizeof n); };
    count(verts_.size());
    bytes(verts_.data(), verts_.size() * sizeof(float));
    count(tris_.size());
    bytes(tris_.data(), tris_.size() * sizeof(int));
    count(boxes_.size());
    for (const NavBox& b : boxes_) {
        const float f[10] = {b.center.x,      b.center.y,   b.center.z,   b.halfExtents.x, b.halfExtents.y,
                             b.halfExtents.z, b.rotation.x, b.rotation.y, b.rotation.z,    b.rotation.w};
        bytes(f, sizeof f);
    }
    const float s[10] = {settings.radius,          settings.height,          settings.maxClimb,
                         settings.maxSlopeDegrees, settings.cellSize,        settings.cellHeight,
                         settings.searchExtents.x, settings.searchExtents.y, settings.searchExtents.z,
                         settings.minRegionArea};
    bytes(s, sizeof s);
    count(static_cast<std::size_t>(settings.tileCells));
    return h;
}

} // namespace sc
