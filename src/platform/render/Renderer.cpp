#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/render/CanvasPainter.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/LightBoxes.h"
#include "platform/render/RenderMath.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/SceneSignature.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/StaticGeometry.h"
#include "platform/render/StaticGeometryBuffers.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"

namespace sc::gfx {
namespace {

// The sky dome: 8 bands of 11.25 degrees above the horizon and 4 under it, down to 22.5
// degrees below it, where the gradient (kSkyVertex) has reached the ground colour. The
// bands under the horizon halve towards it, so the ones a flat layer hides can be left
// out closely (see drawSky).
constexpr int kSkySlices = 24, kSkyStacksAbove = 8, kSkyBandsBelow = 4;
constexpr float kSkyLowest = std::numbers::pi_v<float> / 8;

// How many of the dome's bands under the horizon, from the bottom, lie wholly past
// `coverBelow` radians below it.
int skyBandsHidden(float coverBelow) {
    int hidden = 0;
    while (hidden < kSkyBandsBelow &&
           (hidden + 1 == kSkyBandsBelow ? 0.0f : kSkyLowest / static_cast<float>(2 << hidden)) >= coverBelow)
        ++hidden;
    return hidden;
}

// Pixel size the 3D texts are laid out at before scaling to metres.
constexpr float kWorldTextPixels = 64.0f;

Renderer::CameraMatrices cameraMatrices(const CameraView& camera, float aspect) {
    Renderer::CameraMatrices m;
    const Quat& q = camera.rotation;
    Mat4 rotation = Mat4::rotation(q.x, q.y, q.z, q.w);
    Vec3 right = math::normalize(rotation.transformDirection({1, 0, 0}));
    Vec3 up = math::normalize(rotation.transformDirection({0, 1, 0}));
    m.forward = math::normalize(rotation.transformDirection({0, 0, 1}));
    m.position = camera.position;
    m.view = math::viewFromBasis(m.position, right, up, m.forward);
    float fov = std::clamp(camera.fovDegrees, 1.0f, 179.0f) * std::numbers::pi_v<float> / 180.0f;
    float zNear = std::max(camera.nearPlane, 1e-3f);
    float zFar = std::max(camera.farPlane, zNear * 2);
    m.projection = Mat4::perspective(fov, aspect, zNear, zFar);
    m.viewProjection = m.projection * m.view;
    m.viewRotationProjection = m.projection * math::viewFromBasis({0, 0, 0}, right, up, m.forward);
    return m;
}

void setColour3(GLint location, const Color& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// The pixels of a `width` x `height` target that hold the screen span x0..x1, y0..y1 (in
// pixels, however far outside the target), with a pixel of margin for a filtered edge.
ScissorRect pixelBox(float x0, float y0, float x1, float y1, int width, int height) {
    // Clamped first: a point near the camera's plane lies far beyond any int.
    const auto pixel = [](float v, int size, bool up) {
        const float at = std::clamp(v, -1.0f, static_cast<float>(size) + 1);
        return std::clamp(static_cast<int>(up ? std::ceil(at) + 1 : std::floor(at) - 1), 0, size);
    };
    ScissorRect r;
    r.x = pixel(x0, width, false);
    r.y = pixel(y0, height, false);
    r.width = pixel(x1, width, true) - r.x;
    r.height = pixel(y1, height, true) - r.y;
    return r;
}

// The part of the screen where the moving casters' shadows can fall: the union of the
// screen boxes around each caster's box swept along the light down to the ground. Each
// swept box is clipped at the camera's plane, so a caster behind the camera adds nothing
// and one beside it only what lies in front: a single box round casters far apart would
// often hold the camera and leave the whole screen to the moving map's lookup.
struct MovingShadowRect {
    const Mat4& viewProjection;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;

    // A caster's bounding sphere, and how far along the light it is swept to the ground.
    void addCaster(Vec3 centre, float radius, Vec3 sweep) {
        constexpr float kNearest = 1e-3f; // clip-space w; nearer points are clipped to it
        Vec3 corner[16];
        float w[16];
        for (int k = 0; k < 16; ++k) {
            corner[k] =
                centre + Vec3{k & 1 ? radius : -radius, k & 2 ? radius : -radius, k & 4 ? radius : -radius};
            if (k & 8) corner[k] = corner[k] + sweep;
            w[k] = viewProjection.at(3, 0) * corner[k].x + viewProjection.at(3, 1) * corner[k].y +
                   viewProjection.at(3, 2) * corner[k].z + viewProjection.at(3, 3);
        }
        // The swept box's part in front of the camera lies within its corners there and
        // the points where the lines from those to the corners behind cross the plane.
        for (int i = 0; i < 16; ++i) {
            if (w[i] < kNearest) continue;
            add(corner[i], w[i]);
            for (int j = 0; j < 16; ++j)
                if (w[j] < kNearest)
                    add(corner[i] + (corner[j] - corner[i]) * ((w[i] - kNearest) / (w[i] - w[j])), kNearest);
        }
    }

    // In pixels of a `width` x `height` target; empty when nothing was in front.
    ScissorRect rect(int width, int height) const {
        if (x0 > x1 || y0 > y1) return {};
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        return pixelBox(x0 * w, y0 * h, x1 * w, y1 * h, width, height);
    }

private:
    // `p` at clip-space `w`, in normalised screen coordinates [0, 1].
    void add(Vec3 p, float w) {
        const Vec3 c = viewProjection.transformPoint(p);
        const float sx = c.x / w * 0.5f + 0.5f, sy = c.y / w * 0.5f + 0.5f;
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
    }
};

// The part of a `width` x `height` target where the sun's disc and glow can show: the
// screen box around the cone of directions within ~9 degrees of `toSun` (the glow
// stops at 8.1). False when none of it is in view.
bool sunRect(Vec3 toSun, const Mat4& viewRotationProjection, int width, int height, ScissorRect& rect) {
    constexpr int kRim = 16;
    const float c = std::cos(9.0f * std::numbers::pi_v<float> / 180.0f), s = std::sqrt(1 - c * c);
    const Vec3 a = math::normalize(toSun.cross(std::fabs(toSun.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    const Vec3 b = toSun.cross(a);
    const Mat4& m = viewRotationProjection;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    int behind = 0;
    for (int k = 0; k < kRim; ++k) {
        const float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kRim;
        const Vec3 d = toSun * c + (a * std::cos(phi) + b * std::sin(phi)) * s;
        const float w = m.at(3, 0) * d.x + m.at(3, 1) * d.y + m.at(3, 2) * d.z;
        if (w < 1e-4f) {
            ++behind;
            continue;
        }
        const float sx = ((m.at(0, 0) * d.x + m.at(0, 1) * d.y + m.at(0, 2) * d.z) / w * 0.5f + 0.5f) *
                         static_cast<float>(width);
        const float sy = ((m.at(1, 0) * d.x + m.at(1, 1) * d.y + m.at(1, 2) * d.z) / w * 0.5f + 0.5f) *
                         static_cast<float>(height);
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
    }
    if (behind == kRim) return false;
    if (behind > 0) {
        // The cone crosses the camera's plane: its outline on the screen is unbounded.
        rect = {0, 0, width, height};
        return true;
    }
    rect = pixelBox(x0, y0, x1, y1, width, height);
    return rect.width > 0 && rect.height > 0;
}

// How far along the light a moving caster's bounding sphere is swept to reach `ground`
// (or its own bottom, if that is lower).
Vec3 shadowSweep(Vec3 centre, float radius, float ground, Vec3 lightDirection) {
    const float drop = std::max(centre.y + radius - std::min(ground, centre.y - radius), 0.0f);
    return lightDirection * (drop / -lightDirection.y);
}

// Where one moving caster's shadow can fall: the box around its bounding sphere and the
// same box swept by `sweep`.
LightBox shadowReach(Vec3 centre, float radius, Vec3 sweep) {
    LightBox reach;
    reach.add(centre, {radius, radius, radius});
    reach.add(centre + sweep, {radius, radius, radius});
    return reach;
}

bool touchesBox(const LightBox& box, Vec3 centre, float radius) {
    const float dx = std::max({box.min.x - centre.x, 0.0f, centre.x - box.max.x});
    const float dy = std::max({box.min.y - centre.y, 0.0f, centre.y - box.max.y});
    const float dz = std::max({box.min.z - centre.z, 0.0f, centre.z - box.max.z});
    return dx * dx + dy * dy + dz * dz <= radius * radius;
}

} // namespace

Renderer::Renderer(Log& log) : log_(log) {}

Renderer::~Renderer() {
    if (fontTexture_ != 0) glDeleteTextures(1, &fontTexture_);
}

RenderQuality Renderer::quality(int qualityLevel) {
    switch (std::clamp(qualityLevel, 0, 5)) {
    case 0: return {0, 0, 0.5f, 0.0f, true, false};
    case 1: return {0, 0, 0.75f, 0.0f};
    case 2: return {1024, 512, 0.75f, 0.0f};
    case 3: return {1024, 512, 1.0f};
    case 4: return {2048, 512, 1.0f};
    default: return {2048, 1024, 1.0f};
    }
}

std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error, const RendererOptions& options) {
    // Desktop OpenGL 3.3 core or OpenGL ES 3.0: the calls and the shaders keep to what
    // both have (see GlProgram::header).
    const bool desktop = epoxy_is_desktop_gl() != 0;
    if (epoxy_gl_version() < (desktop ? 33 : 30)) {
        error = std::string(desktop ? "OpenGL 3.3 core" : "OpenGL ES 3.0") +
                " is needed; the current context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(log));
    r->font_ = FontAtlas::load(options.fontPath, error);
    if (!r->font_) return nullptr;
    struct Source {
        std::unique_ptr<GlProgram>& target;
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* vertexPrelude = "";
    };
    const std::string staticOnly = std::string("#define SC_STATIC_SHADOWS_ONLY\n") + shaders::kMeshFragment;
    const std::string sun = std::string("#define SC_SKY_SUN\n") + shaders::kSkyFragment;
    for (const Source& s :
         {Source{r->meshProgram_, "mesh", shaders::kMeshVertex, shaders::kMeshFragment, shaders::kMeshInputs},
          Source{r->staticOnlyProgram_, "mesh-static-shadows", shaders::kMeshVertex, staticOnly.c_str(),
                 shaders::kMeshInputs},
          Source{r->simpleProgram_, "mesh-simple", shaders::kMeshSimpleVertex, shaders::kMeshSimpleFragment,
                 shaders::kMeshInputs},
          Source{r->depthProgram_, "depth", shaders::kDepthVertex, shaders::kDepthFragment},
          Source{r->skyProgram_, "sky", shaders::kSkyVertex, shaders::kSkyFragment},
          Source{r->sunProgram_, "sky-sun", shaders::kSkyVertex, sun.c_str()},
          Source{r->upscaleProgram_, "upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment},
          Source{r->uiProgram_, "ui", shaders::kUiVertex, shaders::kUiFragment},
          Source{r->uiSolidProgram_, "ui-solid", shaders::kUiSolidVertex, shaders::kUiSolidFragment}}) {
        s.target = GlProgram::build(s.name, s.vertex, s.fragment, error, s.vertexPrelude);
        if (!s.target) return nullptr;
    }
    for (int k = 0; k < kPrimitiveKindCount; ++k) {
        r->meshes_[k] = std::make_unique<GpuMesh>(PrimitiveMesh::build(static_cast<PrimitiveKind>(k)));
        r->coarseMeshes_[k] = std::make_unique<GpuMesh>(PrimitiveMesh::coarse(static_cast<PrimitiveKind>(k)));
    }
    r->skyMesh_ = std::make_unique<GpuMesh>(
        PrimitiveMesh::dome(kSkySlices, kSkyStacksAbove, kSkyBandsBelow, kSkyLowest));
    // The moving map's texels are a few centimetres across (it covers a small box around
    // the camera), so one compared texel draws a clean edge there.
    r->staticMap_ = std::make_unique<ShadowMap>(true);
    r->movingMap_ = std::make_unique<ShadowMap>(false, true);
    r->instanceBuffer_ = std::make_unique<InstanceBuffer>();
    r->staticGeometry_ = std::make_unique<StaticGeometryBuffers>();
    r->scene_ = std::make_unique<ScaledTarget>();
    r->textures_ = std::make_unique<TextureCache>(log);
    r->batch_ = std::make_unique<UiBatch>(*r->uiProgram_, *r->uiSolidProgram_, r->textures_->white());

    glGenTextures(1, &r->fontTexture_);
    glBindTexture(GL_TEXTURE_2D, r->fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r->font_->atlasWidth(), r->font_->atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, r->font_->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Coverage becomes alpha over white, so glyphs take the vertex colour.
    // One channel at a time: OpenGL ES has no GL_TEXTURE_SWIZZLE_RGBA.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    r->warmUp();
    log.info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return r;
}

void Renderer::draw(const RenderFrame& frame, int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const int staticDraws = stats_.staticShadowDraws;
    const bool lastReused = stats_.reusedScene;
    stats_ = {};
    stats_.staticShadowDraws = staticDraws;
    batch_->resetStats();
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto target = static_cast<GLuint>(bound);

    const RenderQuality q = quality(frame.qualityLevel);
    stats_.sceneWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * q.renderScale)));
    stats_.sceneHeight =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * q.renderScale)));
    const std::uint64_t signature = SceneSignature::of(frame, stats_.sceneWidth, stats_.sceneHeight);
    const bool fullSize = stats_.sceneWidth == width_ && stats_.sceneHeight == height_;
    stats_.reusedScene = signature == sceneSignature_;
    // A picture that changes from frame to frame (a moving camera) is drawn straight into
    // the target: keeping it aside would cost a copy of every pixel per frame, and under a
    // software rasteriser that copy is a seventh of the frame. Once the 3D part stays the
    // same for a second frame it is drawn aside and reused while only canvases change.
    // A change that follows a reused picture (a menu's camera stepping now and then) is
    // drawn aside at once: it is likely to be reused in turn, and drawn straight it would
    // be drawn a second time, aside, on the next frame. A second change in a row goes
    // straight again.
    // A new set of merged geometry (another scene) goes straight too: its first frame is
    // the heaviest of all (the static shadow pass, the uploads), and the old scene's picture
    // aside, freed first, makes room for it.
    const std::uint64_t geometry = frame.staticGeometry ? frame.staticGeometry->version() : 0;
    const bool newGeometry = geometry != lastGeometry_;
    lastGeometry_ = geometry;
    stats_.drawnDirect = !stats_.reusedScene && fullSize && signature != lastSignature_ &&
                         (!lastReused || newGeometry) && hasDepth(target, bound != 0);
    lastSignature_ = signature;
    bool keptFromTarget = false;
    if (stats_.drawnDirect) {
        // The picture aside is of no use while the picture changes: its colour and depth
        // buffers (7 MiB at 1280x720) are freed before this frame's passes need memory,
        // and made again when a picture stays the same.
        scene_->release();
        sceneSignature_ = 0;
        drawScene(frame, target);
    } else if (!stats_.reusedScene) {
        // At full size the picture to keep is drawn in the target too, with the target's
        // depth buffer, and only its colour is kept: no second depth buffer while it is
        // held (3.5 MiB at 1280x720).
        keptFromTarget = fullSize && hasDepth(target, bound != 0);
        drawScene(frame, keptFromTarget ? std::optional<unsigned>(target) : std::nullopt);
        if (keptFromTarget) scene_->keepColourOf(target, width_, height_);
        sceneSignature_ = signature;
    }
    if (stats_.drawnDirect || keptFromTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    } else if (fullSize) {
        scene_->copyTo(target);
    } else {
        upscaleProgram_->use();
        glUniform1i(upscaleProgram_->uniform("u_scene"), 0);
        scene_->drawTo(target, width_, height_, q.smoothStretch);
        ++stats_.drawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    drawCanvases(frame, width_, height_);
    stats_.drawCalls += batch_->drawCalls();
    // Hands the frame to the rasteriser now: a software one draws it on its own threads
    // while the caller goes on to its next update (see WindowRunner).
    glFlush();
}

std::uint64_t Renderer::staticGeometryVersion() const { return staticGeometry_->version(); }

bool Renderer::hasDepth(GLuint target, bool framebufferObject) {
    if (target != depthQueried_) {
        depthQueried_ = target;
        GLint bits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                              framebufferObject ? GL_DEPTH_ATTACHMENT : GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        targetHasDepth_ = bits > 0;
    }
    return targetHasDepth_;
}

void Renderer::warmUp() {
    // Mesa compiles a shader variant for each new combination of program and state the
    // first time it draws with it: tens of milliseconds each under its software
    // renderer. One small frame with every kind of 3D draw (both windings, blended,
    // both shadow maps, the ground drawn with and without the moving map, fog, sky, 3D
    // text) moves that cost to start-up, before any scene's first frame.
    RenderFrame f;
    f.camera.rotation = Quat::identity();
    f.light = {.direction = {0.3f, -1.0f, 0.4f}, .shadows = true, .shadowDistance = 30};
    f.fog.enabled = true;
    const Mat4 ahead{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    Mat4 mirrored = ahead;
    mirrored[0] = -1;
    f.meshes = {
        {.kind = PrimitiveKind::Box, .model = ahead, .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Box, .model = mirrored, .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Sphere, .model = ahead, .colour = {1, 1, 1, 1}, .moving = true},
        {.kind = PrimitiveKind::Sphere, .model = ahead, .colour = {1, 1, 1, 0.5f}},
        {.kind = PrimitiveKind::Plane, .model = Mat4::translation({0, -1, 5}), .colour = {1, 1, 1, 1}}};
    f.texts = {{.text = "0", .model = ahead}};
    // A flat panel and a glyph: the canvases' two programs.
    f.canvases = {{.items = {{.rect = {0, 0, 8, 8}, .look = UiImage{.colour = {1, 1, 1, 0.5f}}},
                             {.rect = {0, 0, 8, 8}, .look = UiText{.text = "0", .size = 8}}}}};
    f.staticGeometry = std::make_shared<StaticGeometry>(
        StaticGeometry::build({{.kind = PrimitiveKind::Box, .model = ahead, .colour = {1, 1, 1, 1}}}));
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    width_ = height_ = 16;
    stats_.sceneWidth = stats_.sceneHeight = 16;
    // Into the bound framebuffer (the window's, whose format may differ from the
    // offscreen picture's) and aside, as the default level draws; then the lowest level.
    if (hasDepth(static_cast<GLuint>(bound), bound != 0)) drawScene(f, static_cast<GLuint>(bound));
    drawCanvases(f, width_, height_);
    drawScene(f, std::nullopt);
    // The sun ahead, for the sky's second program, both ways again.
    RenderFrame sky;
    sky.camera.rotation = Quat::identity();
    sky.light.direction = {0, -0.3f, -1};
    if (hasDepth(static_cast<GLuint>(bound), bound != 0)) drawScene(sky, static_cast<GLuint>(bound));
    drawScene(sky, std::nullopt);
    f.qualityLevel = 0;
    drawScene(f, std::nullopt);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    width_ = height_ = 0;
    stats_ = {};
    staticSignature_ = sceneSignature_ = lastSignature_ = 0;
    staticGeometry_->update(nullptr);
}

void Renderer::drawScene(const RenderFrame& frame, std::optional<unsigned> target) {
    const RenderQuality q = quality(frame.qualityLevel);
    const CameraMatrices camera =
        cameraMatrices(frame.camera, static_cast<float>(width_) / static_cast<float>(height_));
    const bool shadows = q.staticMapSize > 0 && frame.light.enabled && frame.light.shadows;
    const LightBasis light = LightBasis::along(frame.light.direction);
    Mat4 movingVP;
    if (shadows)
        movingVP = LightBoxes::moving(frame.light, light, camera.position, camera.forward, q.movingMapSize,
                                      movingBias_);
    list_.build(frame, Frustum(camera.viewProjection), camera.position,
                shadows ? Frustum(movingVP) : Frustum(), light, q.coarseBeyond);
    stats_.culled = list_.culled();
    stats_.coarseMeshes = 0;
    for (const auto* batches : {&list_.opaque(), &list_.blended()})
        for (const DrawBatch& b : *batches) stats_.coarseMeshes += b.coarse ? b.count : 0;

    int shadowMode = 0;
    bool redrawStatic = false;
    Mat4 staticVP;
    if (shadows) {
        LightBoxes::Static box =
            LightBoxes::forStatic(light, list_.staticBounds(), camera.position, q.staticMapSize);
        SceneSignature signature;
        signature.add(list_.staticSignature()).add(frame.light.direction);
        signature.add(static_cast<std::uint64_t>(q.staticMapSize)).add(static_cast<std::uint64_t>(box.cell));
        if (signature.value() != staticSignature_ || staticMap_->size() != q.staticMapSize) {
            redrawStatic = true;
            staticSignature_ = signature.value();
            staticVP = box.viewProjection;
            staticShadow_ = LightBoxes::toMapCoordinates() * staticVP;
            staticBias_ = box.depthBias;
            list_.addStaticCasters(frame);
        }
        shadowMode = list_.movingCasters().empty() ? 1 : 2;
        // Each moving caster's reach, to send only what stands in one through the moving
        // map's lookup, and to bound where on screen their shadows can fall. Unbounded
        // with a light from near the horizon.
        movingReaches_.clear();
        const Vec3 d = math::normalize(frame.light.direction);
        movingReachKnown_ = shadowMode == 2 && d.y <= -0.2f;
        if (movingReachKnown_) {
            MovingShadowRect onScreen{camera.viewProjection};
            for (const DrawBatch& b : list_.movingCasters())
                for (int i = b.first; i < b.first + b.count; ++i) {
                    Vec3 centre;
                    float radius;
                    DrawList::boundingSphere(list_.instances()[static_cast<std::size_t>(i)].model, b.kind,
                                             centre, radius);
                    const Vec3 sweep = shadowSweep(centre, radius, list_.lowestGround(), d);
                    movingReaches_.push_back(shadowReach(centre, radius, sweep));
                    onScreen.addCaster(centre, radius, sweep);
                }
            movingRect_ = onScreen.rect(stats_.sceneWidth, stats_.sceneHeight);
        }
        movingShadow_ = LightBoxes::toMapCoordinates() * movingVP;
        stats_.shadowMapSize = q.staticMapSize;
    }
    instanceBuffer_->upload(list_.instances());
    staticGeometry_->update(frame.staticGeometry.get());
    staticCellCount_ = frame.staticGeometry ? static_cast<int>(frame.staticGeometry->cells().size()) : 0;

    glDisable(GL_BLEND);
    if (redrawStatic) {
        drawShadowPass(*staticMap_, q.staticMapSize, list_.staticCasters(), staticVP.data(), true);
        ++stats_.staticShadowDraws;
    }
    if (shadowMode == 2)
        drawShadowPass(*movingMap_, q.movingMapSize, list_.movingCasters(), movingVP.data(), false);

    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, *target);
        glViewport(0, 0, stats_.sceneWidth, stats_.sceneHeight);
    } else {
        scene_->bind(stats_.sceneWidth, stats_.sceneHeight);
    }
    // The sky dome stops below the horizon where its colour has reached the ground's;
    // the clear paints the rest of that colour, far cheaper than shading the dome there.
    const Color& clear = frame.sky.enabled ? frame.sky.ground : frame.camera.clearColour;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawMeshes(frame, camera, shadowMode, frame.sky.enabled, q.simpleShading);
    drawWorldTexts(frame, camera.viewProjection.data());
}

void Renderer::drawBatches(const std::vector<DrawBatch>& batches, bool faceCulling, std::size_t from,
                           std::size_t to) {
    for (std::size_t i = from; i < std::min(to, batches.size()); ++i) {
        const DrawBatch& b = batches[i];
        const GpuMesh& gpu = *(b.coarse ? coarseMeshes_ : meshes_)[static_cast<int>(b.kind)];
        gpu.bind();
        instanceBuffer_->bindFrom(b.first);
        // The world is left-handed and the view mirrors it into GL's eye space, so
        // outward faces show clockwise; a mirrored model flips that once more.
        if (faceCulling) glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        gpu.drawInstanced(b.count);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
}

void Renderer::drawStaticCells(const std::vector<int>* cells) {
    // Vertices in world space: the matrices the programs read are the identity.
    StaticGeometryBuffers::bindIdentity();
    if (cells) {
        for (int c : *cells) {
            staticGeometry_->draw(c, false);
            ++stats_.drawCalls;
            ++stats_.staticCells;
        }
    } else {
        // A shadow pass draws every cell's casters: the static map covers the scene.
        for (int c = 0; c < staticCellCount_; ++c) {
            staticGeometry_->draw(c, true);
            ++stats_.drawCalls;
        }
    }
    glBindVertexArray(0);
}

void Renderer::drawStanding(const RenderFrame& frame, std::size_t planes, GlProgram& withMoving) {
    // Each instance, and each merged cell, goes through the program with the moving map's
    // lookup only when it stands where the moving casters' shadows can fall; the rest
    // (most of a street: the buildings and trees away from the vehicle) skips that lookup.
    // Instances of one batch are drawn in runs of one program each.
    GlProgram* current = &withMoving;
    const auto use = [&](GlProgram& program) {
        if (current == &program) return;
        program.use();
        current = &program;
    };
    const auto& opaque = list_.opaque();
    const auto& instances = list_.instances();
    const auto receives = [&](int index, PrimitiveKind kind) {
        Vec3 centre;
        float radius;
        DrawList::boundingSphere(instances[static_cast<std::size_t>(index)].model, kind, centre, radius);
        return std::any_of(movingReaches_.begin(), movingReaches_.end(),
                           [&](const LightBox& reach) { return touchesBox(reach, centre, radius); });
    };
    for (std::size_t i = 0; i < std::min(planes, opaque.size()); ++i) {
        const DrawBatch& b = opaque[i];
        const GpuMesh& gpu = *(b.coarse ? coarseMeshes_ : meshes_)[static_cast<int>(b.kind)];
        gpu.bind();
        glFrontFace(b.mirrored ? GL_CCW : GL_CW); // see drawBatches
        const int end = b.first + b.count;
        int from = b.first;
        bool run = receives(from, b.kind);
        for (int k = from + 1; k <= end; ++k) {
            if (k < end && receives(k, b.kind) == run) continue;
            use(run ? withMoving : *staticOnlyProgram_);
            instanceBuffer_->bindFrom(from);
            gpu.drawInstanced(k - from);
            ++stats_.drawCalls;
            if (run) stats_.movingReceivers += k - from;
            if (k < end) from = k, run = !run;
        }
    }
    glBindVertexArray(0);
    if (!list_.staticCells().empty() && frame.staticGeometry) {
        glFrontFace(GL_CW); // merged triangles keep their outward winding (see drawBatches)
        StaticGeometryBuffers::bindIdentity();
        const auto& cells = frame.staticGeometry->cells();
        for (int c : list_.staticCells()) {
            const StaticCell& cell = cells[static_cast<std::size_t>(c)];
            const bool run =
                std::any_of(movingReaches_.begin(), movingReaches_.end(), [&](const LightBox& r) {
                    return cell.min.x <= r.max.x && cell.max.x >= r.min.x && cell.min.y <= r.max.y &&
                           cell.max.y >= r.min.y && cell.min.z <= r.max.z && cell.max.z >= r.min.z;
                });
            use(run ? withMoving : *staticOnlyProgram_);
            staticGeometry_->draw(c, false);
            ++stats_.drawCalls;
            ++stats_.staticCells;
            if (run) ++stats_.movingReceivers;
        }
        glBindVertexArray(0);
    }
    use(withMoving);
}

void Renderer::drawShadowPass(ShadowMap& map, int size, const std::vector<DrawBatch>& batches,
                              const float* lightViewProjection, bool withStaticCells) {
    map.beginPass(size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces: planes are one-sided and would otherwise let light through from below.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_->use();
    glUniformMatrix4fv(depthProgram_->uniform("u_lightViewProjection"), 1, GL_FALSE, lightViewProjection);
    drawBatches(batches, false);
    if (withStaticCells) {
        // Merged meshes are closed, and a closed mesh's nearest faces to the light are
        // those facing it: without the faces turned away the map is the same but for a
        // few texels on the outlines (the offset of a steep back face differs), and a
        // software renderer bins (holds in memory) half the triangles.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        drawStaticCells(nullptr);
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
        // The static map is drawn only when its casters or the light change. Waiting here
        // for the rasteriser to finish it keeps a software renderer from holding its
        // binned triangles (the largest pass of a city's frame) while the passes after it
        // are binned too: 6-7 MiB less at the peak of a scene's first frame.
        glFinish();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    map.endPass();
}

void Renderer::drawSky(const RenderFrame& frame, const Mat4& viewRotationProjection) {
    // On the far plane (z = w) behind everything drawn: only uncovered pixels pass.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const Vec3 toSun = math::normalize(frame.light.direction * -1.0f);
    const auto uniforms = [&](GlProgram& p) {
        p.use();
        glUniformMatrix4fv(p.uniform("u_viewRotationProjection"), 1, GL_FALSE, viewRotationProjection.data());
        setColour3(p.uniform("u_zenith"), frame.sky.zenith);
        setColour3(p.uniform("u_horizon"), frame.sky.horizon);
        setColour3(p.uniform("u_ground"), frame.sky.ground);
        glUniform3f(p.uniform("u_toSun"), toSun.x, toSun.y, toSun.z);
        setColour3(p.uniform("u_sunColour"), frame.light.colour, frame.light.enabled ? 1.0f : 0.0f);
    };
    uniforms(*skyProgram_);
    // The bands under the horizon that a flat layer hides from every view ray are left
    // out: they would only be rasterised to fail the depth test.
    stats_.skyBandsHidden = skyBandsHidden(list_.groundCoverBelow());
    skyMesh_->bind();
    skyMesh_->drawFrom(stats_.skyBandsHidden * 6 * kSkySlices);
    ++stats_.drawCalls;
    // The sun and its glow, added over the dome inside the screen box around them.
    ScissorRect box;
    stats_.sunDrawn = frame.light.enabled &&
                      sunRect(toSun, viewRotationProjection, stats_.sceneWidth, stats_.sceneHeight, box);
    if (stats_.sunDrawn) {
        uniforms(*sunProgram_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        skyMesh_->drawFrom(stats_.skyBandsHidden * 6 * kSkySlices);
        ++stats_.drawCalls;
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void Renderer::setMeshUniforms(GlProgram& p, const RenderFrame& frame, const CameraMatrices& camera,
                               int shadowMode) {
    const float* viewProjection = camera.viewProjection.data();
    p.use();
    glUniformMatrix4fv(p.uniform("u_viewProjection"), 1, GL_FALSE, viewProjection);
    glUniform3f(p.uniform("u_cameraForward"), camera.forward.x, camera.forward.y, camera.forward.z);
    glUniformMatrix4fv(p.uniform("u_staticShadow"), 1, GL_FALSE, staticShadow_.data());
    glUniformMatrix4fv(p.uniform("u_movingShadow"), 1, GL_FALSE, movingShadow_.data());
    setColour3(p.uniform("u_ambient"), frame.ambient);
    Vec3 toLight = math::normalize(frame.light.direction * -1.0f);
    glUniform3f(p.uniform("u_toLight"), toLight.x, toLight.y, toLight.z);
    setColour3(p.uniform("u_lightColour"), frame.light.colour,
               frame.light.enabled ? frame.light.intensity : 0.0f);
    glUniform1i(p.uniform("u_shadows"), shadowMode);
    glUniform1i(p.uniform("u_staticMap"), 1);
    glUniform1i(p.uniform("u_movingMap"), 2);
    glUniform2f(p.uniform("u_depthBias"), staticBias_, movingBias_);
    const Vec3& cam = frame.camera.position;
    glUniform3f(p.uniform("u_cameraPosition"), cam.x, cam.y, cam.z);
    glUniform1i(p.uniform("u_fogEnabled"), frame.fog.enabled ? 1 : 0);
    setColour3(p.uniform("u_fogColour"), frame.fog.colour);
    glUniform2f(p.uniform("u_fogRange"), frame.fog.start, frame.fog.end);
}

void Renderer::drawMeshes(const RenderFrame& frame, const CameraMatrices& camera, int shadowMode, bool sky,
                          bool simple) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Without moving casters in view of the moving map, its lookup would only cost.
    GlProgram& p = simple ? *simpleProgram_ : shadowMode == 2 ? *meshProgram_ : *staticOnlyProgram_;
    // The ground outside the moving shadows' part of the screen goes through the program
    // without the moving map's lookup; each ground pixel is still drawn once.
    const bool splitGround = !simple && shadowMode == 2 && movingReachKnown_ &&
                             movingRect_.width * movingRect_.height < stats_.sceneWidth * stats_.sceneHeight;
    stats_.groundSplit = splitGround;
    setMeshUniforms(p, frame, camera, shadowMode);
    if (!simple && shadowMode == 2) setMeshUniforms(*staticOnlyProgram_, frame, camera, shadowMode);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMode > 0 ? staticMap_->texture() : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMode > 1 ? movingMap_->texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    p.use();

    // The planes and the wide flat layers come last among the opaque batches; the
    // merged cells go before them, as they stand on the ground and hide parts of it.
    const auto& opaque = list_.opaque();
    std::size_t planes = 0;
    while (planes < opaque.size() && opaque[planes].kind != PrimitiveKind::Plane && !opaque[planes].ground)
        ++planes;
    if (!simple && shadowMode == 2 && movingReachKnown_) {
        drawStanding(frame, planes, p);
    } else {
        drawBatches(opaque, true, 0, planes);
        if (!list_.staticCells().empty()) {
            glFrontFace(GL_CW); // merged triangles keep their outward winding (see drawBatches)
            drawStaticCells(&list_.staticCells());
        }
    }
    if (splitGround) {
        // The bands around the box without the moving map, then the box with it: the
        // scissor keeps every ground pixel to one of the two programs.
        const ScissorRect& in = movingRect_;
        const int w = stats_.sceneWidth, h = stats_.sceneHeight;
        const ScissorRect around[] = {{0, 0, w, in.y},
                                      {0, in.y + in.height, w, h - in.y - in.height},
                                      {0, in.y, in.x, in.height},
                                      {in.x + in.width, in.y, w - in.x - in.width, in.height}};
        glEnable(GL_SCISSOR_TEST);
        staticOnlyProgram_->use();
        for (const ScissorRect& r : around) {
            if (r.width <= 0 || r.height <= 0) continue;
            glScissor(r.x, r.y, r.width, r.height);
            drawBatches(opaque, true, planes);
        }
        p.use();
        if (in.width > 0 && in.height > 0) {
            glScissor(in.x, in.y, in.width, in.height);
            drawBatches(opaque, true, planes);
        }
        glDisable(GL_SCISSOR_TEST);
    } else {
        drawBatches(opaque, true, planes);
    }
    if (sky) {
        drawSky(frame, camera.viewRotationProjection);
        p.use();
        glEnable(GL_CULL_FACE);
    }
    if (!list_.blended().empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawBatches(list_.blended(), true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void Renderer::drawWorldTexts(const RenderFrame& frame, const float* viewProjection) {
    if (frame.texts.empty()) return;
    Mat4 vp;
    std::copy(viewProjection, viewProjection + 16, vp.m.begin());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // the y flip below turns the glyph quads over
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    CanvasPainter painter(*batch_, *font_, fontTexture_, *textures_);
    for (const WorldText& text : frame.texts) {
        float k = text.lineHeight / kWorldTextPixels;
        batch_->begin(vp * text.model * Mat4::scale({k, -k, 1}));
        painter.text(text.text, {0, 0, 0, 0}, kWorldTextPixels, text.colour, text.align, false);
        batch_->flush();
    }
    glDepthMask(GL_TRUE);
}

void Renderer::drawCanvases(const RenderFrame& frame, int width, int height) {
    if (frame.canvases.empty() && frame.ads.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_->begin(Mat4::ortho(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1));
    CanvasPainter painter(*batch_, *font_, fontTexture_, *textures_);
    painter.paintCanvases(frame.canvases);
    painter.paintAds(frame.ads, static_cast<float>(width), static_cast<float>(height));
    batch_->flush();
    glDisable(GL_BLEND);
}

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
    if (width_ == 0) {
        error = "screenshot '" + path + "': nothing has been drawn yet";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                                      4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up; PNG rows top down. Alpha is forced opaque.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<unsigned char> image(pixels.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(height_ - 1 - y) * stride], stride,
                    &image[static_cast<std::size_t>(y) * stride]);
    for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
    if (stbi_write_png(path.c_str(), width_, height_, 4, image.data(), static_cast<int>(stride)) == 0) {
        error = "screenshot '" + path + "' cannot be written";
        return false;
    }
    log_.info("screenshot saved to " + path);
    return true;
}

} // namespace sc::gfx
