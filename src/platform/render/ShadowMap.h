#pragma once
// The directional light's depth map: a depth texture with hardware comparison behind a
// framebuffer, 16 bits a texel (the maps span at most a few hundred metres of depth).
// Resized in place when the quality level asks for another size.
#include <epoxy/gl.h>

namespace sc::gfx {

class ShadowMap {
public:
    // `filtered`: linear filtering with comparison, a 2x2 filtered tap per lookup; without
    // it one texel is compared (a quarter of the texel reads under a software rasteriser).
    explicit ShadowMap(bool filtered) : filtered_(filtered) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the map at `size` squared when it differs; binds it for drawing and
    // clears it. The caller restores its own framebuffer afterwards.
    void beginPass(int size);
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    void release();
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    bool filtered_ = true;
};

} // namespace sc::gfx
