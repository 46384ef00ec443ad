#pragma once
// The run's navigation: one navigation mesh per scene, and the frame hook that moves
// the agents.
//
// Meshes: when a scene has finished loading (onSceneLoaded, before the scene events
// fire) its mesh is built from the scene's static colliders (NavSceneGeometry.h) and
// kept in memory by scene name for the rest of the run; loading the same scene again
// reuses it. Built meshes are also kept for the life of the process by what they were
// built from (NavMeshCache), so a later run with the same colliders builds nothing.
// Nothing is written to disk.
//
// Off the main thread (setBuildOffThread, window runs): the colliders are still read at
// onSceneLoaded, but Recast builds on a worker while the rest of the loading frame runs
// and draws; the mesh is handed to the agents at the start of the next frame, before
// any agent moves (agents plan at their first move, so none sees it missing), as soon as
// mesh() is asked, or at once in the loading frame when an agent there already has a
// destination. Headless runs build at once, so every run stays deterministic. A scene with nothing
// walkable has no mesh (one warning line); its agents stay put and warn once per destination. Scenes made by
// code rather than loaded (tests, tools) call rebuild() once their colliders exist.
//
// Agents (onFrameBegin, step 2 of the frame, after time advanced and before the fixed
// steps): every enabled NavMeshAgent of an active object moves by the frame's scaled
// delta, in creation order. Agents join when created and leave when destroyed.
//
// NavigationService::of(run) returns the run's service, adding one with the default
// walker settings if missing. An app that wants other settings adds its own before
// the first scene loads.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RunService.h"
#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace sc {

class Run;
class NavMesh;
class NavMeshAgent;

class NavigationService : public RunService {
public:
    explicit NavigationService(Run& run, NavAgentSettings settings = {});
    ~NavigationService() override;

    static NavigationService& of(Run& run);

    const NavAgentSettings& settings() const { return settings_; }
    // The active scene's mesh (null: none built, or nothing walkable). Waits for a build
    // still running on the worker.
    std::shared_ptr<const NavMesh> mesh();
    bool hasMeshFor(const std::string& sceneName) const {
        return meshes_.count(sceneName) != 0 || (pending_.valid() && pendingScene_ == sceneName);
    }
    void setBuildOffThread(bool offThread) { offThread_ = offThread; }
    // How many scenes have been built (each once per run).
    size_t builds() const { return builds_; }

    // Builds the active scene's mesh again from the static colliders present now,
    // replaces the kept one and hands it to every agent.
    void rebuild();

    void addAgent(NavMeshAgent& agent);

    void onSceneLoaded(const std::string& sceneName) override;
    void onFrameBegin() override;

private:
    // Reads the colliders and builds (or finds) the mesh; off the main thread, leaves
    // the build in pending_ and returns null.
    std::shared_ptr<const NavMesh> build(const std::string& sceneName, bool mayDefer);
    // Takes in a finished (or waits for a running) worker build.
    void settle();
    void handOut();

    Run& run_;
    NavAgentSettings settings_;
    std::map<std::string, std::shared_ptr<const NavMesh>> meshes_;
    std::shared_ptr<const NavMesh> current_;
    std::vector<Ref<NavMeshAgent>> agents_;
    size_t builds_ = 0;
    bool offThread_ = false;
    std::string pendingScene_;
    std::future<NavMeshBuilder::Result> pending_;
    std::uint64_t pendingFingerprint_ = 0;
    std::uint64_t pendingFrame_ = 0; // the frame that loaded the scene being built
};

} // namespace sc
