/*
 * Copies each cell's merged triangles into GL buffers and draws a cell with one indexed call.
 * update() compares version numbers and then rebuilds every cell or none. The cells keep the order
 * of geometry->cells(), so an index into that list is also the index draw() takes. In a pass
 * update() comes first, then bindIdentity(), then draw() for each visible cell, all with the GL
 * context current.
 */
#include "platform/render/StaticGeometryBuffers.h"

#include <cstddef>

#include "platform/render/StaticGeometry.h"

namespace sc::gfx {

StaticGeometryBuffers::~StaticGeometryBuffers() { release(); }

// Setting the version back to 0 makes the next update() upload again. The destructor comes through
// here too, so the context must outlive this object.
void StaticGeometryBuffers::release() {
    for (Cell& c : cells_) {
        glDeleteBuffers(1, &c.ibo);
        glDeleteBuffers(1, &c.vbo);
        glDeleteVertexArrays(1, &c.vao);
    }
    cells_.clear();
    version_ = 0;
}

void StaticGeometryBuffers::update(const StaticGeometry* geometry) {
    if (!geometry) {
        if (version_ != 0) release();
        return;
    }
    if (geometry->version() == version_) return;
    // The stale copy goes before the released test: a geometry without triangles leaves no cells
    // and version 0, not the previous build's picture.
    release();
    if (geometry->trianglesReleased()) return;
    version_ = geometry->version();
    for (const StaticCell& in : geometry->cells()) {
        Cell& c = cells_.emplace_back();
        c.indices = static_cast<GLsizei>(in.indices.size());
        c.casterIndices = static_cast<GLsizei>(in.casterIndices);
        glGenVertexArrays(1, &c.vao);
        glGenBuffers(1, &c.vbo);
        glGenBuffers(1, &c.ibo);
        // The vertex array records the index buffer binding and the attribute pointers made while
        // it is bound, so it is bound before them.
        glBindVertexArray(c.vao);
        glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(in.vertices.size() * sizeof(MergedVertex)),
                     in.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(in.indices.size() * sizeof(std::uint32_t)), in.indices.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MergedVertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MergedVertex, nx)));
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(MergedVertex, colour)));
        glVertexAttribDivisor(9, 0);
    }
    // Unbound so that an index buffer bound elsewhere later does not replace the last cell's.
    glBindVertexArray(0);
}

// A disabled attribute array reads these constants. Each attribute is one matrix column: 2 to 5
// the 4x4 model matrix, 6 to 8 the 3x3 normal matrix.
void StaticGeometryBuffers::bindIdentity() {
    glVertexAttrib4f(2, 1, 0, 0, 0);
    glVertexAttrib4f(3, 0, 1, 0, 0);
    glVertexAttrib4f(4, 0, 0, 1, 0);
    glVertexAttrib4f(5, 0, 0, 0, 1);
    glVertexAttrib3f(6, 1, 0, 0);
    glVertexAttrib3f(7, 0, 1, 0);
    glVertexAttrib3f(8, 0, 0, 1);
}

void StaticGeometryBuffers::draw(int index, bool castersOnly) const {
    // at() throws for an index past the end, and for a negative one, which the cast turns into a
    // huge number.
    const Cell& c = cells_.at(static_cast<std::size_t>(index));
    // Casters lie at the front of the index list, so a shadow pass draws a prefix: with 120 of 300
    // indices casting, the first 40 triangles.
    const GLsizei count = castersOnly ? c.casterIndices : c.indices;
    if (count == 0) return;
    glBindVertexArray(c.vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

} // namespace sc::gfx
