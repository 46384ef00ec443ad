/*
 * Copies a mesh's vertices and 32-bit indices into GL buffers once and records their layout in a
 * vertex array, so a draw needs only that array bound. The draw methods bind nothing themselves,
 * so bind() must come first; InstanceBuffer::bindFrom can add per-instance attributes to the same
 * array.
 */
#include "platform/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sc::gfx {

GpuMesh::GpuMesh(const PrimitiveMesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so this has to come after
    // vao_ is bound and vbo_'s own binding is not what draws rely on.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const { glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr); }

void GpuMesh::drawFrom(int first) const {
    // With 36 indices, a `first` of 40 becomes 36 and draws nothing; 6 draws the last 30, starting
    // at byte 24.
    first = std::clamp(first, 0, static_cast<int>(indexCount_));
    glDrawElements(GL_TRIANGLES, indexCount_ - first, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(GLuint)));
}

void GpuMesh::drawInstanced(int count) const {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

} // namespace sc::gfx
