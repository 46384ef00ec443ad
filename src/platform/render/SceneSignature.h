#pragma once
// A 64-bit hash of everything in a RenderFrame that shapes the 3D picture (camera,
// light, ambient, fog, sky, quality level, meshes, the merged static meshes' version and
// 3D texts), but not the canvases
// or ads. The renderer keeps the last 3D picture and, while the signature stays the
// same (a menu's still backdrop), draws only the canvases over a copy of it.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/render/RenderFrame.h"
#include "platform/render/StaticGeometry.h"

namespace sc::gfx {

class SceneSignature {
public:
    SceneSignature& add(std::uint64_t v) {
        // FNV-1a, eight bytes at a time folded in one multiply each.
        h_ = (h_ ^ v) * 0x100000001b3ull;
        h_ ^= h_ >> 29;
        return *this;
    }
    SceneSignature& add(float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return add(static_cast<std::uint64_t>(b));
    }
    SceneSignature& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
    SceneSignature& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
    SceneSignature& add(Quat q) { return add(q.x).add(q.y).add(q.z).add(q.w); }
    SceneSignature& add(const Mat4& m) { return add(m.m); }
    template <std::size_t N> SceneSignature& add(const std::array<float, N>& a) {
        for (float f : a) add(f);
        return *this;
    }
    SceneSignature& add(std::string_view s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (char c : s) add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        return *this;
    }
    std::uint64_t value() const { return h_; }

    static std::uint64_t of(const RenderFrame& frame, int width, int height);

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

inline std::uint64_t SceneSignature::of(const RenderFrame& f, int width, int height) {
    SceneSignature s;
    s.add(static_cast<std::uint64_t>(width)).add(static_cast<std::uint64_t>(height));
    s.add(f.camera.position).add(f.camera.rotation).add(f.camera.fovDegrees).add(f.camera.nearPlane);
    s.add(f.camera.farPlane).add(f.camera.clearColour);
    s.add(static_cast<std::uint64_t>(f.light.enabled)).add(f.light.direction).add(f.light.colour);
    s.add(f.light.intensity).add(static_cast<std::uint64_t>(f.light.shadows)).add(f.light.shadowDistance);
    s.add(f.ambient).add(static_cast<std::uint64_t>(f.fog.enabled)).add(f.fog.colour).add(f.fog.start);
    s.add(f.fog.end).add(static_cast<std::uint64_t>(f.sky.enabled)).add(f.sky.zenith).add(f.sky.horizon);
    s.add(f.sky.ground).add(static_cast<std::uint64_t>(f.qualityLevel));
    s.add(f.staticGeometry ? f.staticGeometry->version() : 0);
    s.add(static_cast<std::uint64_t>(f.meshes.size()));
    for (const MeshInstance& m : f.meshes)
        s.add(static_cast<std::uint64_t>(m.kind) << 1 | (m.castShadows ? 1u : 0u)).add(m.model).add(m.colour);
    s.add(static_cast<std::uint64_t>(f.texts.size()));
    for (const WorldText& t : f.texts)
        s.add(t.text).add(t.model).add(t.lineHeight).add(t.colour).add(static_cast<std::uint64_t>(t.align));
    return s.value();
}

} // namespace sc::gfx
