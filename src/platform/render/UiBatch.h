#pragma once
// Collects textured, coloured triangles and draws them in as few calls as the texture
// changes allow. Used for canvases (pixel space, y down) and for 3D text (world space).
// Colour = texture * vertex colour; single-channel atlases are swizzled to white with
// coverage in alpha, so one shader serves images and glyphs. Runs on the flat white
// texture (rectangles, lines, untextured images) go through a second program that
// takes the vertex colour alone: a software rasteriser would otherwise filter a texel
// of white for every pixel of every panel.
#include <epoxy/gl.h>

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"

namespace sc::gfx {

class GlProgram;

struct UiVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class UiBatch {
public:
    // `solidTexture` is the flat white texture, whose runs `solid` draws without sampling.
    UiBatch(GlProgram& textured, GlProgram& solid, GLuint solidTexture);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Starts a run with this transform (pixels or world to clip space).
    void begin(const Mat4& transform);
    void setTexture(GLuint texture);
    void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Axis-aligned quad in the xy plane at z = 0.
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color colour);
    void flush();
    int drawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

private:
    GlProgram &textured_, &solid_;
    GLuint solidTexture_ = 0;
    Mat4 transform_;
    bool texturedSet_ = false, solidSet_ = false; // whose uniforms are set, within one begin()
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    std::vector<UiVertex> vertices_;
    int drawCalls_ = 0;
};

} // namespace sc::gfx
