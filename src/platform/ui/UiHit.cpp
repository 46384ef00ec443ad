/*
 * Flattens the enabled canvases and their widgets into one bottom-to-top list and hit-tests it
 * from the far end. Canvases are sorted first, then each one's subtree is walked depth-first.
 * Pointer hits therefore follow the same stacking as drawOrder().
 */
#include "platform/ui/UiHit.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widget.h"

namespace sc {

namespace {

// Where an object comes in a walk of the hierarchy (the roots in order, every object
// before its children): its place among its siblings at each level, from its root down.
// Such paths sort as the walk visits the objects, whatever the size of the world.
std::vector<std::size_t> hierarchyPath(const std::vector<Ref<SceneObject>>& roots, const SceneObject& o) {
    // Built from the object up to its root, then reversed. The second child of the first root gets
    // [0, 1]; its parent's [0] is a prefix of that and so sorts first.
    std::vector<std::size_t> path;
    for (const SceneObject* node = &o; node;) {
        const SceneObject* parent = node->parent().get();
        const auto& siblings = parent ? parent->children() : roots;
        const auto at = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const Ref<SceneObject>& s) { return s.get() == node; });
        path.push_back(static_cast<std::size_t>(at - siblings.begin()));
        node = parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Appends an object's widgets before its children's, which puts children on top. An inactive
// object drops its whole subtree.
void collectWidgets(const SceneObject& o, bool isCanvasRoot, std::vector<Ref<Widget>>& out) {
    if (!o.activeInHierarchy()) return;
    // canvasOrder() lists a nested canvas separately; descending here as well would add its
    // widgets twice, and at the wrong depth.
    if (!isCanvasRoot && o.getComponent<Canvas>()) return; // a canvas of its own
    for (auto* w : o.getComponents<Widget>())
        if (w->enabled()) out.push_back(Ref<Widget>(w));
    for (const auto& c : o.children())
        if (const SceneObject* child = c.get()) collectWidgets(*child, false, out);
}

} // namespace

std::vector<Ref<Canvas>> UiHit::canvasOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findAll<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    const std::vector<Ref<SceneObject>> roots = world.roots();
    // Paths are computed once per canvas, so the sort's comparisons need no hierarchy walks.
    std::unordered_map<const Canvas*, std::vector<std::size_t>> place;
    for (const Canvas* c : canvases) place.emplace(c, hierarchyPath(roots, c->object()));
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return place.at(a) < place.at(b);
    });
    std::vector<Ref<Canvas>> out;
    for (Canvas* c : canvases) out.push_back(Ref<Canvas>(c));
    return out;
}

std::vector<Ref<Widget>> UiHit::drawOrder(World& world) {
    std::vector<Ref<Widget>> out;
    for (const auto& c : canvasOrder(world)) collectWidgets(c->object(), true, out);
    return out;
}

Ref<Selectable> UiHit::topmost(World& world, float x, float y) {
    auto widgets = drawOrder(world);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        const Widget& w = **it;
        if (!w.raycastTarget) continue;
        const SceneObject& hit = w.object();
        if (!UiLayout::rectOf(hit).contains(x, y)) continue;
        // The first enabled selectable found on the way up decides, even when it is not
        // interactable: the result is then empty rather than a selectable further up.
        for (const SceneObject* o = &hit; o; o = o->parent().get()) {
            for (auto* s : o->getComponents<Selectable>())
                if (s->enabled()) return s->isInteractable() ? Ref<Selectable>(s) : Ref<Selectable>();
            // Tested after the selectables, so one on the canvas object itself still counts.
            if (o->getComponent<Canvas>()) break;
        }
        return {};
    }
    return {};
}

} // namespace sc
