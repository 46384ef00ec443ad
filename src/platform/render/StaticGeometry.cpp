#include "platform/render/StaticGeometry.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/PrimitiveMesh.h"

namespace sc::gfx {
namespace {

std::uint8_t unit8(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Vec3 minOf(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 maxOf(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

std::atomic<std::uint64_t> nextVersion{1};

// Between the coarse and the fine tessellations: about a third of the fine one's vertices,
// still round at the few metres a merged mesh spans. Spheres (the trees' crowns) are cut
// in 80 flat facets instead: a deliberate low-poly look, at under a quarter of the
// triangles of a smooth sphere that reads as round.
PrimitiveMesh medium(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Cylinder: return PrimitiveMesh::cylinder(20);
    case PrimitiveKind::Sphere: return PrimitiveMesh::facetedSphere(1);
    case PrimitiveKind::Capsule: return PrimitiveMesh::capsule(20, 5);
    default: return PrimitiveMesh::build(kind);
    }
}

// The lowest quality level's: a crown of eight sides and four bands (48 triangles, fewer
// than the default's 80 facets), a post of eight sides. Light and fog are worked out per
// vertex there, so fewer vertices also mean less shading.
PrimitiveMesh lowest(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Cylinder: return PrimitiveMesh::cylinder(8);
    case PrimitiveKind::Sphere: return PrimitiveMesh::sphere(8, 4);
    case PrimitiveKind::Capsule: return PrimitiveMesh::capsule(8, 2);
    default: return PrimitiveMesh::build(kind);
    }
}

} // namespace

bool StaticGeometry::accepts(const MeshInstance& mesh) {
    if (mesh.colour.a < 1.0f || mesh.kind == PrimitiveKind::Plane) return false;
    Vec3 centre;
    float radius;
    DrawList::boundingSphere(mesh, centre, radius);
    // Cells are numbered by int: a mesh beyond a thousand kilometres (or at no place at
    // all) is left to the instanced path.
    const auto placed = [](float v) { return std::fabs(v) <= kFarthest; };
    return radius <= kMaxRadius && placed(centre.x) && placed(centre.y) && placed(centre.z);
}

void StaticGeometry::releaseTriangles() {
    for (StaticCell& c : cells_) {
        std::vector<MergedVertex>().swap(c.vertices);
        std::vector<std::uint32_t>().swap(c.indices);
    }
    released_ = true;
}

int StaticGeometry::meshCount() const {
    int n = 0;
    for (const StaticCell& c : cells_) n += c.meshes;
    return n;
}

StaticGeometry StaticGeometry::build(const std::vector<MeshInstance>& meshes, Detail detail) {
    std::array<PrimitiveMesh, kPrimitiveKindCount> coarse, middle;
    for (int k = 0; k < kPrimitiveKindCount; ++k) {
        if (detail == Detail::Lowest) {
            coarse[static_cast<std::size_t>(k)] = lowest(PrimitiveKind(k));
            middle[static_cast<std::size_t>(k)] = coarse[static_cast<std::size_t>(k)];
            continue;
        }
        coarse[static_cast<std::size_t>(k)] = PrimitiveMesh::coarse(PrimitiveKind(k));
        middle[static_cast<std::size_t>(k)] = medium(PrimitiveKind(k));
    }

    // Cells by the mesh centre's square on the ground; casters first in each, so their
    // indices come out as one leading run.
    std::map<std::pair<int, int>, std::vector<const MeshInstance*>> byCell;
    for (const MeshInstance& m : meshes) {
        const int cx = static_cast<int>(std::floor(m.model[12] / kCellSize));
        const int cz = static_cast<int>(std::floor(m.model[14] / kCellSize));
        byCell[{cx, cz}].push_back(&m);
    }

    StaticGeometry g;
    g.version_ = nextVersion.fetch_add(1);
    g.detail_ = detail;
    g.cells_.reserve(byCell.size());
    for (auto& [key, members] : byCell) {
        std::stable_partition(members.begin(), members.end(),
                              [](const MeshInstance* m) { return m->castShadows; });
        StaticCell& cell = g.cells_.emplace_back();
        // Each mesh's shape, chosen once: the cell's arrays are reserved at their exact
        // size, since they live as long as the scene (grown by doubling they would keep up
        // to half again as much unused).
        std::vector<const PrimitiveMesh*> shapes;
        shapes.reserve(members.size());
        std::size_t vertexCount = 0, indexCount = 0;
        for (const MeshInstance* m : members) {
            Vec3 centre;
            float radius;
            DrawList::boundingSphere(*m, centre, radius);
            shapes.push_back(&(radius < kFineRadius ? coarse : middle)[static_cast<std::size_t>(m->kind)]);
            vertexCount += shapes.back()->vertices.size();
            indexCount += shapes.back()->indices.size() / 3 * 3;
        }
        cell.vertices.reserve(vertexCount);
        cell.indices.reserve(indexCount);
        for (std::size_t member = 0; member < members.size(); ++member) {
            const MeshInstance* m = members[member];
            const PrimitiveMesh& shape = *shapes[member];
            const Mat4& model = m->model;
            const auto n = model.normalMatrix();
            const bool mirrored = model.determinant3() < 0;
            const std::uint8_t colour[4] = {unit8(m->colour.r), unit8(m->colour.g), unit8(m->colour.b), 255};
            const auto base = static_cast<std::uint32_t>(cell.vertices.size());
            for (const MeshVertex& v : shape.vertices) {
                const Vec3 p = model.transformPoint({v.px, v.py, v.pz});
                Vec3 normal{n[0] * v.nx + n[3] * v.ny + n[6] * v.nz, n[1] * v.nx + n[4] * v.ny + n[7] * v.nz,
                            n[2] * v.nx + n[5] * v.ny + n[8] * v.nz};
                const float l = normal.length();
                if (l > 0) normal = normal * (1.0f / l);
                cell.vertices.push_back({p.x,
                                         p.y,
                                         p.z,
                                         normal.x,
                                         normal.y,
                                         normal.z,
                                         {colour[0], colour[1], colour[2], colour[3]}});
                cell.min = minOf(cell.min, p);
                cell.max = maxOf(cell.max, p);
                if (m->castShadows) {
                    cell.casterMin = minOf(cell.casterMin, p);
                    cell.casterMax = maxOf(cell.casterMax, p);
                }
            }
            // Triangles keep their outward winding in world space: a mirrored model
            // turns them over, so swap two corners back.
            for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
                const std::uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
                if (mirrored)
                    cell.indices.insert(cell.indices.end(), {base + a, base + c, base + b});
                else
                    cell.indices.insert(cell.indices.end(), {base + a, base + b, base + c});
            }
            if (m->castShadows) cell.casterIndices = cell.indices.size();
            ++cell.meshes;
        }
    }
    for (const StaticCell& c : g.cells_) {
        g.vertexCount_ += c.vertices.size();
        g.triangleCount_ += c.indices.size() / 3;
    }
    return g;
}

} // namespace sc::gfx
