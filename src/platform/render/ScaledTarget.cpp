/*
 * Owns one framebuffer with a colour texture and an optional depth renderbuffer, and moves its
 * picture to and from other framebuffers. bind() and keepColourOf() both go through make(), which
 * reallocates only on a size change and otherwise just adds or drops depth. copyTo() and drawTo()
 * then read the colour that was left there, so one of the first two has to come before them.
 */
#include "platform/render/ScaledTarget.h"

namespace sc::gfx {

ScaledTarget::~ScaledTarget() { release(); }

void ScaledTarget::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = vao_ = 0;
    // A zero size makes the next make() with a real size take the rebuild branch.
    width_ = height_ = 0;
}

void ScaledTarget::make(int width, int height, bool withDepth) {
    if (width != width_ || height != height_) {
        release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenVertexArrays(1, &vao_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Tested apart from the size, so a colour-only target gains depth at the same size and keeps
    // its colour texture. After a rebuild depth_ is 0, so the new buffer matches the new size.
    if (withDepth && depth_ == 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    } else if (!withDepth && depth_ != 0) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depth_);
        depth_ = 0;
    }
}

void ScaledTarget::bind(int width, int height) {
    make(width, height, true);
    glViewport(0, 0, width_, height_);
}

void ScaledTarget::keepColourOf(GLuint source, int width, int height) {
    make(width, height, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets both the read and the draw binding, undoing the split made for the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, source);
}

void ScaledTarget::copyTo(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void ScaledTarget::drawTo(GLuint target, int targetWidth, int targetHeight, bool smooth) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetWidth, targetHeight);
    // These three states stay off on return; later draws that need them must enable them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Filtering is stored in the texture, so it is set on every draw in case `smooth` has changed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(vao_);
    // Vertex indices 0, 1 and 2 become clip positions (-1,-1), (3,-1) and (-1,3), which cover the
    // whole viewport. The vertex array holds no attributes, but a core profile needs one bound to
    // draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace sc::gfx
