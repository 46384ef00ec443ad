#pragma once
// A primitive mesh uploaded to the GPU: vertex array with positions at attribute 0 and
// normals at attribute 1, plus its index buffer.
#include <epoxy/gl.h>

#include "platform/render/PrimitiveMesh.h"

namespace sc::gfx {

class GpuMesh {
public:
    explicit GpuMesh(const PrimitiveMesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void bind() const { glBindVertexArray(vao_); }
    void draw() const; // after bind()
    // The indices from `first` on, after bind().
    void drawFrom(int first) const;
    void drawInstanced(int count) const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

} // namespace sc::gfx
