#pragma once
// The per-instance attributes of the mesh and depth programs in one GL buffer, filled
// once a frame from a DrawList and read by instanced draws:
//   location 2..5  model matrix columns
//   location 6..8  normal matrix columns
//   location 9     colour (rgba)
// The buffer grows as needed and is reused; it is orphaned on each upload so the
// driver need not wait for the previous frame's draws.
#include <epoxy/gl.h>

#include <vector>

#include "platform/render/DrawList.h"

namespace sc::gfx {

class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void upload(const std::vector<InstanceData>& instances);
    // Points the instance attributes of the bound vertex array at instance `first`.
    void bindFrom(int first) const;

private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0; // bytes
};

} // namespace sc::gfx
