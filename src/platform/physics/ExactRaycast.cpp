/*
 * Finds where a line segment first enters a collision shape by solving for the entry point in the
 * shape's own frame. closest gathers broadphase candidates, runs shape on those that accept lets
 * through and keeps the smallest fraction. shape moves the segment into local space, picks a
 * solver by shape type and rotates the normal back to world space. The solvers take d as the whole
 * segment rather than a unit direction, so their t runs from 0 to 1 and serves directly as the
 * hit's fraction.
 */
#include "platform/physics/ExactRaycast.h"

#include <cmath>
#include <vector>

namespace sc {

namespace {

// The box test compares this with a single component of d, the sphere and capsule tests with a
// squared length, where it stands for a length of 1e-6.
constexpr btScalar kParallel = btScalar(1e-12);

struct Entry {
    btScalar t;
    btVector3 normal; // local to the shape
};

// The slab test on a box of half extents h around the origin.
std::optional<Entry> boxEntry(const btVector3& p, const btVector3& d, const btVector3& h) {
    // The range of t that lies inside all slabs handled so far; each slab can only narrow it.
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kParallel) {
            // A segment parallel to a slab stays outside it or inside it for its whole length, so
            // it either misses the box or this axis sets no limit. This also avoids dividing by
            // almost zero.
            if (std::abs(p[i]) > h[i]) return std::nullopt;
            continue;
        }
        // With h = 1, p = -3 and d = 4, t0 is 0.5 and t1 is 1. A negative d gives them in reverse
        // order, hence the swap.
        btScalar t0 = (-h[i] - p[i]) / d[i], t1 = (h[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The slab entered last decides the face that is hit. On a tie, as at an edge, the lower
        // axis keeps it.
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
    }
    // axis is still -1 when every component of d is too small, as for a zero-length segment.
    if (axis < 0 || enter > exit || enter < 0 || enter > 1) return std::nullopt; // inside, or missed
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return Entry{enter, n};
}

std::optional<Entry> sphereEntry(const btVector3& p, const btVector3& d, const btVector3& centre,
                                 btScalar r) {
    const btVector3 m = p - centre;
    // Terms of a*t^2 + 2*b*t + c = 0, with b half the usual coefficient. For p = (-3,0,0), d =
    // (4,0,0), r = 1 around the origin: a = 16, b = -12, c = 8, disc = 16, so t = (12 - 4) / 16 =
    // 0.5.
    const btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
    if (c <= 0 || a < kParallel) return std::nullopt; // inside, or no ray
    const btScalar disc = b * b - a * c;
    if (disc < 0) return std::nullopt;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    return Entry{t, (m + d * t) / r};
}

// A capsule along y: a cylinder of half height hh with a sphere on each end. Its first
// entry is the earliest entry into any of the three.
std::optional<Entry> capsuleEntry(const btVector3& p, const btVector3& d, btScalar r, btScalar hh) {
    // The point of the capsule's axis nearest to the start. The whole capsule is checked here
    // because a start in the cylinder can be outside both spheres, which would then report an
    // entry from within.
    const btScalar along = std::clamp(p.y(), -hh, hh);
    if ((p - btVector3(0, along, 0)).length2() <= r * r) return std::nullopt; // starts inside
    std::optional<Entry> best;
    const auto keep = [&](std::optional<Entry> e) {
        if (e && (!best || e->t < best->t)) best = e;
    };
    keep(sphereEntry(p, d, btVector3(0, hh, 0), r));
    keep(sphereEntry(p, d, btVector3(0, -hh, 0), r));
    const btScalar a = d.x() * d.x() + d.z() * d.z();
    // A ray along y cannot enter through the side, so only the spheres count then.
    if (a >= kParallel) {
        const btScalar b = p.x() * d.x() + p.z() * d.z();
        const btScalar c = p.x() * p.x() + p.z() * p.z() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btVector3 at = p + d * t;
            // The side exists only between the sphere centres. The cylinder's flat ends need no
            // test, since they lie inside the spheres.
            if (t >= 0 && t <= 1 && std::abs(at.y()) <= hh) keep(Entry{t, btVector3(at.x(), 0, at.z()) / r});
        }
    }
    return best;
}

// Collects every object whose bounds the ray crosses.
struct Candidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> objects;

    Candidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        const btScalar length = dir.length();
        if (length > 0) dir /= length;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // dir is a unit vector, so the broadphase measures along the ray in world units and this
        // stops it at the segment's end.
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Every proxy of a collision world belongs to a btCollisionObject.
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

std::optional<ExactRaycast::Hit> ExactRaycast::shape(const btCollisionShape& s, const btTransform& pose,
                                                     const btVector3& from, const btVector3& to) {
    if (s.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(s);
        std::optional<Hit> best;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // Children get the same world segment, so their fractions can be compared directly.
            auto hit = shape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, to);
            if (hit && (!best || hit->fraction < best->fraction)) {
                best = hit;
                // Overwrites any index from a nested compound, so the caller gets the child of the
                // outermost one.
                best->childIndex = i;
            }
        }
        return best;
    }
    const btTransform inv = pose.inverse();
    const btVector3 p = inv * from;
    // A difference of two points takes the rotation but not the translation.
    const btVector3 d = inv.getBasis() * (to - from);
    std::optional<Entry> e;
    switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        e = boxEntry(p, d, static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin());
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        e = sphereEntry(p, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(s).getRadius());
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(s);
        if (capsule.getUpAxis() == 1) e = capsuleEntry(p, d, capsule.getRadius(), capsule.getHalfHeight());
        break;
    }
    default: break; // the empty shape of a body without solid colliders
    }
    if (!e) return std::nullopt;
    // The object stays null here because shape knows only the geometry; closest fills it in.
    return Hit{nullptr, -1, (pose.getBasis() * e->normal).normalized(), e->t};
}

std::optional<ExactRaycast::Hit>
ExactRaycast::closest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                      const std::function<bool(const btCollisionObject&)>& accept) {
    Candidates candidates(from, to);
    world.getBroadphase()->rayTest(from, to, candidates);
    std::optional<Hit> best;
    for (const btCollisionObject* o : candidates.objects) {
        // Asked before the shape test, so rejected objects can neither hide others nor cost a
        // solve.
        if (!accept(*o)) continue;
        auto hit = shape(*o->getCollisionShape(), o->getWorldTransform(), from, to);
        if (hit && (!best || hit->fraction < best->fraction)) {
            best = hit;
            best->object = o;
        }
    }
    return best;
}

} // namespace sc
