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
    // `copied`: the map is drawn into one texture and sampled from a copy of it made by
    // endPass(), for a map drawn anew every frame (see endPass).
    explicit ShadowMap(bool filtered, bool copied = false) : filtered_(filtered), copied_(copied) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the map at `size` squared when it differs; binds it for drawing and
    // clears it. The caller restores its own framebuffer afterwards.
    void beginPass(int size);
    // After the pass's draws: a copied map copies its depth into the texture the
    // programs sample. Binds the read and draw framebuffers; the caller binds its own.
    void endPass();
    // The texture to sample: the copy for a copied map.
    GLuint texture() const { return copied_ ? copy_ : texture_; }
    int size() const { return size_; }

private:
    void release();
    void setUp(GLuint texture) const;
    GLuint framebuffer_ = 0, texture_ = 0;
    GLuint copy_ = 0, copyFramebuffer_ = 0; // a copied map's sampled texture and its framebuffer
    int size_ = 0;
    bool filtered_ = true;
    bool copied_ = false;
};

} // namespace sc::gfx
