/*
 * Turns the live widget tree into plain draw items for the renderer, made anew on each build()
 * call. build() takes the canvases in stacking order and hands each to one Builder, whose walk()
 * goes down the hierarchy, parents before children. objectItems() turns the widgets of one object
 * into items with a scaled rectangle and a look. Only the resolved sprite paths outlast the call,
 * kept in the run's statics.
 */
#include "platform/view/CanvasBuilder.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/content/ContentFolder.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/navigation/Radar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiLayout.h"
#include "platform/view/ViewMath.h"

namespace sc {

namespace {

// textLook() casts one enum to the other by number, so both must keep the same order. The first,
// middle and last places are compared here.
static_assert(int(TextAnchor::UpperLeft) == int(gfx::TextAlign::UpperLeft) &&
                  int(TextAnchor::MiddleCenter) == int(gfx::TextAlign::MiddleCenter) &&
                  int(TextAnchor::LowerRight) == int(gfx::TextAlign::LowerRight),
              "text anchors and text alignments list the same places in the same order");

// The file each sprite path of the run resolved to ("" when it was refused).
struct SpriteFiles {
    std::unordered_map<std::string, std::string> files;
};

// Lives for one build() call and holds the view by reference, so the view must outlast it. The two
// axes scale apart: a 1920x1080 window gives 1.5 for both, while 1920x720 gives 1.5 across and 1
// down.
class Builder {
public:
    Builder(Run& run, const CanvasView& view)
        : run_(run), view_(view), sx_(view.width / UiLayout::referenceWidth),
          sy_(view.height / UiLayout::referenceHeight) {}

    gfx::Canvas canvas(const Canvas& c) {
        gfx::Canvas out{.sortingOrder = c.sortingOrder};
        walk(c.object(), true, out.items);
        return out;
    }

private:
    // An inactive object ends the walk for its whole subtree. The root is flagged because it
    // carries a Canvas itself and would otherwise be turned away by the nested canvas test,
    // leaving nothing to draw. That test does not ask whether the nested canvas is enabled.
    void walk(const SceneObject& o, bool isCanvasRoot, std::vector<gfx::CanvasItem>& items) {
        if (!o.activeInHierarchy()) return;
        if (!isCanvasRoot && o.getComponent<Canvas>()) return; // drawn as a canvas of its own
        objectItems(o, items);
        for (const auto& child : o.children())
            if (const SceneObject* c = child.get()) walk(*c, false, items);
    }

    void objectItems(const SceneObject& o, std::vector<gfx::CanvasItem>& items) {
        auto widgets = o.getComponents<Widget>();
        const Button* button = nullptr;
        // Only the first enabled button counts. With none, the images on the object are drawn as
        // ordinary images.
        for (Widget* w : widgets)
            if (auto* b = dynamic_cast<Button*>(w); b && b->enabled()) {
                button = b;
                break;
            }
        // The first enabled image lends the button its colour and texture and is skipped in the
        // loop below, or it would be drawn a second time.
        const Image* buttonImage = nullptr;
        if (button)
            for (Widget* w : widgets)
                if (auto* img = dynamic_cast<Image*>(w); img && img->enabled()) {
                    buttonImage = img;
                    break;
                }
        const gfx::UiRect rect = scaled(UiLayout::rectOf(o));
        for (Widget* w : widgets) {
            if (!w->enabled() || w == buttonImage) continue;
            // The id is taken before the look is chosen, so a widget that ends in the last branch
            // leaves a gap in the numbering. Ids are unique but not gapless.
            gfx::CanvasItem item{.id = nextId_++, .rect = rect, .raycastTarget = w->raycastTarget};
            if (w == button)
                item.look = buttonLook(*button, buttonImage);
            else if (auto* img = dynamic_cast<Image*>(w))
                item.look = imageLook(*img);
            else if (auto* text = dynamic_cast<Text*>(w))
                item.look = textLook(*text);
            else if (auto* slider = dynamic_cast<Slider*>(w))
                item.look = gfx::UiSlider{.value = slider->normalizedValue()};
            else if (auto* toggle = dynamic_cast<Toggle*>(w))
                item.look = gfx::UiToggle{.on = toggle->isOn()};
            else
                continue; // a button after the first one on the object: drawn once
            items.push_back(std::move(item));
        }
        // Handled apart from the widget loop and added after it, so the radar follows the object's
        // own widgets in the item list. It never takes a press.
        if (auto* radar = o.getComponent<Radar>(); radar && radar->enabled())
            items.push_back(
                {.id = nextId_++, .rect = rect, .raycastTarget = false, .look = radarLook(*radar)});
    }

    gfx::UiRect scaled(const WidgetRect& r) const { return {r.x * sx_, r.y * sy_, r.w * sx_, r.h * sy_}; }

    std::string texture(const AssetPath& sprite) const {
        if (sprite.empty()) return {};
        // Resolving follows links on the disk: done once per sprite and run, not per
        // frame. A sprite that leads out of the content folder draws as a flat image.
        auto& files = run_.statics<SpriteFiles>().files;
        auto it = files.find(sprite.path);
        if (it == files.end()) {
            std::string error;
            auto file = ContentFolder::of(run_).resolve(sprite.path, error);
            if (!file) run_.log().warning("Sprite " + error);
            // A refused path is stored as an empty string, so its warning is logged once for the
            // run and not on each frame.
            it = files.emplace(sprite.path, file ? file->string() : std::string()).first;
        }
        return it->second;
    }

    gfx::UiImage imageLook(const Image& img) const {
        return {.colour = img.color, .texturePath = texture(img.sprite), .fillAmount = img.fillAmount()};
    }

    gfx::UiText textLook(const Text& t) const {
        // The size follows the height alone, so a wider window does not enlarge the letters: size
        // 20 in a window 1080 high becomes 30.
        return {.text = t.text,
                .size = float(t.fontSize) * sy_,
                .colour = t.color,
                .align = gfx::TextAlign(int(t.alignment))};
    }

    gfx::UiButton buttonLook(const Button& b, const Image* img) const {
        gfx::UiButton look{.colour = img ? img->color : Color{},
                           .texturePath = img ? texture(img->sprite) : std::string()};
        // Disabled wins over pressed: a button that cannot be used keeps its faded look even with
        // a pointer held on it. Pressed is decided by identity, so the view must hold the address
        // of this very button.
        if (!b.isInteractable())
            look.look = gfx::ButtonLook::Disabled;
        else if (std::find(view_.pressed.begin(), view_.pressed.end(), &b) != view_.pressed.end())
            look.look = gfx::ButtonLook::Pressed;
        return look;
    }

    static gfx::UiRadar radarLook(const Radar& radar) {
        gfx::UiRadar look;
        // Keeps the divisions below away from a zero or negative range; such a radar is drawn
        // without markers.
        if (radar.range <= 0) return look;
        for (const RadarBlip& blip : radar.markersInRange())
            look.markers.push_back({.x = blip.offset.x / radar.range, .y = blip.offset.z / radar.range});
        return look;
    }

    Run& run_;
    const CanvasView& view_;
    float sx_, sy_;
    std::uint32_t nextId_ = 1;
};

} // namespace

std::vector<gfx::Canvas> CanvasBuilder::build(Run& run, const CanvasView& view) {
    // One Builder serves all the canvases, so item ids run on from one canvas to the next and do
    // not repeat within a frame.
    Builder builder(run, view);
    std::vector<gfx::Canvas> out;
    for (const auto& ref : UiHit::canvasOrder(run.world()))
        if (const Canvas* c = ref.get()) out.push_back(builder.canvas(*c));
    return out;
}

} // namespace sc
