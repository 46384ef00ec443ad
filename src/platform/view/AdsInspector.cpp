/*
 * Shows the ad clients' state JSON as rows of text over the game and keeps them current while the
 * overlay is open. poll() runs at the start of a frame and on paused frames, so the key and the
 * refresh work during a pause too. toggle() either builds the canvas, its box and its rows or
 * destroys them, and root_ alone decides which. refresh() turns the state into strings with
 * lines() and writes them into rows_ by index.
 */
#include "platform/view/AdsInspector.h"

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sc {

namespace {

constexpr int kRows = 14;
constexpr float kRowHeight = 26;
constexpr double kRefreshSeconds = 0.5;

// A missing key and a null value both read "-". A string comes out without its quotes and other
// values as JSON text, so the number 3 gives "3".
std::string field(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || j[key].is_null()) return "-";
    return j[key].is_string() ? j[key].get<std::string>() : j[key].dump();
}

} // namespace

std::vector<std::string> AdsInspector::lines(const nlohmann::json& adState) {
    std::vector<std::string> out;
    for (const char* network : {"AdMob", "Chartboost", "AppLovin", "Pelta"}) {
        if (!adState.contains(network)) continue;
        for (const char* format : {"banner", "interstitial", "native", "rewarded"}) {
            // A format the network lacks yields null here, which the object test below skips.
            // value() returns a copy, and binding it to a const reference keeps that copy alive
            // for the rest of the loop body.
            const nlohmann::json& e = adState[network].value(format, nlohmann::json());
            if (!e.is_object()) continue;
            std::string ids;
            for (const auto& id : e.value("ids", nlohmann::json::array()))
                ids += (ids.empty() ? "" : " ") + id.get<std::string>();
            out.push_back(std::string(network) + " " + format + ": " + field(e, "state") + ", " +
                          field(e, "fills") + " fills, " + field(e, "noFills") + " no-fills, last error " +
                          field(e, "lastError") + ", last event " + field(e, "lastEvent") + ", ids " +
                          (ids.empty() ? "-" : ids));
        }
    }
    return out;
}

void AdsInspector::poll() {
    if (run_.input().keyDown(Key::F3)) toggle();
    if (isOpen() && run_.time().realtimeSinceStartup - refreshedAt_ >= kRefreshSeconds) refresh();
}

void AdsInspector::toggle() {
    World& world = run_.world();
    // Clearing root_ makes isOpen() false at once, and clearing rows_ lets the next opening start
    // its list from nothing.
    if (SceneObject* root = root_.get()) {
        world.destroy(*root);
        root_ = {};
        rows_.clear();
        return;
    }
    SceneObject& root = world.createObject(objectName);
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    world.markSurvivesSceneLoads(root);
    root_ = root.ref();
    SceneObject& box = world.createObject("Box", root.ref());
    auto& back = box.addComponent<Image>();
    back.anchor = WidgetAnchor::Center;
    back.rect = {0, 0, 1180, kRows * kRowHeight + 70};
    back.color = {0, 0, 0, 0.82f};
    back.raycastTarget = false; // it shows what is there; the game stays playable under it
    SceneObject& title = world.createObject("Title", box.ref());
    auto& t = title.addComponent<Text>();
    t.text = "Ads inspector (F3 closes)";
    t.fontSize = 22;
    // The rows take 14 * 26 = 364 units and the box 434. The title sits at -182 - 10 = -192, the
    // first row at -182 + 24 = -158 and the last at -158 + 13 * 26 = 180.
    t.rect = {0, -(kRows * kRowHeight) / 2 - 10, 1140, 30};
    t.color = {1, 0.85f, 0.2f, 1};
    t.alignment = TextAnchor::MiddleLeft;
    for (int i = 0; i < kRows; ++i) {
        SceneObject& row = world.createObject("Row" + std::to_string(i + 1), box.ref());
        auto& text = row.addComponent<Text>();
        text.fontSize = 16;
        text.rect = {0, -(kRows * kRowHeight) / 2 + 24 + i * kRowHeight, 1140, kRowHeight};
        text.color = Color::white();
        text.alignment = TextAnchor::MiddleLeft;
        rows_.push_back(row.ref());
    }
    // Fills the new rows now: after a quick close and reopen, poll() would leave them blank until
    // the half second since the last refresh had passed.
    refresh();
}

void AdsInspector::refresh() {
    refreshedAt_ = run_.time().realtimeSinceStartup;
    auto* ads = run_.service<AdNetworksService>();
    const std::vector<std::string> text =
        ads ? lines(ads->networks().adStateJson()) : std::vector<std::string>{"this run has no ad networks"};
    // Rows beyond the last line are emptied, so text from a longer earlier list does not linger.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (SceneObject* row = rows_[i].get())
            if (auto* t = row->getComponent<Text>()) t->text = i < text.size() ? text[i] : "";
}

} // namespace sc
