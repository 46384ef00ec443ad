#pragma once
// Forward renderer for one frame's RenderFrame on the current OpenGL 3.3 core context.
// Covers: primitive meshes with colour materials (opaque, then blended back to front),
// one directional light with a shadow map, linear per-fragment fog, a gradient sky
// dome, 3D text, canvases by sorting order and the test-ad overlays, PNG screenshots.
// Does not cover: textures on meshes, more lights, fog on 3D text, post-processing,
// anti-aliasing.
//
// Quality levels switch only the shadows (and only when the light asks for them):
//   0, 1  no shadow map
//   2     1024 squared, one filtered tap
//   3     2048 squared, one filtered tap
//   4     2048 squared, 3x3 filtered taps
//   5     3072 squared, 3x3 filtered taps (4096 halved the frame rate under Mesa's
//         software renderer for little visible gain)
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrame.h"

namespace sc::gfx {

class GlProgram;
class GpuMesh;
class ShadowMap;
class TextureCache;
class UiBatch;

struct RendererOptions {
    std::string fontPath = FontAtlas::kDefaultFontPath;
};

struct ShadowQuality {
    int mapSize = 0; // 0 = no shadows
    bool wideFilter = false;
};

struct RenderStats {
    int drawCalls = 0;
    int shadowMapSize = 0;
};

class Renderer {
public:
    // Needs a current GL 3.3 core context (a Window or an OffscreenContext) for its whole
    // life. On failure returns null with the reason in `error`.
    static std::unique_ptr<Renderer> create(Log& log, std::string& error,
                                            const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the framebuffer bound now, `width` x `height` pixels.
    void draw(const RenderFrame& frame, int width, int height);

    // Writes what the last draw() left in the bound framebuffer as a PNG. Call it after
    // draw() and before the window's swap.
    bool saveScreenshot(const std::string& path, std::string& error) const;

    static ShadowQuality shadowQuality(int qualityLevel);
    const FontAtlas& font() const { return *font_; }
    RenderStats lastStats() const { return stats_; }

private:
    explicit Renderer(Log& log);
    void drawShadowPass(const RenderFrame& frame, const float* lightViewProjection, int mapSize);
    void drawSky(const RenderFrame& frame, const float* viewRotationProjection);
    void drawMeshes(const RenderFrame& frame, const float* viewProjection, const float* lightViewProjection,
                    const ShadowQuality& shadows, float depthBias);
    void drawWorldTexts(const RenderFrame& frame, const float* viewProjection);
    void drawCanvases(const RenderFrame& frame, int width, int height);

    Log& log_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<GlProgram> meshProgram_, depthProgram_, skyProgram_, uiProgram_;
    std::unique_ptr<GpuMesh> meshes_[kPrimitiveKindCount];
    std::unique_ptr<GpuMesh> skyMesh_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<UiBatch> batch_;
    unsigned int fontTexture_ = 0;
    int width_ = 0, height_ = 0;
    RenderStats stats_;
};

} // namespace sc::gfx
