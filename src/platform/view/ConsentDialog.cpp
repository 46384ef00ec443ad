/*
 * Asks the player once whether ads may be personalised and passes the answer to the ad service.
 * onSceneLoaded() opens the panel on the first scene load if no answer is stored, and open() can
 * be called again later. Both buttons end in answer(), which hands the choice on and then removes
 * the panel. root_ is the only record of whether the panel is showing.
 */
#include "platform/view/ConsentDialog.h"

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sc {

namespace {

SceneObject& child(World& world, SceneObject& parent, const std::string& name) {
    return world.createObject(name, parent.ref());
}

Image& panel(SceneObject& o, WidgetAnchor anchor, WidgetRect rect, Color color) {
    auto& image = o.addComponent<Image>();
    image.anchor = anchor;
    image.rect = rect;
    image.color = color;
    return image;
}

// Anchored to the middle of its parent, so the offsets in `rect` count from there.
Text& label(World& world, SceneObject& parent, const std::string& name, const std::string& text, int size,
            WidgetRect rect, TextAnchor alignment) {
    auto& t = child(world, parent, name).addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.anchor = WidgetAnchor::Center;
    t.rect = rect;
    t.alignment = alignment;
    t.color = Color::white();
    return t;
}

} // namespace

ConsentDialog* ConsentDialog::of(Run& run) { return run.service<ConsentDialog>(); }

void ConsentDialog::onSceneLoaded(const std::string&) {
    if (checked_) return;
    // Set before the service is looked up, so the check is made on the first load only, even when
    // the run has no ad service. Later scenes never bring the question back by themselves.
    checked_ = true;
    auto* ads = run_.service<AdNetworksService>();
    if (ads && !ads->consentAnswered()) open();
}

void ConsentDialog::open() {
    // A second call while the panel is up does nothing, which keeps a single root for answer() to
    // destroy.
    if (isOpen()) return;
    World& world = run_.world();
    SceneObject& root = world.createObject(objectName);
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    world.markSurvivesSceneLoads(root);
    root_ = root.ref();

    // The backdrop takes every press, so nothing under the question can be touched.
    SceneObject& backdrop = child(world, root, "Backdrop");
    panel(backdrop, WidgetAnchor::Stretch, {}, {0.02f, 0.04f, 0.08f, 0.72f});
    SceneObject& box = child(world, backdrop, "Box");
    panel(box, WidgetAnchor::Center, {0, 0, 760, 380}, {0.11f, 0.15f, 0.22f, 0.98f});
    label(world, box, "Title", "Ads in Siren City", 34, {0, -130, 680, 50}, TextAnchor::MiddleCenter);
    label(world, box, "Body",
          "The game is free and shows ads. May the ad networks choose them by what they know of you? "
          "Either way you see as many ads, and the game plays the same. You can change this later "
          "in Settings, under AD CHOICES.",
          20, {0, -30, 680, 120}, TextAnchor::MiddleCenter);

    // Two choices of the same size, colour and weight, side by side.
    struct Choice {
        const char* name;
        const char* text;
        float x;
        bool personalised;
    };
    // Each button is 320 wide and centred 175 from the middle, so they cover -335 to -15 and 15 to
    // 335: a gap of 30, well inside the box's half-width of 380.
    for (const Choice& c : {Choice{"Personalised", "PERSONALISED ADS", -175, true},
                            Choice{"NotPersonalised", "NON-PERSONALISED ADS", 175, false}}) {
        SceneObject& o = child(world, box, c.name);
        panel(o, WidgetAnchor::Center, {c.x, 120, 320, 72}, {0.16f, 0.42f, 0.86f, 1});
        auto& button = o.addComponent<Button>();
        // Copied out of the loop because `c` refers to a temporary list that is gone when the
        // listener runs. The listener also keeps `this`, so the dialog must outlive its buttons.
        const bool personalised = c.personalised;
        button.onClick.addListener([this, personalised] { answer(personalised); });
        label(world, o, "Label", c.text, 22, {0, 0, 320, 72}, TextAnchor::MiddleCenter);
    }
    run_.log().info("Ad consent: asking whether ads may be personalised");
}

void ConsentDialog::answer(bool personalised) {
    // Works without an open panel too: the answer is still passed on, and there is simply nothing
    // to destroy. Without an ad service the choice is only logged.
    if (auto* ads = run_.service<AdNetworksService>()) ads->answerConsent(personalised);
    run_.log().info(std::string("Ad consent: ads ") + (personalised ? "may" : "may not") +
                    " be personalised");
    if (SceneObject* root = root_.get()) run_.world().destroy(*root);
    root_ = {};
}

} // namespace sc
