/*
 * Streams per-instance matrices and colours to the GPU and points vertex attributes at them.
 * upload comes first, then bindFrom with the mesh's vertex array bound, since the attribute setup
 * is stored in that array.
 */
#include "platform/render/InstanceBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sc::gfx {

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void InstanceBuffer::upload(const std::vector<InstanceData>& instances) {
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // At least doubles when it grows: from 1000 bytes, a need of 1200 gives 2000 and a need of
    // 2500 gives 2500.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void InstanceBuffer::bindFrom(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The first instance goes into the attribute offsets because GL 3.3 and ES 3.0 have no
    // base-instance draw.
    const auto base = static_cast<std::uintptr_t>(first) * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    // A matrix takes one location per column: model column 2 is location 4, 32 bytes in.
    for (GLuint c = 0; c < 4; ++c) attribute(2 + c, 4, offsetof(InstanceData, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c)
        attribute(6 + c, 3, offsetof(InstanceData, normal) + c * 3 * sizeof(float));
    attribute(9, 4, offsetof(InstanceData, colour));
}

} // namespace sc::gfx
