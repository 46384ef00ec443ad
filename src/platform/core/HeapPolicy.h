#pragma once
// How the process's allocator holds on to memory it has been given back.
//
// glibc gives every thread that allocates under contention an arena of its own and keeps
// what is freed in it for later use by that arena; it also raises its threshold for
// mapping large blocks each time one is freed, so later blocks of that size stay in the
// heap after they are freed. A window run has many threads that allocate once and stop
// (the rasteriser's, the audio mixer, the workers that synthesise clips and build
// navigation meshes) and large short-lived blocks at every scene load (parsed scene
// documents, the navigation build's height fields), so both habits leave tens of MiB
// resident that nothing uses again.
namespace sc {

class HeapPolicy {
public:
    // Caps the arenas at two and keeps blocks of kMappedBlockBytes and more in mappings of
    // their own, returned to the system when freed. Call first thing in main, before any
    // thread starts; changes nothing a run computes.
    static void apply();

    // Hands the free memory at the top of the heap and in freed pages back to the
    // system: after a scene load, when its transient blocks are gone.
    static void releaseFree();

    static constexpr int kArenas = 2;
    // Above what a frame allocates and frees again (the renderer's per-frame instance and
    // vertex storage, a few hundred KiB in the city): blocks that size mapped and unmapped
    // every frame would fault every page in again each time.
    static constexpr int kMappedBlockBytes = 4 * 1024 * 1024;
    // Free memory at the top of the heap kept between releaseFree() calls.
    static constexpr int kKeptTopBytes = 16 * 1024 * 1024;
};

} // namespace sc
