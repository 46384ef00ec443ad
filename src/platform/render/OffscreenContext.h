#pragma once
// A windowless OpenGL 3.3 core or OpenGL ES 3.0 context through EGL (Mesa's surfaceless
// platform first, then the default display with a small pbuffer), drawing into its own
// framebuffer object of a fixed size. For tests and headless screenshots; nothing is shown.
#include <array>
#include <memory>
#include <string>

namespace sc::gfx {

class OffscreenContext {
public:
    enum class Api { DesktopGl33, Gles30 };
    // Null with the reason in `error` when no EGL or no such context is available.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error,
                                                    Api api = Api::DesktopGl33);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Binds the context and its framebuffer for drawing.
    void makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8 of one pixel, origin top left like screen coordinates.
    std::array<unsigned char, 4> pixel(int x, int y) const;

private:
    struct Egl;
    OffscreenContext();
    std::unique_ptr<Egl> egl_;
    unsigned int framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace sc::gfx
