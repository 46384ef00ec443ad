#pragma once
// Draws the run's scene each frame (frame step 7, onRender): it fills a
// gfx::RenderFrame from the world and hands it to the renderer it was given.
//
// What goes into the frame:
// - the camera: the main camera (sc::mainCamera; a cutscene camera is another camera
//   the game enables), its object's position and rotation, field of view and clip
//   distances, moved by its CameraShake if it has one. No camera: only the canvases and the ads, over the
//   clear colour;
// - the light: the first lit Light (sc::litLights), shining along its object's
//   forward axis, its shadow mode (None: no shadows), colour and intensity. No light:
//   ambient light only;
// - the run's RenderSettings: the quality level (which sets the shadow map, see
//   gfx::Renderer) and the global fog, whose colour the sky's horizon takes too;
// - every enabled MeshRenderer, the rig of every enabled Animator and StandingFigure
//   (RigMeshes, a StandingFigure posed here), every lit LampGlow (a bright core and a
//   halo) and the particles of every ParticleEmitter (moved on here, once per frame
//   drawn), of active objects, and every enabled TextMesh as 3D text. A mesh counts as
//   moving (gfx::MeshInstance::moving: it casts into the shadow map redrawn every frame)
//   from the frame its matrix changes (by more than kDrift) until it has kept still for
//   kSettleFrames frames; rigs, figures, lamps and particles always move;
// - in window runs (and when setMergeStatic asks), the meshes that never move merged
//   into gfx::StaticGeometry instead: at the first frame after a scene load, each
//   enabled opaque small MeshRenderer with no Rigidbody, NavMeshAgent or Animator on its
//   object or a parent joins it. Every frame checks each merged mesh against what was
//   merged; one that moved, changed colour or shadow mode, or went (disabled, hidden,
//   destroyed) leaves for good and is drawn on its own again (counted as moving from
//   that frame), and the rest are merged anew in that frame. At the lowest quality level
//   they are merged with its fewer vertices (StaticGeometry::Detail::Lowest), anew in the
//   frame the level moves into it or out of it;
// - the canvases (CanvasBuilder), the pointer held on a selectable drawing it pressed;
// - the ad networks' on-screen state as test ads (AdOverlayBuilder::update, built again
//   only in the frames where what the networks show changed), when the run has an
//   AdNetworksService;
// - a notice for the player (showNotice), a dark band with a line of text across the
//   top, over everything but the ads, until its time runs out.
// buildFrame() is pure data and needs no GL; onRender() draws only once a renderer is
// attached (window runs), so adding this service to a headless run costs a frame build.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/core/Handle.h"
#include "platform/core/RunService.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/StaticGeometry.h"
#include "platform/view/AdOverlayBuilder.h"

namespace sc {

namespace gfx {
class Renderer;
} // namespace gfx
class MeshRenderer;
class Run;
class SceneObject;
class World;

class SceneRenderer : public RunService {
public:
    // `adSettings` gives the show times the full-screen ads count down from.
    explicit SceneRenderer(Run& run, AdNetworkSettings adSettings = {});
    ~SceneRenderer() override;

    gfx::RenderFrame buildFrame(int width, int height);

    // The renderer to draw with; it needs its GL context current whenever a frame runs
    // and must be detached (destroyed) before that context goes.
    void attach(std::unique_ptr<gfx::Renderer> renderer);
    std::unique_ptr<gfx::Renderer> detach();
    // Merging still meshes is on in window runs (from attach()); tests turn it on here.
    void setMergeStatic(bool merge) { merge_ = merge; }
    // The merged meshes of the last frame (null when none).
    const gfx::StaticGeometry* staticGeometry() const { return geometry_.get(); }
    gfx::Renderer* renderer() const { return renderer_.get(); }
    // Pixels of the drawable the next frames are drawn into.
    void setViewport(int width, int height);

    // Shows `text` on top of the scene until `seconds` of real time have passed
    // (replacing any notice shown before).
    void showNotice(std::string text, double seconds);

    void onSceneLoaded(const std::string& sceneName) override;
    void onRender() override;
    // While the application is paused the window keeps showing the scene as it stood and
    // the ads over it (a full-screen ad counts down and can be closed).
    void onPausedFrame() override { onRender(); }
    // Called in onRender after the frame is built and before it is drawn (window runs
    // show the previous frame there; see WindowRunner).
    void setBeforeDraw(std::function<void()> beforeDraw) { beforeDraw_ = std::move(beforeDraw); }
    // What the last onRender drew (its ads are what the player's pointer can hit).
    const gfx::RenderFrame& lastFrame() const { return last_; }

    static constexpr int kSettleFrames = 30;
    // The largest change of a mesh's matrix (in each element: metres for its place) that
    // does not count as a move.
    static constexpr float kDrift = 1e-4f;

private:
    std::function<void()> beforeDraw_;
    void addWorld(gfx::RenderFrame& frame);
    // Whether the mesh counts as moving; a change within kDrift puts back in `model` the
    // matrix it was last drawn with.
    bool moved(Handle<World> mesh, Mat4& model);
    // Whether a mesh found while collecting may join the merged ones.
    static bool mergeable(const MeshRenderer& mesh, const gfx::MeshInstance& instance);
    // Leaves the merge for good; the mesh is drawn moving from this frame.
    void unmerge(Handle<World> mesh, const Mat4& model);
    void updateMerged(std::size_t seen, gfx::StaticGeometry::Detail detail);

    // Where each MeshRenderer was last drawn and for how many frames it has kept still.
    struct Motion {
        Mat4 model{};
        int stillFrames = 0;
        std::uint64_t seen = 0;
    };
    std::unordered_map<Handle<World>, Motion> motion_;

    // One level of a merged mesh's object chain as it stood when last checked: the
    // object's own pose and its parent. While every level is the same the world matrix
    // is too, so a still mesh costs a walk up its chain per frame, without the matrix.
    struct Link {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Handle<World> parent;
        bool operator==(const Link&) const = default;
    };
    static constexpr int kChainLinks = 5; // deeper chains compare their matrices
    struct Merged {
        gfx::MeshInstance mesh;
        std::uint64_t seen = 0;
        std::array<Link, kChainLinks> chain{};
        int links = 0; // 0: deeper than kChainLinks
    };
    static int chainOf(const SceneObject& object, std::array<Link, kChainLinks>& chain);
    static bool sameChain(const SceneObject& object, const Merged& merged);
    bool merge_ = false;
    bool collect_ = true; // at the next frame, look for meshes to merge
    bool mergedChanged_ = false;
    std::unordered_map<Handle<World>, Merged> merged_;
    std::unordered_set<Handle<World>> unmergeable_; // left the merge during this scene
    // Its triangles are released once the renderer has them (see onRender).
    std::shared_ptr<gfx::StaticGeometry> geometry_;
    std::uint64_t frameNumber_ = 0;

    Run& run_; // owns this service
    AdOverlayBuilder ads_;
    std::unique_ptr<gfx::Renderer> renderer_;
    int width_ = 1280, height_ = 720;
    gfx::RenderFrame last_;
    std::string notice_;
    double noticeUntil_ = 0; // real time since start, s
};

} // namespace sc
