#pragma once
// Draws the run's scene each frame (frame step 7, onRender): it fills a
// gfx::RenderFrame from the world and hands it to the renderer it was given.
//
// What goes into the frame:
// - the camera: the main camera (sc::mainCamera; a cutscene camera is another camera
//   the game enables), its object's position and rotation, field of view and clip
//   distances. No camera: only the canvases and the ads, over the clear colour;
// - the light: the first lit Light (sc::litLights), shining along its object's
//   forward axis, its shadow mode (None: no shadows), colour and intensity. No light:
//   ambient light only;
// - the run's RenderSettings: the quality level (which sets the shadow map, see
//   gfx::Renderer) and the global fog, whose colour the sky's horizon takes too;
// - every enabled MeshRenderer and the rig of every enabled Animator (RigMeshes) of an
//   active object, and every enabled TextMesh as 3D text. A mesh counts as moving
//   (gfx::MeshInstance::moving: it casts into the shadow map redrawn every frame) from
//   the frame its matrix changes until it has kept still for kSettleFrames frames; a
//   rig always moves;
// - the canvases (CanvasBuilder), the pointer held on a selectable drawing it pressed;
// - the ad networks' on-screen state as test ads (AdOverlayBuilder), when the run has
//   an AdNetworksService;
// - a notice for the player (showNotice), a dark band with a line of text across the
//   top, over everything but the ads, until its time runs out.
// buildFrame() is pure data and needs no GL; onRender() draws only once a renderer is
// attached (window runs), so adding this service to a headless run costs a frame build.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/core/Handle.h"
#include "platform/core/RunService.h"
#include "platform/render/RenderFrame.h"
#include "platform/view/AdOverlayBuilder.h"

namespace sc {

namespace gfx {
class Renderer;
}
class Run;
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
    gfx::Renderer* renderer() const { return renderer_.get(); }
    // Pixels of the drawable the next frames are drawn into.
    void setViewport(int width, int height);

    // Shows `text` on top of the scene until `seconds` of real time have passed
    // (replacing any notice shown before).
    void showNotice(std::string text, double seconds);

    void onRender() override;
    // While the application is paused the window keeps showing the scene as it stood and
    // the ads over it (a full-screen ad counts down and can be closed).
    void onPausedFrame() override { onRender(); }
    // What the last onRender drew (its ads are what the player's pointer can hit).
    const gfx::RenderFrame& lastFrame() const { return last_; }

    static constexpr int kSettleFrames = 30;

private:
    void addWorld(gfx::RenderFrame& frame);
    bool moved(Handle<World> mesh, const gfx::Matrix16& model);

    // Where each MeshRenderer was last drawn and for how many frames it has kept still.
    struct Motion {
        gfx::Matrix16 model{};
        int stillFrames = 0;
        std::uint64_t seen = 0;
    };
    std::unordered_map<Handle<World>, Motion> motion_;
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
