/*
 * Checks how a point on the screen finds its widget and how pointers then work it. The first tests
 * build canvases of images and buttons and ask UiHit and UiLayout directly, in canvas units of
 * 1280 by 720: the topmost raycast target is found first, then the nearest enabled selectable on
 * its object or above it. The pointer tests go through UiInputService: they set the run's Input in
 * pixels of a 640 by 360 window and advance a frame. A press ties its pointer to the widget until
 * the release, wherever the pointer moves meanwhile.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiInputService.h"
#include "platform/ui/UiLayout.h"

using namespace sc;

namespace {

// A rectangle holds the offset of its centre from the anchor point, then width and height: TopLeft
// with {100, 50, 200, 100} covers x 0..200 and y 0..100.
struct UiHitTest : UiFixture {
    Canvas& canvas(const char* name, int order, Ref<SceneObject> parent = {}) {
        Canvas& c = object(name, parent).addComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // An image with its rectangle, under `parent`.
    Image& image(const char* name, Ref<SceneObject> parent, WidgetAnchor anchor, WidgetRect rect) {
        Image& img = object(name, parent).addComponent<Image>();
        img.anchor = anchor;
        img.rect = rect;
        return img;
    }
    // A button drawn by the image on its object (the button has no rectangle of its own).
    Button& button(const char* name, Ref<SceneObject> parent, WidgetAnchor anchor, WidgetRect rect) {
        return image(name, parent, anchor, rect).object().addComponent<Button>();
    }
    // Stretch with a zero rectangle fills the parent, here the whole canvas.
    Button& fullScreen(const char* name, Ref<SceneObject> parent) {
        return button(name, parent, WidgetAnchor::Stretch, {});
    }
    // Null stands for two outcomes: nothing lies there, or what lies there blocks the point
    // without a usable selectable to give.
    Selectable* hit(float x, float y) { return UiHit::topmost(world(), x, y).get(); }
};

TEST_F(UiHitTest, CanvasesStackBySortingOrderThenHierarchyOrder) {
    Canvas& a = canvas("A", 5);
    Canvas& b = canvas("B", 0);
    Button& inA = fullScreen("InA", a.objectRef());
    Button& inB = fullScreen("InB", b.objectRef());
    EXPECT_EQ(hit(640, 360), &inA);
    a.sortingOrder = -1;
    EXPECT_EQ(hit(640, 360), &inB);
    a.sortingOrder = 0;
    EXPECT_EQ(hit(640, 360), &inB) << "equal orders: the later root lies on top";
    b.setEnabled(false);
    EXPECT_EQ(hit(640, 360), &inA) << "a disabled canvas takes no hits";
    b.setEnabled(true);

    // Hierarchy order, not creation order: Late is created last but sits under the
    // first root, so Early (under the second root) lies over it.
    a.object().setActive(false);
    // With A and B inactive the new canvases stand alone, which the expected size of canvasOrder
    // below relies on.
    b.object().setActive(false);
    SceneObject& first = object("First");
    SceneObject& second = object("Second");
    Canvas& early = canvas("Early", 0, second.ref());
    Canvas& late = canvas("Late", 0, first.ref());
    Button& inEarly = fullScreen("InEarly", early.objectRef());
    fullScreen("InLate", late.objectRef());
    EXPECT_EQ(hit(10, 10), &inEarly);
    auto order = UiHit::canvasOrder(world());
    ASSERT_EQ(order.size(), 2u);
    // The order runs from bottom to top, so Late comes first.
    EXPECT_EQ(order[0].get(), &late);

    // A canvas inside another's subtree stacks by its own order.
    Canvas& top = canvas("Top", 5);
    // Top has order 5, yet Nested at -1 lies below Early at 0 and comes over it once raised to 1,
    // so Top's order is not handed down.
    Canvas& nested = canvas("Nested", -1, top.objectRef());
    fullScreen("InNested", nested.objectRef());
    EXPECT_EQ(hit(10, 10), &inEarly);
    nested.sortingOrder = 1;
    EXPECT_NE(hit(10, 10), &inEarly);
}

TEST_F(UiHitTest, TopmostRaycastTargetDecidesAndBlocksWhatLiesBelow) {
    Canvas& c = canvas("C", 0);
    Button& back = fullScreen("Back", c.objectRef());
    // Covers the left half, x 0..640 over the full height, and has no selectable on it or above
    // it, so it blocks Back with a null result.
    Image& panel = image("Panel", c.objectRef(), WidgetAnchor::TopLeft, {320, 360, 640, 720});
    // Measured from the panel's corner: x and y 50..150, with the far edges exclusive, so (150,
    // 150) lands on the panel.
    Button& front = button("Front", panel.objectRef(), WidgetAnchor::TopLeft, {100, 100, 100, 100});
    Text& label = object("Label", front.objectRef()).addComponent<Text>();
    label.anchor = WidgetAnchor::Stretch;
    label.rect = {0, 0, 400, 400}; // larger than the button, but texts take no hits
    // Lies over the middle of Front; a hit on it at (100, 100) climbs to the button on its parent.
    image("Icon", front.objectRef(), WidgetAnchor::Center, {0, 0, 20, 20});

    struct Probe {
        float x, y;
        Selectable* expect;
    };
    auto check = [&](const char* what, std::initializer_list<Probe> probes) {
        for (const auto& p : probes)
            EXPECT_EQ(hit(p.x, p.y), p.expect) << what << " at " << p.x << "," << p.y;
    };
    check("as built", {{700, 360, &back},
                       {300, 400, nullptr},
                       {60, 60, &front},
                       {100, 100, &front},
                       {150, 150, nullptr},
                       {-1, 10, nullptr},
                       {1280, 10, nullptr}});
    front.interactable = false;
    check("front not interactable", {{60, 60, nullptr}, {700, 360, &back}});
    front.interactable = true;
    // The image still takes the hit when its button is disabled, so Back does not get it.
    front.setEnabled(false);
    check("front disabled", {{60, 60, nullptr}});
    front.setEnabled(true);
    panel.raycastTarget = false;
    check("panel lets hits through", {{300, 400, &back}, {60, 60, &front}});
    panel.raycastTarget = true;
    // Hiding the panel takes Front away with it, so both points reach Back.
    panel.object().setActive(false);
    check("panel hidden", {{300, 400, &back}, {60, 60, &back}});
    back.object().setActive(false);
    check("nothing left", {{700, 360, nullptr}});

    // A hit goes to the nearest enabled selectable; one that is not interactable keeps it.
    Button& outer = button("Outer", c.objectRef(), WidgetAnchor::TopLeft, {1000, 100, 200, 200});
    // Inner covers x 975..1025 and y 75..125 in the middle of Outer, so (920, 20) touches Outer
    // alone.
    Button& inner = button("Inner", outer.objectRef(), WidgetAnchor::Center, {0, 0, 50, 50});
    check("nested buttons", {{1000, 100, &inner}, {920, 20, &outer}});
    inner.interactable = false;
    check("inner not interactable", {{1000, 100, nullptr}});
    // Unlike a button that is merely not interactable, a disabled one is passed over, and the
    // search goes on to Outer.
    inner.setEnabled(false);
    check("inner disabled", {{1000, 100, &outer}});
}

TEST_F(UiHitTest, RectanglesFollowAnchorsParentsAndTheObjectsScale) {
    Canvas& c = canvas("C", 0);
    Image& corner = image("Corner", c.objectRef(), WidgetAnchor::BottomRight, {-100, -50, 200, 100});
    // rectOf gives the top left corner, not the centre: the centre is (1280 - 100, 720 - 50) =
    // (1180, 670), less half of 200 by 100.
    EXPECT_EQ(UiLayout::rectOf(corner.object()), (WidgetRect{1080, 620, 200, 100}));
    // Scale works about the centre, so 400 by 50 still lies around (1180, 670).
    corner.object().setLocalScale({2, 0.5f, 1});
    EXPECT_EQ(UiLayout::rectOf(corner.object()), (WidgetRect{980, 645, 400, 50}));

    Image& parent = image("Parent", c.objectRef(), WidgetAnchor::TopLeft, {100, 100, 100, 100});
    parent.object().setLocalScale({2, 2, 1});
    EXPECT_EQ(UiLayout::rectOf(parent.object()), (WidgetRect{0, 0, 200, 200}));
    // The parent's scale of 2 applies to the offset as well as the size: centre (20, 20), 40 by
    // 40.
    Image& child = image("Child", parent.objectRef(), WidgetAnchor::TopLeft, {10, 10, 20, 20});
    EXPECT_EQ(UiLayout::rectOf(child.object()), (WidgetRect{0, 0, 40, 40}));
    // Stretch adds the rectangle's size to the parent's before scaling: (100 - 20) * 2 = 160,
    // centred on (100, 100).
    Image& fill = image("Fill", parent.objectRef(), WidgetAnchor::Stretch, {0, 0, -20, -20});
    EXPECT_EQ(UiLayout::rectOf(fill.object()), (WidgetRect{20, 20, 160, 160}));
    // An object without a rectangle of its own passes its parent's on.
    SceneObject& group = object("Group", parent.objectRef());
    Image& inGroup = image("InGroup", group.ref(), WidgetAnchor::Center, {0, 0, 10, 10});
    EXPECT_EQ(UiLayout::rectOf(group), UiLayout::rectOf(parent.object()));
    EXPECT_EQ(UiLayout::rectOf(inGroup.object()), (WidgetRect{90, 90, 20, 20}));
}

// The window is half the canvas in each direction, so window pixels count double: (50, 25) is
// canvas point (100, 50).
struct PointerTest : UiHitTest {
    UiInputService* input = nullptr;
    PointerTest() {
        input = &run.addService(std::make_unique<UiInputService>(run));
        input->setWindowSize(640, 360); // half the reference size
    }
    // One frame with the pointer at window pixels (x, y).
    void frame(float x, float y, bool down, bool held, bool up) {
        Input& in = run.input();
        in.mouseX = x;
        in.mouseY = y;
        in.mouseDown = down;
        in.mouseHeld = held;
        in.mouseUp = up;
        run.frame();
    }
    // Takes two frames, the press and then the release at the same place.
    void click(float x, float y) {
        frame(x, y, true, true, false);
        frame(x, y, false, false, true);
    }
};

TEST_F(PointerTest, ButtonHearsPointerDownAndTheMatchingUpEvenAwayFromIt) {
    Canvas& c = canvas("C", 0);
    Button& b = button("Pedal", c.objectRef(), WidgetAnchor::TopLeft, {100, 50, 200, 100});
    std::string trace;
    b.onPointerDown.addListener([&] { trace += "down "; });
    b.onPointerUp.addListener([&] { trace += "up "; });
    b.onClick.addListener([&] { trace += "click "; });
    frame(50, 25, true, true, false);
    frame(50, 25, false, true, false);
    EXPECT_EQ(trace, "down ");
    frame(300, 300, false, false, true);
    EXPECT_EQ(trace, "down up ") << "released away: up, but no click";
    click(50, 25);
    EXPECT_EQ(trace, "down up down up click ");
}

TEST_F(PointerTest, PointerPressesButtonsFlipsTogglesAndDragsSliders) {
    Canvas& c = canvas("C", 0);
    Button& b = button("B", c.objectRef(), WidgetAnchor::TopLeft, {100, 50, 200, 100});
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    click(50, 25);
    EXPECT_EQ(clicks, 1);
    frame(50, 25, true, true, false);
    // Window (300, 300) is canvas (600, 600), outside the button.
    frame(300, 300, false, true, false);
    frame(300, 300, false, false, true);
    EXPECT_EQ(clicks, 1) << "released away from the button";
    b.interactable = false;
    click(50, 25);
    EXPECT_EQ(clicks, 1);

    Toggle& t =
        image("T", c.objectRef(), WidgetAnchor::TopLeft, {700, 50, 100, 100}).object().addComponent<Toggle>();
    // Three flips end with the toggle off, so it began on; window (350, 25) is its centre.
    click(350, 25);
    click(350, 25);
    click(350, 25);
    EXPECT_FALSE(t.isOn());

    // Spans canvas x 200..600, so x 300 gives (300 - 200) / 400 = 0.25, and x 900, past the end,
    // is held at 1.
    Slider& s =
        image("S", c.objectRef(), WidgetAnchor::TopLeft, {400, 220, 400, 40}).object().addComponent<Slider>();
    std::vector<float> values;
    s.valueChanged().subscribe([&](float v) { values.push_back(v); });
    frame(150, 110, true, true, false);  // canvas x 300: a quarter along
    frame(250, 110, false, true, false); // x 500
    frame(450, 300, false, true, false); // far right, off the slider: still dragging
    frame(450, 300, false, false, true);
    frame(250, 300, false, false, false); // pointer up: no drag
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1}));
}

// Each touch is a pointer of its own: one finger holds a button while another drags a
// slider and the mouse flips a toggle, each keeping its own capture.
TEST_F(PointerTest, TouchesAndTheMouseOperateWidgetsEachWithItsOwnCapture) {
    Canvas& c = canvas("C", 0);
    Button& b = button("B", c.objectRef(), WidgetAnchor::TopLeft, {100, 50, 200, 100});
    Toggle& t =
        image("T", c.objectRef(), WidgetAnchor::TopLeft, {700, 50, 100, 100}).object().addComponent<Toggle>();
    Slider& s =
        image("S", c.objectRef(), WidgetAnchor::TopLeft, {400, 220, 400, 40}).object().addComponent<Slider>();
    std::string trace;
    std::vector<float> values;
    s.valueChanged().subscribe([&](float v) { values.push_back(v); });
    // Called inside the handlers, where touchInAction names the touch being served; empty means
    // the mouse.
    const auto who = [&] {
        const auto& touch = run.input().touchInAction;
        return touch ? "touch" + std::to_string(*touch) : std::string("mouse");
    };
    b.onPointerDown.addListener([&] { trace += "down:" + who() + " "; });
    b.onPointerUp.addListener([&] { trace += "up:" + who() + " "; });
    b.onClick.addListener([&] { trace += "click "; });
    Input& in = run.input();
    const bool wasOn = t.isOn();

    // Touches are put in before the frame that handles them, so both fingers and the mouse go down
    // in the same frame.
    in.touchDown(7, 50, 25);   // on the button
    in.touchDown(3, 150, 110); // on the slider, a quarter along
    frame(350, 25, true, true, false);
    in.touchMove(3, 250, 110);
    frame(350, 25, false, false, true); // the mouse's click on the toggle
    EXPECT_NE(t.isOn(), wasOn);
    in.touchMove(3, 450, 300); // off the slider, still dragging it
    // The mouse rests over the button here, but with nothing pressed it does not disturb the touch
    // that holds it.
    frame(0, 0, false, false, false);
    EXPECT_EQ(trace, "down:touch7 ");
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1}));
    EXPECT_FALSE(run.input().touchInAction) << "only set while a handler runs";

    in.touchUp(3, 450, 300);
    // Still on the button, as (60, 30) is canvas (120, 60), so the release also clicks; up comes
    // before click.
    in.touchUp(7, 60, 30);
    frame(0, 0, false, false, false);
    EXPECT_EQ(trace, "down:touch7 up:touch7 click ");
    in.touchMove(3, 150, 110);
    frame(0, 0, false, false, false);
    EXPECT_EQ(values.size(), 3u) << "a touch that came up drags no more";
    EXPECT_TRUE(run.input().touches().empty());

    // A tap within one frame clicks; a touch lifted away from where it went down
    // only lets go; the mouse still works as before.
    trace.clear();
    in.touchDown(1, 50, 25);
    in.touchUp(1, 50, 25);
    frame(0, 0, false, false, false);
    in.touchDown(2, 50, 25);
    frame(0, 0, false, false, false);
    in.touchUp(2, 350, 25);
    frame(0, 0, false, false, false);
    click(50, 25);
    EXPECT_EQ(trace, "down:touch1 up:touch1 click down:touch2 up:touch2 down:mouse up:mouse click ");
    EXPECT_NE(t.isOn(), wasOn) << "the touch lifted over the toggle did not flip it";
}

} // namespace
