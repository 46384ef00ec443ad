#pragma once
// Navigation meshes kept for the life of the process, by what they were built from:
// the builder's geometry and the walker settings (NavMeshBuilder::fingerprint). A scene
// whose static colliders come out the same (the same scene loaded again, in this run or
// in a later run of the same process) gets the mesh already built. Meshes are immutable,
// so they are shared as they are. Safe from any thread.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/navigation/NavMesh.h"

namespace sc {

class NavMeshCache {
public:
    // The mesh built from this fingerprint, or null.
    static std::shared_ptr<const NavMesh> find(std::uint64_t fingerprint);
    static void store(std::uint64_t fingerprint, std::shared_ptr<const NavMesh> mesh);
    static std::size_t size();
};

} // namespace sc
