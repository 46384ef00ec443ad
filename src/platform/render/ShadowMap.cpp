#include "platform/render/ShadowMap.h"

namespace sc::gfx {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (copy_ != 0) glDeleteTextures(1, &copy_);
    if (copyFramebuffer_ != 0) glDeleteFramebuffers(1, &copyFramebuffer_);
    texture_ = framebuffer_ = copy_ = copyFramebuffer_ = 0;
    size_ = 0;
}

namespace {

// A framebuffer that draws into `texture`'s depth only, left bound.
GLuint depthOnlyFramebuffer(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // No colour attachment (glDrawBuffer is desktop only; glDrawBuffers is in both).
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return framebuffer;
}

} // namespace

void ShadowMap::setUp(GLuint texture) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    const GLint filter = filtered_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void ShadowMap::beginPass(int size) {
    if (size != size_) {
        release();
        size_ = size;
        glGenTextures(1, &texture_);
        setUp(texture_);
        if (copied_) {
            glGenTextures(1, &copy_);
            setUp(copy_);
            copyFramebuffer_ = depthOnlyFramebuffer(copy_);
        }
        framebuffer_ = depthOnlyFramebuffer(texture_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::endPass() {
    if (!copied_ || size_ == 0) return;
    // A software rasteriser draws a pass on its own threads after the call that asked for
    // it has returned. Sampling the texture that pass still writes made every draw of the
    // frame that binds it slow (a driven scene's frame about 8 % longer, measured under
    // llvmpipe); a same-size depth copy waits for the pass once and copies 2 bytes a
    // texel, and the frame then samples a texture no pass writes.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

} // namespace sc::gfx
