#pragma once
// Forward renderer for one frame's RenderFrame on the current OpenGL 3.3 core or OpenGL ES 3.0
// context.
// Covers: primitive meshes with colour materials (opaque nearest first, then blended
// back to front), all drawn instanced through one DrawList, culled to the camera's
// frustum; one directional light (its angle worked out per vertex) with two shadow maps
// looked up per fragment; linear fog by depth along the view; a gradient sky dome drawn
// last behind everything; 3D text; canvases by sorting order and the test-ad overlays;
// PNG screenshots.
// Does not cover: textures on meshes, more lights, fog on 3D text, post-processing,
// anti-aliasing.
//
// Shadows come from two maps. The static map covers every mesh that has not moved
// lately (MeshInstance::moving false: buildings, trees, the ground) and is drawn only
// when one of its casters, the light or the quality level changes; the moving map
// covers the casters that move, in a box around the camera, and is drawn every frame.
// A fragment takes one filtered tap of the static map and one compared texel of the
// moving map; what cannot receive a moving shadow skips the moving map (a second
// program): the ground outside the screen box where moving shadows can fall, and the
// instances and merged cells that stand in no moving caster's reach (its box swept
// along the light down to the ground).
//
// The sky dome is shaded by its per-vertex gradient alone; the sun's disc and glow are
// added by a second pass of the dome scissored to the sun's screen box, when in view.
// Canvas runs of flat colour skip the texture lookup (see UiBatch).
//
// A 3D picture that changes from one frame to the next is drawn straight into the target
// (which needs a depth buffer); one that stays the same is drawn aside once and copied
// under the canvases while it lasts.
//
// Quality levels (RenderQuality): shadow map sizes and the scale the 3D scene is drawn
// at before it is stretched onto the window (canvases always at full resolution):
//   level  static map  moving map  render scale  coarse meshes
//   0      none        none        0.5           all, light and fog per vertex, stretched
//                                                  without filtering
//   1      none        none        0.75          all
//   2      1024        512         0.75          all
//   3      1024        512         1             far ones (DrawList::kCoarseBeyond)
//   4      2048        512         1             far ones
//   5      2048        1024        1             far ones (the default: every run starts at 5)
// Shadow casters are drawn coarse at every level.
//
// Meshes that never move come merged (RenderFrame::staticGeometry): each visible cull
// cell is one draw, after the instanced opaque meshes but before the ground planes, and
// their casters go into the static shadow map.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Mat4.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrame.h"

namespace sc::gfx {

class GlProgram;
class GpuMesh;
class InstanceBuffer;
class ScaledTarget;
class ShadowMap;
class StaticGeometryBuffers;
class TextureCache;
class UiBatch;

struct RendererOptions {
    std::string fontPath = FontAtlas::kDefaultFontPath;
};

struct RenderQuality {
    int staticMapSize = 0; // 0 = no shadows
    int movingMapSize = 0;
    float renderScale = 1.0f;
    // Meshes farther than this many bounding radii are drawn coarsely tessellated (0: all).
    float coarseBeyond = DrawList::kCoarseBeyond;
    // Light and fog per vertex, no shadows (the lowest level).
    bool simpleShading = false;
    // A scaled scene is stretched filtered; otherwise each window pixel repeats its nearest
    // scene pixel (the lowest level: the filtered stretch was a third of its frame).
    bool smoothStretch = true;
};

struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0; // pixels, from the bottom left
};

struct RenderStats {
    int drawCalls = 0;
    int shadowMapSize = 0;               // the static map's, 0 when this frame drew no shadows
    int staticShadowDraws = 0;           // times the static map was drawn since the renderer started
    int culled = 0;                      // meshes outside the camera's frustum
    int coarseMeshes = 0;                // meshes drawn one by one with the coarse tessellations
    int staticCells = 0;                 // merged static cells drawn
    int sceneWidth = 0, sceneHeight = 0; // pixels the 3D scene was drawn at
    bool reusedScene = false;            // the 3D part was unchanged: the last picture was reused
    bool drawnDirect = false;            // the 3D part changed and was drawn straight into the target
    int skyBandsHidden = 0;              // of the sky dome's bands under the horizon, left out
    bool groundSplit = false;            // the ground took the moving map only where its shadows fall
    bool sunDrawn = false;               // the sun's pass ran (its screen box was in view)
    int movingReceivers = 0;             // opaque instances and merged cells drawn with the moving map
};

class Renderer {
public:
    // Needs a current GL 3.3 core or ES 3.0 context (a Window or an OffscreenContext) for its whole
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

    static RenderQuality quality(int qualityLevel);
    const FontAtlas& font() const { return *font_; }
    RenderStats lastStats() const { return stats_; }
    // The version of the merged geometry (StaticGeometry::version) on the GPU, 0 for none.
    std::uint64_t staticGeometryVersion() const;

private:
    explicit Renderer(Log& log);
    // Into `target` (bound as it is) or, without one, into scene_.
    void drawScene(const RenderFrame& frame, std::optional<unsigned> target);
    void warmUp();
    // Whether `target` has a depth buffer to draw the 3D picture straight into; asked of
    // GL once per target.
    bool hasDepth(unsigned target, bool framebufferObject);
    void drawBatches(const std::vector<DrawBatch>& batches, bool faceCulling, std::size_t from = 0,
                     std::size_t to = SIZE_MAX);
    // The merged static cells: `cells` (indices) or, when null, every cell's casters.
    void drawStaticCells(const std::vector<int>* cells);
    // The opaque batches before `planes` and the merged cells, split between
    // `withMoving` and the static-only program by where the moving shadows reach.
    void drawStanding(const RenderFrame& frame, std::size_t planes, GlProgram& withMoving);
    void drawShadowPass(ShadowMap& map, int size, const std::vector<DrawBatch>& batches,
                        const float* lightViewProjection, bool withStaticCells);
    void drawSky(const RenderFrame& frame, const Mat4& viewRotationProjection);

public:
    struct CameraMatrices {
        Mat4 view, projection, viewProjection, viewRotationProjection;
        Vec3 position, forward;
    };

private:
    // Opaque meshes, then the sky behind them (when asked), then the blended meshes;
    // with `simple`, through the per-vertex program.
    void drawMeshes(const RenderFrame& frame, const CameraMatrices& camera, int shadowMode, bool sky,
                    bool simple);
    void setMeshUniforms(GlProgram& program, const RenderFrame& frame, const CameraMatrices& camera,
                         int shadowMode);
    void drawWorldTexts(const RenderFrame& frame, const float* viewProjection);
    void drawCanvases(const RenderFrame& frame, int width, int height);

    Log& log_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<GlProgram> meshProgram_, staticOnlyProgram_, simpleProgram_, depthProgram_, skyProgram_,
        sunProgram_, upscaleProgram_, uiProgram_, uiSolidProgram_;
    std::unique_ptr<GpuMesh> meshes_[kPrimitiveKindCount], coarseMeshes_[kPrimitiveKindCount];
    std::unique_ptr<GpuMesh> skyMesh_;
    std::unique_ptr<ShadowMap> staticMap_, movingMap_;
    std::unique_ptr<InstanceBuffer> instanceBuffer_;
    std::unique_ptr<StaticGeometryBuffers> staticGeometry_;
    int staticCellCount_ = 0; // cells of the geometry uploaded this frame
    std::unique_ptr<ScaledTarget> scene_;
    std::uint64_t sceneSignature_ = 0; // of the picture scene_ holds
    std::uint64_t lastSignature_ = 0;  // of the last frame's picture, wherever it was drawn
    std::uint64_t lastGeometry_ = 0;   // version of the last frame's merged geometry, 0 for none
    // Where each moving caster's shadow can fall, and the part of the screen that holds
    // them (scene pixels), when that is bounded.
    std::vector<LightBox> movingReaches_;
    ScissorRect movingRect_;
    bool movingReachKnown_ = false;
    unsigned depthQueried_ = ~0u;
    bool targetHasDepth_ = false;
    DrawList list_;
    // What the static map holds: its casters' signature, and its light-space matrices.
    std::uint64_t staticSignature_ = 0;
    Mat4 staticShadow_, movingShadow_; // world to map coordinates in [0, 1]
    float staticBias_ = 0, movingBias_ = 0;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<UiBatch> batch_;
    unsigned int fontTexture_ = 0;
    int width_ = 0, height_ = 0;
    RenderStats stats_;
};

} // namespace sc::gfx
