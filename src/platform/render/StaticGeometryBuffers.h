#pragma once
// The GPU copy of a StaticGeometry: one vertex array per cell, with positions at
// attribute 0, normals at 1 and the colour at 9, the attribute the instanced meshes
// take their colour from. The instance attributes of the model and normal matrices
// (2 to 8) stay disabled, so the mesh and depth programs read the constant identity
// that bindIdentity() sets: the vertices are in world space already.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace sc::gfx {

class StaticGeometry;

class StaticGeometryBuffers {
public:
    StaticGeometryBuffers() = default;
    ~StaticGeometryBuffers();
    StaticGeometryBuffers(const StaticGeometryBuffers&) = delete;
    StaticGeometryBuffers& operator=(const StaticGeometryBuffers&) = delete;

    // Uploads `geometry` unless this version is already held; null frees everything. A
    // geometry whose triangles were released (StaticGeometry::releaseTriangles) is not
    // held: nothing is drawn from it.
    void update(const StaticGeometry* geometry);
    // The version held, 0 for none.
    std::uint64_t version() const { return version_; }
    // The constant model and normal matrices the merged vertices are drawn with; call
    // before the first draw of a pass (they are context state, shared by every array).
    static void bindIdentity();
    // Draws cell `index`: its casters only (a shadow pass) or all of it.
    void draw(int index, bool castersOnly) const;

private:
    struct Cell {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indices = 0, casterIndices = 0;
    };
    void release();
    std::vector<Cell> cells_;
    std::uint64_t version_ = 0;
};

} // namespace sc::gfx
