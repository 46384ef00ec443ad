/*
 * Gives each scene one navigation mesh and moves the agents over it every frame. A scene load
 * looks for the mesh by scene name, then in the process-wide cache by fingerprint, and only then
 * runs the builder, inline or on a worker. A worker's result waits in pending_ until settle() puts
 * it in the cache, in meshes_ and, if its scene is still active, in current_. Both callers of
 * build() settle first, so at most one build is pending.
 */
#include "platform/navigation/NavigationService.h"

#include <algorithm>

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavSceneGeometry.h"

namespace sc {

NavigationService::NavigationService(Run& run, NavAgentSettings settings) : run_(run), settings_(settings) {}

NavigationService::~NavigationService() = default;

NavigationService& NavigationService::of(Run& run) {
    if (auto* existing = run.service<NavigationService>()) return *existing;
    return run.addService(std::make_unique<NavigationService>(run));
}

std::shared_ptr<const NavMesh> NavigationService::build(const std::string& sceneName, bool mayDefer) {
    ++builds_;
    NavMeshBuilder builder;
    const size_t colliders = NavSceneGeometry::addStaticColliders(run_.world(), builder);
    const std::string scene = "\"" + sceneName + "\"";
    if (colliders == 0) {
        run_.log().warning("Navigation: scene " + scene + " has no static colliders; its agents cannot walk");
        return nullptr;
    }
    const std::uint64_t fingerprint = builder.fingerprint(settings_);
    // A null from the cache counts as a miss, so colliders that gave no mesh are built again.
    if (auto cached = NavMeshCache::find(fingerprint)) return cached;
    if (mayDefer && offThread_) {
        pendingScene_ = sceneName;
        pendingFingerprint_ = fingerprint;
        // Loads complete before the frame's time advances: this is the next frame number.
        pendingFrame_ = run_.time().frameCount + 1;
        // The worker owns the builder and a copy of the settings, so it touches neither the world
        // nor this service.
        pending_ = std::async(std::launch::async,
                              [b = std::move(builder), settings = settings_] { return b.build(settings); });
        // Null here means "not yet"; onSceneLoaded() tells it from "no mesh" by pending_.valid().
        return nullptr;
    }
    NavMeshBuilder::Result result = builder.build(settings_);
    if (!result.mesh) run_.log().warning("Navigation: no mesh for scene " + scene + ": " + result.error);
    NavMeshCache::store(fingerprint, result.mesh);
    return result.mesh;
}

void NavigationService::settle() {
    if (!pending_.valid()) return;
    // get() blocks until the worker is done and leaves pending_ invalid, so a second settle()
    // returns at once.
    NavMeshBuilder::Result result = pending_.get();
    if (!result.mesh)
        run_.log().warning("Navigation: no mesh for scene \"" + pendingScene_ + "\": " + result.error);
    NavMeshCache::store(pendingFingerprint_, result.mesh);
    meshes_[pendingScene_] = result.mesh;
    if (pendingScene_ == run_.activeSceneName()) {
        current_ = result.mesh;
        handOut();
    }
    pendingScene_.clear();
}

std::shared_ptr<const NavMesh> NavigationService::mesh() {
    settle();
    return current_;
}

void NavigationService::onSceneLoaded(const std::string& sceneName) {
    settle(); // a build for the scene before, if it never got to be used
    auto it = meshes_.find(sceneName);
    // Tests for the entry, not the mesh: a scene kept with a null mesh is not built again.
    if (it != meshes_.end()) {
        current_ = it->second;
    } else {
        current_ = build(sceneName, true);
        if (!pending_.valid()) meshes_.emplace(sceneName, current_);
    }
    handOut();
}

void NavigationService::rebuild() {
    // Without this, an older worker result could later replace the rebuilt mesh.
    settle();
    const std::string& name = run_.activeSceneName();
    current_ = meshes_[name] = build(name, false);
    handOut();
}

void NavigationService::handOut() {
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get()) a->setMesh(current_);
}

void NavigationService::addAgent(NavMeshAgent& agent) { agents_.push_back(Ref<NavMeshAgent>(&agent)); }

// Example: a load while frameCount is 40 sets pendingFrame_ to 41, so the call at 41 may leave the
// worker running, and the call at 42 waits for its mesh.
void NavigationService::onFrameBegin() {
    // In the loading frame nobody needs the mesh yet unless an agent already walks.
    bool needed = !pending_.valid() || pendingFrame_ != run_.time().frameCount;
    for (const Ref<NavMeshAgent>& r : agents_)
        if (NavMeshAgent* a = r.get(); a && a->isActiveAndEnabled() && a->hasDestination()) needed = true;
    if (needed) settle();
    // remove_if keeps the order of the survivors, so agents still move in creation order.
    agents_.erase(
        std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& r) { return !r; }),
        agents_.end());
    const float dt = run_.time().deltaTime;
    World& world = run_.world();
    // A snapshot: an agent's move cannot add or remove agents, but stay safe anyway.
    const std::vector<Ref<NavMeshAgent>> agents = agents_;
    // Each reference is resolved at its turn, so an agent destroyed by an earlier step is skipped.
    for (const Ref<NavMeshAgent>& r : agents)
        if (NavMeshAgent* a = r.get(); a && a->isActiveAndEnabled())
            world.guard(*a, "navigation", [&] { a->step(dt); });
}

} // namespace sc
