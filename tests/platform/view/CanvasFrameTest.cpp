// The canvas half of the frame: stacking, layout scaled to the window, widget looks,
// the radar panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "ViewFixture.h"
#include "platform/content/ContentFolder.h"
#include "platform/navigation/Radar.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelPop.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace sc;

namespace {

using CanvasFrameTest = ViewFixture;

// Returns the item's look as T. On a mismatch the test is marked failed and an empty look is
// returned, because std::get would throw and end the test there. The fallback is static so that
// the returned reference outlives the call.
template <class T> const T& look(const gfx::CanvasItem& item) {
    EXPECT_TRUE(std::holds_alternative<T>(item.look)) << "item " << item.id << " has another look";
    static const T none{};
    return std::holds_alternative<T>(item.look) ? std::get<T>(item.look) : none;
}

TEST_F(CanvasFrameTest, CanvasesComeInSortingOrderWithTheirOwnWidgetsInHierarchyOrder) {
    Canvas& hud = canvas("Hud", 2);
    Canvas& back = canvas("Back", -1);
    Image& panel = image("Panel", hud.objectRef(), {100, 50, 200, 100});
    Image& child = image("Child", panel.objectRef(), {0, 0, 20, 20});
    child.color = {0, 1, 0, 1};
    // The popup sits under a panel of Hud but has its own canvas, so it is sorted by its own order
    // and its widgets are not listed under Hud.
    Canvas& nested = world().createObject("Popup", panel.objectRef()).addComponent<Canvas>();
    nested.sortingOrder = 5;
    image("InPopup", nested.objectRef(), {0, 0, 1280, 720});
    // An inactive object and a disabled component are two separate ways to be left out of the
    // frame; both are tried on Hud.
    image("Off", hud.objectRef(), {0, 0, 10, 10}).object().setActive(false);
    image("Disabled", hud.objectRef(), {0, 0, 10, 10}).setEnabled(false);
    image("Wall", back.objectRef(), {}, WidgetAnchor::Stretch);

    auto f = frame();
    ASSERT_EQ(f.canvases.size(), 3u);
    EXPECT_EQ(f.canvases[0].sortingOrder, -1);
    EXPECT_EQ(f.canvases[1].sortingOrder, 2);
    EXPECT_EQ(f.canvases[2].sortingOrder, 5);
    ASSERT_EQ(f.canvases[1].items.size(), 2u) << "the popup's image belongs to the popup only";
    // Green identifies the child. Coming second means it is drawn after its parent and so on top
    // of it.
    EXPECT_EQ(look<gfx::UiImage>(f.canvases[1].items[1]).colour.g, 1) << "the child over its parent";
    EXPECT_EQ(f.canvases[2].items.size(), 1u);
    hud.setEnabled(false);
    // Hud's own widgets go, but the nested popup canvas stays: Back and Popup make two.
    EXPECT_EQ(frame().canvases.size(), 2u);
}

TEST_F(CanvasFrameTest, RectanglesScaleFromTheReferenceCanvasToTheWindow) {
    Canvas& hud = canvas("Hud", 0);
    image("Bar", hud.objectRef(), {100, 50, 200, 100}); // TopLeft: centred at (100, 50)
    Text& label = world().createObject("Label", hud.objectRef()).addComponent<Text>();
    label.fontSize = 30;
    label.text = "Time";
    label.alignment = TextAnchor::MiddleRight;

    // The reference canvas is 1280x720, where the bar's left edge is 100 - 200 / 2 = 0 and its top
    // 50 - 100 / 2 = 0. Width and height scale separately: at 640x720 the bar is half as wide and
    // just as high, while the text stays at 30.
    struct Case {
        int width, height;
        gfx::UiRect bar;
        float textSize;
    };
    for (Case c : {Case{1280, 720, {0, 0, 200, 100}, 30}, Case{2560, 1440, {0, 0, 400, 200}, 60},
                   Case{640, 720, {0, 0, 100, 100}, 30}}) {
        auto f = frame(c.width, c.height);
        ASSERT_EQ(f.canvases.size(), 1u);
        ASSERT_EQ(f.canvases[0].items.size(), 2u);
        const gfx::UiRect r = f.canvases[0].items[0].rect;
        EXPECT_EQ(r.x, c.bar.x);
        EXPECT_EQ(r.y, c.bar.y);
        EXPECT_EQ(r.w, c.bar.w) << c.width << "x" << c.height;
        EXPECT_EQ(r.h, c.bar.h) << c.width << "x" << c.height;
        const auto& text = look<gfx::UiText>(f.canvases[0].items[1]);
        EXPECT_EQ(text.size, c.textSize);
        EXPECT_EQ(text.align, gfx::TextAlign::MiddleRight);
        EXPECT_EQ(f.canvases[0].items[1].rect.w, float(c.width))
            << "a text without a rectangle fills its parent";
        // A label must not take the pointer from the widgets beneath it.
        EXPECT_FALSE(f.canvases[0].items[1].raycastTarget);
    }
}

TEST_F(CanvasFrameTest, WidgetsKeepTheirLooksFillSpriteValueAndButtonStates) {
    auto root = std::filesystem::temp_directory_path() / "sc_view_content";
    std::filesystem::create_directories(root / "sprites");
    // Sprite paths are resolved against this folder, so it is set before the first frame is built.
    ContentFolder::use(run, ContentFolder(root));
    Canvas& hud = canvas("Hud", 0);
    Image& health = image("Health", hud.objectRef(), {100, 100, 200, 20});
    health.setFillAmount(0.3f);
    health.sprite = {"sprites/bar.png"};
    Image& pauseImage = image("Pause", hud.objectRef(), {600, 600, 100, 50});
    pauseImage.color = {0.2f, 0.4f, 0.6f, 1};
    // The button shares its object with the image and takes its colour from it, so the pair gives
    // a single item.
    Button& pause = pauseImage.object().addComponent<Button>();
    Button& locked = image("Locked", hud.objectRef(), {900, 600, 100, 50}).object().addComponent<Button>();
    locked.interactable = false;
    Slider& volume = world().createObject("Volume", hud.objectRef()).addComponent<Slider>();
    volume.rect = {640, 300, 300, 30};
    // The range is widened before the value is set; with the initial maximum of 1, a value of 5
    // would be clamped.
    volume.setMinValue(-10);
    volume.setMaxValue(10);
    volume.setValue(5);
    Toggle& music = world().createObject("Music", hud.objectRef()).addComponent<Toggle>();
    music.rect = {640, 400, 40, 40};
    music.setIsOn(false);

    auto items = frame().canvases.at(0).items;
    // The items follow creation order: Health, Pause, Locked, Volume, Music. The indices below
    // rely on it.
    ASSERT_EQ(items.size(), 5u) << "a button's image is the button, drawn once";
    const auto& bar = look<gfx::UiImage>(items[0]);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.3f);
    EXPECT_EQ(bar.fillMethod, gfx::FillMethod::Horizontal);
    EXPECT_EQ(bar.texturePath, (root / "sprites/bar.png").string());
    EXPECT_EQ(look<gfx::UiButton>(items[1]).colour.b, 0.6f);
    EXPECT_EQ(look<gfx::UiButton>(items[1]).look, gfx::ButtonLook::Normal);
    EXPECT_EQ(look<gfx::UiButton>(items[2]).look, gfx::ButtonLook::Disabled);
    // The look holds the position within the range, not the raw value: (5 + 10) / 20 = 0.75.
    EXPECT_FLOAT_EQ(look<gfx::UiSlider>(items[3]).value, 0.75f);
    EXPECT_FALSE(look<gfx::UiToggle>(items[4]).on);

    // The pointer held on the pause button, in pixels of a window twice the reference size.
    run.input().mouseX = 1200;
    run.input().mouseY = 1200;
    run.input().mouseHeld = true;
    // In a window twice the reference size, pixel (1200, 1200) is canvas point (600, 600), the
    // centre of the pause button. The window size has to be passed along, or the point would miss
    // it.
    items = frame(2560, 1440).canvases.at(0).items;
    EXPECT_EQ(look<gfx::UiButton>(items[1]).look, gfx::ButtonLook::Pressed);
    run.input().mouseHeld = false;
    EXPECT_EQ(look<gfx::UiButton>(frame(2560, 1440).canvases.at(0).items[1]).look, gfx::ButtonLook::Normal);
    // A finger held there presses it as well.
    run.input().touchDown(3, 1200, 1200);
    EXPECT_EQ(look<gfx::UiButton>(frame(2560, 1440).canvases.at(0).items[1]).look, gfx::ButtonLook::Pressed);
    run.input().touchUp(3, 1200, 1200);
    EXPECT_EQ(look<gfx::UiButton>(frame(2560, 1440).canvases.at(0).items[1]).look, gfx::ButtonLook::Normal);
    pause.interactable = false;
    run.input().mouseHeld = true;
    // The pointer is still held over the button, but disabled takes precedence over pressed.
    EXPECT_EQ(look<gfx::UiButton>(frame(2560, 1440).canvases.at(0).items[1]).look, gfx::ButtonLook::Disabled);

    health.sprite = {"sprites/../../outside.png"}; // never leaves the content folder
    // The path climbs two levels from sprites and so ends beside the content folder; the image is
    // still drawn, with no texture path.
    EXPECT_TRUE(look<gfx::UiImage>(frame().canvases.at(0).items[0]).texturePath.empty());
}

TEST_F(CanvasFrameTest, TheRadarPanelShowsTheShownMarkersInRangeAroundThePlayer) {
    Canvas& hud = canvas("Hud", 0);
    Image& panel = image("Minimap", hud.objectRef(), {1100, 540, 300, 300});
    Radar& radar = panel.object().addComponent<Radar>();
    SceneObject& player = world().createObject("Ambulance");
    player.setPosition({10, 0, 10});
    // The turned player shows that markers are placed relative to the heading and not to the world
    // axes.
    player.setEulerAngles({0, 90, 0}); // heading along world +x
    radar.player = player.ref();
    radar.range = 100;
    // Creates a marker object; show decides whether the radar may list it, whatever its distance.
    auto marker = [&](const char* name, Vec3 at, bool show) {
        SceneObject& o = world().createObject(name);
        o.setPosition(at);
        o.addComponent<RadarMarker>().show = show;
    };
    marker("Ahead", {60, 5, 10}, true);   // 50 m ahead
    marker("Right", {10, 0, -15}, true);  // 25 m to the right (world -z)
    marker("Hidden", {20, 0, 10}, false); // not the current destination
    marker("Far", {10, 0, 200}, true);    // out of range

    auto items = frame().canvases.at(0).items;
    // The panel's image comes first, then the radar on the same object.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].rect.w, items[0].rect.w) << "the radar covers the panel";
    const auto& r = look<gfx::UiRadar>(items[1]);
    // Hidden is in range but not shown, and Far is 190 m away with a range of 100, so two markers
    // remain.
    ASSERT_EQ(r.markers.size(), 2u);
    EXPECT_NEAR(r.markers[0].x, 0, 1e-4f);
    // Offsets are divided by the range, with y pointing ahead and x to the right: 50 / 100 = 0.5
    // ahead, 25 / 100 = 0.25 to the right. The 5 m of height in Ahead's position plays no part.
    EXPECT_NEAR(r.markers[0].y, 0.5f, 1e-4f);
    EXPECT_NEAR(r.markers[1].x, 0.25f, 1e-4f);
    EXPECT_NEAR(r.markers[1].y, 0, 1e-4f);
    // Without a player there is no centre to measure from: the radar item stays, but its markers
    // are gone.
    radar.player = {};
    EXPECT_TRUE(look<gfx::UiRadar>(frame().canvases.at(0).items[1]).markers.empty());
}

} // namespace

// A popping panel is drawn small about its own centre when shown, its children and
// their text with it, and at full size once its time is up.
TEST_F(CanvasFrameTest, APoppingPanelGrowsFromItsCentreToFullSize) {
    Canvas& hud = canvas("Hud", 0);
    Image& panel = image("Dialogue", hud.objectRef(), {640, 360, 400, 200}, WidgetAnchor::TopLeft);
    Text& title = world().createObject("Title", panel.objectRef()).addComponent<Text>();
    title.text = "Well done";
    title.fontSize = 40;
    // The panel is hidden before the pop is added, so that the activation below is what starts it.
    panel.object().setActive(false);
    PanelPop& pop = panel.object().addComponent<PanelPop>();
    pop.from = 0.5f;
    pop.duration = 0.3f;

    panel.object().setActive(true);
    auto f = frame();
    ASSERT_EQ(f.canvases[0].items.size(), 2u);
    // Copied by value, because f is replaced by the later frame before the two are compared.
    const gfx::UiRect small = f.canvases[0].items[0].rect;
    const float smallText = look<gfx::UiText>(f.canvases[0].items[1]).size;

    // Thirty frames pass the 0.3 s duration, so the second picture shows the finished state.
    for (int i = 0; i < 30; ++i) run.frame(); // half a second of the headless clock
    f = frame();
    const gfx::UiRect full = f.canvases[0].items[0].rect;
    EXPECT_NEAR(small.w, full.w * 0.5f, 0.01f);
    EXPECT_NEAR(small.h, full.h * 0.5f, 0.01f);
    // In canvas units the full panel spans 440 to 840 and the small one 540 to 740, both centred
    // on 640. Scaling about a corner would shift the centre.
    EXPECT_NEAR(small.x + small.w / 2, full.x + full.w / 2, 0.01f) << "about the panel's own centre";
    EXPECT_NEAR(small.y + small.h / 2, full.y + full.h / 2, 0.01f);
    EXPECT_NEAR(smallText, look<gfx::UiText>(f.canvases[0].items[1]).size * 0.5f, 0.01f) << "the text too";
}
