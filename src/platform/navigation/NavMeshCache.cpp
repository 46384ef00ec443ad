/*
 * Guards one process-wide map from fingerprint to mesh with a mutex; find and store lock
 * separately, so two threads that both miss may each build and store a mesh.
 */
#include "platform/navigation/NavMeshCache.h"

#include <map>
#include <mutex>

namespace sc {
namespace {

struct Store {
    std::mutex lock;
    std::map<std::uint64_t, std::shared_ptr<const NavMesh>> meshes;
};

Store& shared() {
    static Store s;
    return s;
}

} // namespace

std::shared_ptr<const NavMesh> NavMeshCache::find(std::uint64_t fingerprint) {
    Store& s = shared();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.meshes.find(fingerprint);
    return it == s.meshes.end() ? nullptr : it->second;
}

void NavMeshCache::store(std::uint64_t fingerprint, std::shared_ptr<const NavMesh> mesh) {
    if (!mesh) return;
    Store& s = shared();
    std::lock_guard<std::mutex> hold(s.lock);
    // A second store under the same fingerprint replaces the first; holders of the earlier mesh
    // keep it alive.
    s.meshes[fingerprint] = std::move(mesh);
}

std::size_t NavMeshCache::size() {
    Store& s = shared();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.meshes.size();
}

} // namespace sc
