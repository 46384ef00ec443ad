#include "platform/view/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/animation/Animator.h"
#include "platform/core/Run.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticGeometry.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CameraShake.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiLayout.h"
#include "platform/view/CanvasBuilder.h"
#include "platform/view/HumanoidLook.h"
#include "platform/view/LampGlow.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/RigMeshes.h"
#include "platform/view/StandingFigure.h"
#include "platform/view/ViewMath.h"

namespace sc {

namespace {

static_assert(int(MeshPrimitive::Box) == int(gfx::PrimitiveKind::Box) &&
                  int(MeshPrimitive::Cylinder) == int(gfx::PrimitiveKind::Cylinder) &&
                  int(MeshPrimitive::Sphere) == int(gfx::PrimitiveKind::Sphere) &&
                  int(MeshPrimitive::Capsule) == int(gfx::PrimitiveKind::Capsule) &&
                  int(MeshPrimitive::Plane) == int(gfx::PrimitiveKind::Plane) &&
                  int(MeshPrimitive::Ring) == int(gfx::PrimitiveKind::Ring),
              "scene primitives and renderer primitives list the same shapes in the same order");

// A lit lamp's core is this many times its colour, so that even in shade (ambient light
// only) it comes out at full brightness.
constexpr float kGlowCore = 4.0f;
// The halo: one faint translucent shell round the lamp's position, as a fraction of the
// halo's diameter with its opacity. One only: blended spheres are drawn one by one, far
// to near, and every pixel of each is shaded.
constexpr std::array<std::array<float, 2>, 1> kGlowShells{{{0.7f, 0.18f}}};

void addParticles(ParticleEmitter& emitter, std::vector<gfx::MeshInstance>& out) {
    emitter.advance();
    const Color c = emitter.color;
    const float bright = emitter.glow ? kGlowCore : 1.0f;
    const float life = std::max(emitter.lifetime, 1e-3f);
    for (const ParticleEmitter::Particle& p : emitter.particles()) {
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        const float d = emitter.size * (1.0f + (emitter.endSize - 1.0f) * t);
        out.push_back(
            {.kind = gfx::PrimitiveKind::Sphere,
             .model = view::modelMatrix(p.position, Quat::identity(), {d, d, d}),
             .colour = {c.r * bright, c.g * bright, c.b * bright, std::min(c.a * (1.0f - t), 0.99f)},
             .castShadows = false});
    }
}

void addGlow(const LampGlow& lamp, std::vector<gfx::MeshInstance>& out) {
    const SceneObject& o = lamp.object();
    const Color c = lamp.color;
    const Color core{c.r * kGlowCore, c.g * kGlowCore, c.b * kGlowCore, 1};
    out.push_back({.kind = gfx::PrimitiveKind::Sphere,
                   .model = view::modelMatrix(o.position(), o.rotation(), o.lossyScale()),
                   .colour = core,
                   .castShadows = false});
    for (const auto& [fraction, alpha] : kGlowShells) {
        const float d = lamp.size * fraction;
        out.push_back({.kind = gfx::PrimitiveKind::Sphere,
                       .model = view::modelMatrix(o.position(), Quat::identity(), {d, d, d}),
                       .colour = {core.r, core.g, core.b, alpha},
                       .castShadows = false});
    }
}

} // namespace

SceneRenderer::SceneRenderer(Run& run, AdNetworkSettings adSettings)
    : run_(run), ads_(std::move(adSettings)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::attach(std::unique_ptr<gfx::Renderer> renderer) {
    renderer_ = std::move(renderer);
    if (renderer_) merge_ = true;
    // The merged cells given to an earlier renderer may be on its GPU only.
    if (renderer_ && geometry_ && geometry_->trianglesReleased()) mergedChanged_ = true;
}

void SceneRenderer::onSceneLoaded(const std::string&) { collect_ = true; }

std::unique_ptr<gfx::Renderer> SceneRenderer::detach() { return std::move(renderer_); }

void SceneRenderer::setViewport(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void SceneRenderer::addWorld(gfx::RenderFrame& frame) {
    World& world = run_.world();
    const RenderSettings& settings = RenderSettings::of(run_);
    frame.qualityLevel = settings.qualityLevel();
    frame.fog = {.enabled = settings.fog,
                 .colour = settings.fogColor,
                 .start = settings.fogStartDistance,
                 .end = settings.fogEndDistance};
    if (settings.fog) frame.sky.horizon = frame.fog.colour;

    const Camera* camera = mainCamera(world);
    if (!camera) {
        frame.sky.enabled = false;
        frame.camera.clearColour = {0, 0, 0, 1};
        return;
    }
    const SceneObject& eye = camera->object();
    const Quat eyeRotation = eye.rotation();
    const CameraShake* shake = eye.getComponent<CameraShake>();
    frame.camera.position = eye.position() + (shake && shake->enabled() ? shake->offset() : Vec3{});
    frame.camera.rotation = eyeRotation;
    frame.camera.fovDegrees = camera->fieldOfView;
    frame.camera.nearPlane = camera->nearClip;
    frame.camera.farPlane = camera->farClip;

    auto lights = litLights(world);
    if (lights.empty()) {
        frame.light.enabled = false;
    } else {
        const Light& light = *lights.front();
        frame.light.direction = light.object().forward();
        frame.light.colour = light.color;
        frame.light.intensity = light.intensity;
        frame.light.shadows = light.shadows != LightShadows::None;
    }

    ++frameNumber_;
    const bool collecting = merge_ && collect_;
    if (collecting) {
        // A new scene: what it holds decides anew.
        collect_ = false;
        unmergeable_.clear();
    }
    std::size_t mergedSeen = 0;
    for (const MeshRenderer* mesh : world.findAll<MeshRenderer>()) {
        if (!mesh->enabled()) continue;
        const SceneObject& o = mesh->object();
        const auto kind = gfx::PrimitiveKind(int(mesh->primitive));
        auto it = merge_ ? merged_.find(mesh->slotId()) : merged_.end();
        if (it != merged_.end()) {
            const gfx::MeshInstance& was = it->second.mesh;
            if (was.kind == kind && was.colour == mesh->color && was.castShadows == mesh->castShadows &&
                sameChain(o, it->second)) {
                it->second.seen = frameNumber_;
                ++mergedSeen;
                continue;
            }
        }
        const Mat4 model = view::modelMatrix(o.position(), o.rotation(), o.lossyScale());
        gfx::MeshInstance instance{
            .kind = kind, .model = model, .colour = mesh->color, .castShadows = mesh->castShadows};
        if (merge_) {
            const Handle<World> id = mesh->slotId();
            if (it != merged_.end()) {
                Merged& was = it->second;
                if (was.mesh.model == model && was.mesh.kind == kind && was.mesh.colour == instance.colour &&
                    was.mesh.castShadows == instance.castShadows) {
                    // The chain changed but not where the mesh stands (a parent swapped
                    // for one at the same place): still merged, the chain as it is now.
                    was.links = chainOf(o, was.chain);
                    was.seen = frameNumber_;
                    ++mergedSeen;
                    continue;
                }
                merged_.erase(it);
                unmerge(id, model);
            } else if (collecting && !unmergeable_.contains(id) && mergeable(*mesh, instance)) {
                Merged& added =
                    merged_.emplace(id, Merged{.mesh = instance, .seen = frameNumber_}).first->second;
                added.links = chainOf(o, added.chain);
                ++mergedSeen;
                mergedChanged_ = true;
                continue;
            }
        }
        instance.moving = moved(mesh->slotId(), instance.model);
        frame.meshes.push_back(instance);
    }
    if (merge_) {
        // The lowest quality level draws the merged meshes with its own fewer vertices:
        // built anew when the level crosses into it or out of it.
        const auto detail = frame.qualityLevel == RenderSettings::kLowestQuality
                                ? gfx::StaticGeometry::Detail::Lowest
                                : gfx::StaticGeometry::Detail::Normal;
        if (geometry_ && geometry_->detail() != detail) mergedChanged_ = true;
        updateMerged(mergedSeen, detail);
    }
    frame.staticGeometry = geometry_;
    // Forget the meshes not drawn this frame (destroyed, hidden, disabled).
    if (motion_.size() > frame.meshes.size())
        std::erase_if(motion_, [&](const auto& entry) { return entry.second.seen != frameNumber_; });
    // Lamps, particles and figures move or change from frame to frame: all moving.
    const std::size_t lively = frame.meshes.size();
    // Every emitter on an active object moves on, enabled or not, so that what it has
    // let out finishes its life after it stops.
    for (ParticleEmitter* emitter : world.findAll<ParticleEmitter>()) addParticles(*emitter, frame.meshes);
    for (const LampGlow* lamp : world.findAll<LampGlow>())
        if (lamp->isLit()) addGlow(*lamp, frame.meshes);
    for (const Animator* animator : world.findAll<Animator>()) {
        if (!animator->enabled()) continue;
        const HumanoidLook* look = animator->object().getComponent<HumanoidLook>();
        const std::size_t first = frame.meshes.size();
        RigMeshes::append(*animator, look && look->enabled() ? look->colours() : RigColours{}, frame.meshes);
        for (std::size_t i = first; i < frame.meshes.size(); ++i) frame.meshes[i].moving = true;
    }
    for (StandingFigure* figure : world.findAll<StandingFigure>()) {
        if (!figure->enabled()) continue;
        const HumanoidLook* look = figure->object().getComponent<HumanoidLook>();
        const std::size_t first = frame.meshes.size();
        RigMeshes::append(figure->posed(), look && look->enabled() ? look->colours() : RigColours{},
                          frame.meshes);
        // Bystanders cast no shadow: a crowd of them in the shadow map redrawn every
        // frame cost more than it showed.
        for (std::size_t i = first; i < frame.meshes.size(); ++i) frame.meshes[i].castShadows = false;
    }
    for (std::size_t i = lively; i < frame.meshes.size(); ++i) frame.meshes[i].moving = true;
    for (const TextMesh* text : world.findAll<TextMesh>()) {
        if (!text->enabled() || text->text.empty()) continue;
        const SceneObject& o = text->object();
        frame.texts.push_back({.text = text->text,
                               .model = view::modelMatrix(o.position(), o.rotation(), o.lossyScale()),
                               .lineHeight = text->characterSize,
                               .colour = text->color});
    }
}

int SceneRenderer::chainOf(const SceneObject& object, std::array<Link, kChainLinks>& chain) {
    int n = 0;
    for (const SceneObject* o = &object; o; o = o->parent().get()) {
        if (n == kChainLinks) return 0;
        chain[static_cast<std::size_t>(n++)] = {o->localPosition(), o->localRotation(), o->localScale(),
                                                o->parent().id()};
    }
    return n;
}

bool SceneRenderer::sameChain(const SceneObject& object, const Merged& merged) {
    if (merged.links == 0) return false; // too deep to keep: the matrix decides
    const SceneObject* o = &object;
    for (int i = 0; i < merged.links; ++i, o = o->parent().get()) {
        const Link& was = merged.chain[static_cast<std::size_t>(i)];
        // A parent gone (destroyed) leaves its handle stale: get() finds nothing and the
        // walk below stops early, which counts as a change.
        if (!o || !(was == Link{o->localPosition(), o->localRotation(), o->localScale(), o->parent().id()}))
            return false;
    }
    return true;
}

bool SceneRenderer::mergeable(const MeshRenderer& mesh, const gfx::MeshInstance& instance) {
    if (!gfx::StaticGeometry::accepts(instance)) return false;
    // What moves with a body, an agent or a rig is not still, however still it stands now.
    for (const SceneObject* o = &mesh.object(); o; o = o->parent().get())
        if (o->getComponent<Rigidbody>() || o->getComponent<NavMeshAgent>() || o->getComponent<Animator>())
            return false;
    return true;
}

void SceneRenderer::unmerge(Handle<World> mesh, const Mat4& model) {
    unmergeable_.insert(mesh);
    motion_[mesh] = Motion{.model = model, .stillFrames = 0, .seen = frameNumber_};
    mergedChanged_ = true;
}

void SceneRenderer::updateMerged(std::size_t seen, gfx::StaticGeometry::Detail detail) {
    if (seen < merged_.size()) {
        // Some merged meshes were not drawn this frame: disabled, hidden or destroyed.
        std::erase_if(merged_, [&](const auto& entry) {
            if (entry.second.seen == frameNumber_) return false;
            unmergeable_.insert(entry.first);
            return true;
        });
        mergedChanged_ = true;
    }
    if (!mergedChanged_) return;
    mergedChanged_ = false;
    if (merged_.empty()) {
        geometry_.reset();
        return;
    }
    std::vector<gfx::MeshInstance> meshes;
    meshes.reserve(merged_.size());
    for (const auto& [id, m] : merged_) meshes.push_back(m.mesh);
    // The cells come out the same whatever the order of the map.
    std::sort(meshes.begin(), meshes.end(), [](const gfx::MeshInstance& a, const gfx::MeshInstance& b) {
        return std::lexicographical_compare(a.model.m.begin(), a.model.m.end(), b.model.m.begin(),
                                            b.model.m.end());
    });
    geometry_ = std::make_shared<gfx::StaticGeometry>(gfx::StaticGeometry::build(meshes, detail));
}

bool SceneRenderer::moved(Handle<World> mesh, Mat4& model) {
    // A mesh seen for the first time counts as still: a scene's first frame puts
    // everything in the static shadow map at once.
    auto [it, added] = motion_.try_emplace(mesh, Motion{.model = model, .stillFrames = kSettleFrames});
    Motion& m = it->second;
    m.seen = frameNumber_;
    // A body coming to rest creeps by a few hundred-millionths of a metre a frame until
    // the physics lets it sleep: a change that small is drawn where the mesh stood, so
    // it settles (and joins the static shadows) instead of casting into the moving map.
    if (!added && m.model != model &&
        std::ranges::equal(m.model.m, model.m, [](float a, float b) { return std::fabs(a - b) <= kDrift; }))
        model = m.model;
    if (!added && m.model != model) {
        m.model = model;
        m.stillFrames = 0;
    } else if (m.stillFrames < kSettleFrames) {
        ++m.stillFrames;
    }
    return m.stillFrames < kSettleFrames;
}

gfx::RenderFrame SceneRenderer::buildFrame(int width, int height) {
    gfx::RenderFrame frame;
    addWorld(frame);

    const Input& in = run_.input();
    CanvasView view{.width = float(width), .height = float(height), .pressed = {}};
    const auto pressedAt = [&](float x, float y) {
        const Ref<Selectable> hit = UiHit::topmost(run_.world(), x * UiLayout::referenceWidth / float(width),
                                                   y * UiLayout::referenceHeight / float(height));
        if (const Selectable* s = hit.get()) view.pressed.push_back(s);
    };
    if (width > 0 && height > 0) {
        if (in.mouseHeld) pressedAt(in.mouseX, in.mouseY);
        for (const Input::Touch& t : in.touches())
            if (t.held) pressedAt(t.x, t.y);
    }
    frame.canvases = CanvasBuilder::build(run_, view);

    if (!notice_.empty() && run_.time().realtimeSinceStartup < noticeUntil_) {
        const float w = float(width), h = float(height), band = h * 0.12f;
        frame.canvases.push_back({.sortingOrder = std::numeric_limits<int>::max(),
                                  .items = {{.rect = {0, 0, w, band},
                                             .raycastTarget = false,
                                             .look = gfx::UiImage{.colour = {0, 0, 0, 0.8f}}},
                                            {.rect = {0.03f * w, 0, 0.94f * w, band},
                                             .raycastTarget = false,
                                             .look = gfx::UiText{.text = notice_,
                                                                 .size = band * 0.3f,
                                                                 .colour = {1, 0.85f, 0.3f, 1},
                                                                 .align = gfx::TextAlign::MiddleCenter}}}});
    }
    if (auto* service = run_.service<AdNetworksService>())
        frame.ads = ads_.update(service->networks(), run_.time().realtimeSinceStartup);
    return frame;
}

void SceneRenderer::showNotice(std::string text, double seconds) {
    notice_ = std::move(text);
    noticeUntil_ = run_.time().realtimeSinceStartup + seconds;
}

void SceneRenderer::onRender() {
    last_ = buildFrame(width_, height_);
    if (!renderer_) return;
    if (beforeDraw_) beforeDraw_();
    renderer_->draw(last_, width_, height_);
    // The renderer holds the merged cells on the GPU now: their CPU copy can go. A
    // renderer attached later gets them merged anew (attach()).
    if (geometry_ && !geometry_->trianglesReleased() &&
        renderer_->staticGeometryVersion() == geometry_->version())
        geometry_->releaseTriangles();
}

} // namespace sc
