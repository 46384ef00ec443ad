/*
 * Gathers triangles in a list on the CPU and sends them in one draw call when the texture changes,
 * a new begin() comes or flush() is called. A caller uses begin(), then setTexture() and
 * triangle() or quad() in turn, and ends with flush(), without which the last triangles stay in
 * the list. The current texture decides at flush time which of the two programs draws.
 */
#include "platform/render/UiBatch.h"

#include <cstddef>

#include "platform/render/GlProgram.h"

namespace sc::gfx {

UiBatch::UiBatch(GlProgram& textured, GlProgram& solid, GLuint solidTexture)
    : textured_(textured), solid_(solid), solidTexture_(solidTexture) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers vbo_ with each attribute pointer. flush() replaces the buffer's
    // storage but keeps its name, so this layout is set once.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(UiVertex, x));
    attribute(1, 2, offsetof(UiVertex, u));
    attribute(2, 4, offsetof(UiVertex, r));
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Triangles still waiting belong to the old transform, so they are drawn before it is replaced.
// Clearing both flags makes each program take the new matrix at its next use; the texture carries
// over.
void UiBatch::begin(const Mat4& transform) {
    flush();
    transform_ = transform;
    texturedSet_ = solidSet_ = false;
}

// Setting the same texture again costs nothing and the run goes on, so drawing in the order A, A,
// B, B needs two calls where A, B, A, B needs four.
void UiBatch::setTexture(GLuint texture) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
}

void UiBatch::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void UiBatch::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
    UiVertex a{x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a};
    UiVertex b{x1, y0, 0, u1, v0, c.r, c.g, c.b, c.a};
    UiVertex d{x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a};
    UiVertex e{x0, y1, 0, u0, v1, c.r, c.g, c.b, c.a};
    // Two triangles share the diagonal from a to d: a quad from (0,0) to (10,20) gives (0,0)
    // (10,0) (10,20) and (0,0) (10,20) (0,20).
    triangle(a, b, d);
    triangle(a, d, e);
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    GlProgram& program = texture_ == solidTexture_ ? solid_ : textured_;
    program.use();
    // A reference, so that setting it below marks the flag of the program in use.
    bool& set = &program == &textured_ ? texturedSet_ : solidSet_;
    if (!set) {
        // Both programs keep their uniforms: set once per begin() and program.
        set = true;
        glUniformMatrix4fv(program.uniform("u_transform"), 1, GL_FALSE, transform_.data());
        if (&program == &textured_) glUniform1i(program.uniform("u_texture"), 0);
    }
    // Bound at every flush, because other code may have changed the unit since the last one. The
    // solid program samples nothing and skips this.
    if (&program == &textured_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan and refill: the driver hands out fresh storage instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    // clear() keeps the capacity, so later runs reuse the memory.
    vertices_.clear();
}

} // namespace sc::gfx
