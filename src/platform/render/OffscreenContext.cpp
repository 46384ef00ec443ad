/*
 * Sets up EGL step by step (display, API, configuration, context, optional surface), then builds a
 * framebuffer object that takes all the drawing. The steps depend on each other: GL calls work
 * only once the context is current. A failed step returns null, and the destructor releases
 * whatever exists by then, going by which handles are still unset. create leaves the new context
 * current and its framebuffer bound.
 */
#include "platform/render/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

namespace sc::gfx {
namespace {

// Matches whole names in a space-separated list. A plain strstr would also find
// EGL_EXT_platform_base inside a longer name that starts with it, so both neighbours of the match
// are checked. A null list counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

} // namespace

// EGL's handles are opaque values owned by the EGL library; they are released in the
// destructor in reverse order of creation.
struct OffscreenContext::Egl {
    // The unset values tell the destructor what was never created.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

OffscreenContext::OffscreenContext() : egl_(std::make_unique<Egl>()) {}

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string& error,
                                                           Api api) {
    const bool es = api == Api::Gles30;
    // Owned from the start, so every early return below runs the destructor.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    Egl& egl = *c->egl_;
    // Asked without a display, EGL lists its client extensions, or returns null if it has no such
    // list; that leads to the default display.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    bool surfaceless = hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless");
    if (surfaceless)
        egl.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY) {
        // Cleared here as well, because the configuration and surface steps below must ask for a
        // pbuffer on the default display.
        surfaceless = false;
        egl.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (egl.display == EGL_NO_DISPLAY || eglInitialize(egl.display, nullptr, nullptr) != EGL_TRUE) {
        // Reset so the destructor does not terminate a display that failed to initialise.
        egl.display = EGL_NO_DISPLAY;
        error = "no EGL display";
        return nullptr;
    }
    const char* kind = es ? "OpenGL ES" : "desktop OpenGL";
    // eglCreateContext makes a context for the API bound on this thread, so this must come before
    // it.
    if (eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API) != EGL_TRUE) {
        error = std::string("EGL offers no ") + kind;
        return nullptr;
    }
    // A surface type of 0 asks for no surface support. Leaving the attribute out would mean EGL's
    // default, window support, which a surfaceless display need not offer.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is still a success to EGL, so the count is checked too.
    if (eglChooseConfig(egl.display, configAttributes, &config, 1, &count) != EGL_TRUE || count == 0) {
        error = std::string("no EGL configuration for ") + kind;
        return nullptr;
    }
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.context =
        eglCreateContext(egl.display, config, EGL_NO_CONTEXT, es ? esAttributes : desktopAttributes);
    if (egl.context == EGL_NO_CONTEXT) {
        error = es ? "EGL cannot create an OpenGL ES 3.0 context"
                   : "EGL cannot create an OpenGL 3.3 core context";
        return nullptr;
    }
    if (!surfaceless) {
        // One pixel is enough: drawing goes to the framebuffer object, and the surface only serves
        // to make the context current.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        egl.surface = eglCreatePbufferSurface(egl.display, config, pbufferAttributes);
    }
    // On the surfaceless path the surface is still EGL_NO_SURFACE here.
    if (eglMakeCurrent(egl.display, egl.surface, egl.surface, egl.context) != EGL_TRUE) {
        error = "EGL cannot make the context current";
        return nullptr;
    }
    c->width_ = width;
    c->height_ = height;
    glGenFramebuffers(1, &c->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, c->framebuffer_);
    glGenRenderbuffers(1, &c->colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c->colour_);
    glGenRenderbuffers(1, &c->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c->depth_);
    // Also catches unusable sizes: a width or height of 0 leaves the attachments incomplete.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer is incomplete";
        return nullptr;
    }
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (egl_->context != EGL_NO_CONTEXT) {
        // The glDelete calls act on the current context, which may be another one by now.
        eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context);
        if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
        if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
        // Let go first, since EGL puts off destroying a context while it is current on a thread.
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
    }
    if (egl_->surface != EGL_NO_SURFACE) eglDestroySurface(egl_->display, egl_->surface);
    if (egl_->display != EGL_NO_DISPLAY) eglTerminate(egl_->display);
}

// Leaves the viewport alone. GL first sets it from the surface, not from this framebuffer, so the
// caller has to set it to width() by height().
void OffscreenContext::makeCurrent() {
    eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Reads from whichever context is current, so this one must be. It leaves the read framebuffer
// binding and the pack alignment changed.
std::array<unsigned char, 4> OffscreenContext::pixel(int x, int y) const {
    std::array<unsigned char, 4> rgba{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: at height 100, y = 0 reads row 99.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

} // namespace sc::gfx
