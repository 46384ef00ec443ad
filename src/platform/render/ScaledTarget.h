#pragma once
// An offscreen colour texture and depth buffer the 3D scene is drawn into, at the
// window's size or a fraction of it (the quality level's render scale), then copied or
// stretched (linear filtering) onto the window. It also keeps the last picture for
// frames whose 3D part has not changed. The canvases are drawn afterwards at the window's own resolution,
// so text and buttons stay sharp.
#include <epoxy/gl.h>

namespace sc::gfx {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // (Re)creates the buffers at width x height when the size differs, and binds them.
    void bind(int width, int height);
    // Keeps a copy of `source`'s colour (a framebuffer of width x height, whose own depth
    // buffer served to draw it): no depth buffer is held for such a picture (3.5 MiB at
    // 1280x720), the next bind() makes one again. Leaves `source` bound.
    void keepColourOf(GLuint source, int width, int height);
    // Binds `target` (a framebuffer name) and stretches the colour over targetWidth x
    // targetHeight with `upscale` (the upscale program, in use). A drawn triangle: the
    // driver's scaling blit is several times slower under Mesa's software renderer.
    // `smooth`: filtered; otherwise each window pixel takes its nearest scene pixel.
    void drawTo(GLuint target, int targetWidth, int targetHeight, bool smooth) const;
    // Copies the colour 1:1 onto `target` (same size as these buffers).
    void copyTo(GLuint target) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Frees the buffers (the next bind() makes them again).
    void release();

private:
    // Makes the colour texture at width x height and adds or drops the depth buffer;
    // leaves the framebuffer bound.
    void make(int width, int height, bool withDepth);

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace sc::gfx
