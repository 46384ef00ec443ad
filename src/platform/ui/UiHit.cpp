#include "platform/ui/UiHit.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widget.h"

namespace sc {

namespace {

void numberObjects(const SceneObject& o, std::unordered_map<uint64_t, size_t>& order) {
    size_t next = order.size();
    order[o.creationOrder()] = next;
    for (const auto& c : o.children())
        if (const SceneObject* child = c.get()) numberObjects(*child, order);
}

void collectWidgets(const SceneObject& o, bool isCanvasRoot, std::vector<Ref<Widget>>& out) {
    if (!o.activeInHierarchy()) return;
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
    std::unordered_map<uint64_t, size_t> order;
    for (const auto& r : world.roots())
        if (const SceneObject* o = r.get()) numberObjects(*o, order);
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return order[a->object().creationOrder()] < order[b->object().creationOrder()];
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
        for (const SceneObject* o = &hit; o; o = o->parent().get()) {
            for (auto* s : o->getComponents<Selectable>())
                if (s->enabled()) return s->isInteractable() ? Ref<Selectable>(s) : Ref<Selectable>();
            if (o->getComponent<Canvas>()) break;
        }
        return {};
    }
    return {};
}

} // namespace sc
