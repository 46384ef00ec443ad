#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "platform/render/CanvasPainter.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/RenderMath.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"

namespace sc::gfx {
namespace {

using math::Mat4;
using math::Vec3;

// Pixel size the 3D texts are laid out at before scaling to metres.
constexpr float kWorldTextPixels = 64.0f;

Vec3 toVec3(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

struct CameraMatrices {
    Mat4 view, projection, viewProjection, viewRotationProjection;
    Vec3 position, forward;
};

CameraMatrices cameraMatrices(const CameraView& camera, float aspect) {
    CameraMatrices m;
    const auto& q = camera.rotation;
    Mat4 rotation = Mat4::rotation(q[0], q[1], q[2], q[3]);
    Vec3 right = math::normalize(rotation.transformDirection({1, 0, 0}));
    Vec3 up = math::normalize(rotation.transformDirection({0, 1, 0}));
    m.forward = math::normalize(rotation.transformDirection({0, 0, 1}));
    m.position = toVec3(camera.position);
    m.view = math::viewFromBasis(m.position, right, up, m.forward);
    float fov = std::clamp(camera.fovDegrees, 1.0f, 179.0f) * std::numbers::pi_v<float> / 180.0f;
    float zNear = std::max(camera.nearPlane, 1e-3f);
    float zFar = std::max(camera.farPlane, zNear * 2);
    m.projection = Mat4::perspective(fov, aspect, zNear, zFar);
    m.viewProjection = m.projection * m.view;
    m.viewRotationProjection = m.projection * math::viewFromBasis({0, 0, 0}, right, up, m.forward);
    return m;
}

// An orthographic box along the light around the part of the view that gets shadows,
// moved in whole texels so shadow edges do not crawl as the camera moves.
Mat4 lightViewProjection(const DirectionalLight& light, const CameraMatrices& camera, int mapSize,
                         float& depthBias) {
    Vec3 f = math::normalize(toVec3(light.direction));
    if (math::length(f) == 0) f = {0, -1, 0};
    Vec3 upHint = std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 right = math::normalize(math::cross(upHint, f));
    Vec3 up = math::cross(f, right);
    const float radius = std::max(light.shadowDistance, 1.0f) * 0.6f;
    Vec3 centre = camera.position + camera.forward * (radius * 0.8f);
    const float texel = 2 * radius / static_cast<float>(mapSize);
    float cx = std::round(math::dot(right, centre) / texel) * texel;
    float cy = std::round(math::dot(up, centre) / texel) * texel;
    float depth = math::dot(f, centre);
    // Casters up to 100 m towards the light from the box still throw their shadow in.
    float zNear = depth - radius - 100.0f, zFar = depth + radius;
    depthBias = texel / (zFar - zNear);
    Mat4 view = math::viewFromBasis({0, 0, 0}, right, up, f);
    return Mat4::ortho(cx - radius, cx + radius, cy - radius, cy + radius, zNear, zFar) * view;
}

void setColour3(GLint location, const Colour& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

} // namespace

Renderer::Renderer(Log& log) : log_(log) {}

Renderer::~Renderer() {
    if (fontTexture_ != 0) glDeleteTextures(1, &fontTexture_);
}

ShadowQuality Renderer::shadowQuality(int qualityLevel) {
    switch (std::clamp(qualityLevel, 0, 5)) {
    case 2: return {1024, false};
    case 3: return {2048, false};
    case 4: return {2048, true};
    case 5: return {3072, true};
    default: return {0, false};
    }
}

std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error, const RendererOptions& options) {
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "OpenGL 3.3 core is needed; the current context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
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
    };
    for (const Source& s : {Source{r->meshProgram_, "mesh", shaders::kMeshVertex, shaders::kMeshFragment},
                            Source{r->depthProgram_, "depth", shaders::kDepthVertex, shaders::kDepthFragment},
                            Source{r->skyProgram_, "sky", shaders::kSkyVertex, shaders::kSkyFragment},
                            Source{r->uiProgram_, "ui", shaders::kUiVertex, shaders::kUiFragment}}) {
        s.target = GlProgram::build(s.name, s.vertex, s.fragment, error);
        if (!s.target) return nullptr;
    }
    for (int k = 0; k < kPrimitiveKindCount; ++k)
        r->meshes_[k] = std::make_unique<GpuMesh>(PrimitiveMesh::build(static_cast<PrimitiveKind>(k)));
    r->skyMesh_ = std::make_unique<GpuMesh>(PrimitiveMesh::sphere(24, 16));
    r->shadowMap_ = std::make_unique<ShadowMap>();
    r->textures_ = std::make_unique<TextureCache>(log);
    r->batch_ = std::make_unique<UiBatch>(*r->uiProgram_);

    glGenTextures(1, &r->fontTexture_);
    glBindTexture(GL_TEXTURE_2D, r->fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r->font_->atlasWidth(), r->font_->atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, r->font_->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Coverage becomes alpha over white, so glyphs take the vertex colour.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    log.info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return r;
}

void Renderer::draw(const RenderFrame& frame, int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    stats_ = {};
    batch_->resetStats();
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    CameraMatrices camera =
        cameraMatrices(frame.camera, static_cast<float>(width_) / static_cast<float>(height_));
    ShadowQuality shadows = shadowQuality(frame.qualityLevel);
    if (!frame.light.enabled || !frame.light.shadows) shadows = {};
    float depthBias = 0;
    Mat4 lightVP;
    if (shadows.mapSize > 0) {
        lightVP = lightViewProjection(frame.light, camera, shadows.mapSize, depthBias);
        drawShadowPass(frame, lightVP.data(), shadows.mapSize);
        stats_.shadowMapSize = shadows.mapSize;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width_, height_);
    const Colour& clear = frame.camera.clearColour;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.sky.enabled) drawSky(frame, camera.viewRotationProjection.data());
    drawMeshes(frame, camera.viewProjection.data(), lightVP.data(), shadows, depthBias);
    drawWorldTexts(frame, camera.viewProjection.data());
    drawCanvases(frame, width_, height_);
    stats_.drawCalls += batch_->drawCalls();
}

void Renderer::drawShadowPass(const RenderFrame& frame, const float* lightViewProjection, int mapSize) {
    shadowMap_->beginPass(mapSize);
    Mat4 lightVP;
    std::copy(lightViewProjection, lightViewProjection + 16, lightVP.m.begin());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces: planes are one-sided and would otherwise let light through from below.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_->use();
    GLint mvp = depthProgram_->uniform("u_lightModelViewProjection");
    for (const MeshInstance& mesh : frame.meshes) {
        if (!mesh.castShadows || mesh.colour.a < 0.5f) continue;
        Mat4 m = lightVP * Mat4::fromArray(mesh.model);
        glUniformMatrix4fv(mvp, 1, GL_FALSE, m.data());
        const GpuMesh& gpu = *meshes_[static_cast<int>(mesh.kind)];
        gpu.bind();
        gpu.draw();
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawSky(const RenderFrame& frame, const float* viewRotationProjection) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyProgram_->use();
    glUniformMatrix4fv(skyProgram_->uniform("u_viewRotationProjection"), 1, GL_FALSE, viewRotationProjection);
    setColour3(skyProgram_->uniform("u_zenith"), frame.sky.zenith);
    setColour3(skyProgram_->uniform("u_horizon"), frame.sky.horizon);
    setColour3(skyProgram_->uniform("u_ground"), frame.sky.ground);
    Vec3 toSun = math::normalize(toVec3(frame.light.direction) * -1.0f);
    glUniform3f(skyProgram_->uniform("u_toSun"), toSun.x, toSun.y, toSun.z);
    setColour3(skyProgram_->uniform("u_sunColour"), frame.light.colour, frame.light.enabled ? 1.0f : 0.0f);
    skyMesh_->bind();
    skyMesh_->draw();
    ++stats_.drawCalls;
}

void Renderer::drawMeshes(const RenderFrame& frame, const float* viewProjection,
                          const float* lightViewProjection, const ShadowQuality& shadows, float depthBias) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    meshProgram_->use();
    GlProgram& p = *meshProgram_;
    glUniformMatrix4fv(p.uniform("u_viewProjection"), 1, GL_FALSE, viewProjection);
    glUniformMatrix4fv(p.uniform("u_lightViewProjection"), 1, GL_FALSE, lightViewProjection);
    setColour3(p.uniform("u_ambient"), frame.ambient);
    Vec3 toLight = math::normalize(toVec3(frame.light.direction) * -1.0f);
    glUniform3f(p.uniform("u_toLight"), toLight.x, toLight.y, toLight.z);
    setColour3(p.uniform("u_lightColour"), frame.light.colour,
               frame.light.enabled ? frame.light.intensity : 0.0f);
    glUniform1i(p.uniform("u_shadowMode"), shadows.mapSize == 0 ? 0 : shadows.wideFilter ? 2 : 1);
    glUniform1i(p.uniform("u_shadowMap"), 1);
    glUniform1f(p.uniform("u_shadowTexel"),
                shadows.mapSize > 0 ? 1.0f / static_cast<float>(shadows.mapSize) : 0);
    glUniform1f(p.uniform("u_depthBias"), depthBias);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows.mapSize > 0 ? shadowMap_->texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    const auto& cam = frame.camera.position;
    glUniform3f(p.uniform("u_cameraPosition"), cam[0], cam[1], cam[2]);
    glUniform1i(p.uniform("u_fogEnabled"), frame.fog.enabled ? 1 : 0);
    setColour3(p.uniform("u_fogColour"), frame.fog.colour);
    glUniform2f(p.uniform("u_fogRange"), frame.fog.start, frame.fog.end);

    // Opaque meshes grouped by kind; blended ones afterwards from far to near.
    std::vector<std::size_t> opaque, blended;
    for (std::size_t i = 0; i < frame.meshes.size(); ++i)
        (frame.meshes[i].colour.a < 1.0f ? blended : opaque).push_back(i);
    std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
        return frame.meshes[a].kind < frame.meshes[b].kind;
    });
    auto distance = [&](std::size_t i) {
        const Matrix16& m = frame.meshes[i].model;
        Vec3 d{m[12] - cam[0], m[13] - cam[1], m[14] - cam[2]};
        return math::dot(d, d);
    };
    std::sort(blended.begin(), blended.end(),
              [&](std::size_t a, std::size_t b) { return distance(a) > distance(b); });

    GLint modelLocation = p.uniform("u_model"), normalLocation = p.uniform("u_normalMatrix");
    GLint colourLocation = p.uniform("u_colour");
    int boundKind = -1;
    auto drawOne = [&](const MeshInstance& mesh) {
        Mat4 model = Mat4::fromArray(mesh.model);
        // The world is left-handed and the view mirrors it into GL's eye space, so
        // outward faces show clockwise; a mirrored model flips that once more.
        glFrontFace(model.determinant3() < 0 ? GL_CCW : GL_CW);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.data());
        auto normal = model.normalMatrix();
        glUniformMatrix3fv(normalLocation, 1, GL_FALSE, normal.data());
        glUniform4f(colourLocation, mesh.colour.r, mesh.colour.g, mesh.colour.b, mesh.colour.a);
        int kind = static_cast<int>(mesh.kind);
        if (kind != boundKind) {
            meshes_[kind]->bind();
            boundKind = kind;
        }
        meshes_[kind]->draw();
        ++stats_.drawCalls;
    };
    for (std::size_t i : opaque) drawOne(frame.meshes[i]);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (std::size_t i : blended) drawOne(frame.meshes[i]);
        glDepthMask(GL_TRUE);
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
        batch_->begin(vp * Mat4::fromArray(text.model) * Mat4::scale({k, -k, 1}));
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
