/*
 * Drives a rescue attempt from the vehicle's side. A stored level number picks a row of a table;
 * onCreate uses it to place the vehicle, and onFirstFrame to set the limit and show the scene's
 * objects. After that, trigger contacts set the class-wide stage and the switches imageScript
 * reads, while collisions drain the health bar that onFrame checks along with the time bar.
 * onCreate has to run first, since onFirstFrame reads the Level it stores.
 */
#include "play/rescue/levelScript.h"

#include <array>
#include <vector>

#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/rescue/PoliceLights.h"
#include "play/rescue/imageScript.h"

template <> void sc::registerType<levelScript>() { sc::addType<levelScript>("levelScript"); }

namespace {

struct Stage {
    int level = 1;
    int variable = 0;
};

// One set-up: where the vehicle starts, what it is given, what is shown (child
// indexes, 0-based). The destination child is also the one whose marker is shown.
struct SetUp {
    // A pointer to member, not to an object, so one static table can serve any levelScript;
    // onCreate resolves it against its own instance.
    sc::Ref<sc::SceneObject> levelScript::*start;
    float limit; // seconds
    int instructionText;
    int destinationChild;
    int injuredChild;
    std::vector<int> audience;
};

// Set-ups count from 1 and rows from 0: level 4 gives row 3, which starts at Position with 120
// seconds, destination child 4 and groups 5 to 7. Outside 1 to 6 the result is null, and both
// callers then return early.
const SetUp* setUpFor(int level) {
    static const std::array<SetUp, 6> setUps{{
        {&levelScript::P1, 90, 0, 0, 0, {0, 1}},
        {&levelScript::P2, 90, 1, 1, 1, {2, 3}},
        {&levelScript::P1, 120, 2, 2, 2, {4}},
        {&levelScript::Position, 120, 3, 4, 3, {5, 6, 7}},
        {&levelScript::P4, 120, 4, 6, 5, {8, 9, 10, 11}},
        {&levelScript::P3, 140, 5, 9, 7, {12, 13, 14}},
    }};
    if (level < 1 || level > 6) return nullptr;
    return &setUps[static_cast<size_t>(level - 1)];
}

} // namespace

int& levelScript::level() { return sc::Run::current().statics<Stage>().level; }
int& levelScript::variable() { return sc::Run::current().statics<Stage>().variable; }

void levelScript::describe(sc::Fields<levelScript>& f) {
    f.field("levelfailImage", &levelScript::levelfailImage)
        .field("ingured", &levelScript::ingured)
        .field("Audience", &levelScript::Audience)
        .field("instruction", &levelScript::instruction)
        .field("img", &levelScript::img)
        .field("healthImage", &levelScript::healthImage)
        .field("timeBar", &levelScript::timeBar)
        .field("destination", &levelScript::destination)
        .field("Position", &levelScript::Position)
        .field("P1", &levelScript::P1)
        .field("P2", &levelScript::P2)
        .field("P3", &levelScript::P3)
        .field("P4", &levelScript::P4)
        .field("_Timer", &levelScript::_Timer)
        .field("Level", &levelScript::Level)
        .staticField("level", &levelScript::level)
        .staticField("variable", &levelScript::variable)
        .method("Lights", &levelScript::Lights);
}

void levelScript::Lights() {
    PoliceLights& lights = object().require<PoliceLights>();
    lights.activeLight = !lights.activeLight;
}

void levelScript::onCreate() {
    instruction = instruction->child(0);
    Level = run().prefs().getInt("LevelNo", 0);
    // navMesh reads this shared copy in its own onCreate, so it has to be set before a walker is
    // first activated.
    level() = Level;
    const SetUp* s = setUpFor(Level);
    if (!s) return;
    const sc::SceneObject& start = *(this->*(s->start));
    object().setPosition(start.position());
    object().setRotation(start.rotation());
    run().setTimeScale(1);
    setMarker(s->destinationChild, true);
}

void levelScript::onFirstFrame() {
    const SetUp* s = setUpFor(Level);
    if (!s) return;
    _Timer->ResetTimer(s->limit);
    instruction->child(static_cast<size_t>(s->instructionText))->setActive(true);
    destination->child(static_cast<size_t>(s->destinationChild))->setActive(true);
    ingured->child(static_cast<size_t>(s->injuredChild))->setActive(true);
    for (int group : s->audience) Audience->child(static_cast<size_t>(group))->setActive(true);
}

void levelScript::onFrame() {
    // An empty health bar ends the level as the time bar does: time stops, so the
    // level cannot still be won behind the failed panel.
    if (healthImage->fillAmount() == 0 || timeBar->fillAmount() == 0) {
        levelfailImage->setActive(true);
        run().setTimeScale(0);
    }
}

void levelScript::startBar() {
    // Repeated on each physics step in a ring, so if leaving another volume clears flage while the
    // vehicle still overlaps this one, the next step sets it again.
    imageScript::flage() = true;
    img->object().setActive(true);
}

void levelScript::setMarker(int child, bool show) {
    sc::SceneObject& target = *destination->child(static_cast<size_t>(child));
    target.require<sc::RadarMarker>().show = show;
}

void levelScript::hideMarker(int child) { setMarker(child, false); }

void levelScript::onTriggerEnter(const sc::Contact& c) {
    if (c.otherTag == "Ring1") ingured->child(6)->setActive(true);
}

// The ring table, by the volume's tag and the class-wide set-up, actions in their
// order. Runs every physics step while the vehicle overlaps the volume.
void levelScript::onTriggerStay(const sc::Contact& c) {
    const std::string& tag = c.otherTag;
    const int s = level();
    if (tag == "Ring") {
        switch (s) {
        case 1:
        case 2:
        case 4: startBar(); break;
        case 3:
            startBar();
            hideMarker(2);
            break;
        // The stage outlives scene loads, so a leftover 3 or 5 would make imageScript choose a
        // different row for set-up 5; 0 gives the one that shows and follows person1.
        case 5:
            startBar();
            variable() = 0;
            hideMarker(6);
            break;
        case 6:
            startBar();
            variable() = 0;
            hideMarker(9);
            break;
        default: break;
        }
    } else if (tag == "Ring1") {
        if (s == 5) {
            // The bar cannot fill while flag is set: imageScript would clear flage again each
            // frame and keep the fill at 0.
            imageScript::flag() = false;
            variable() = 3;
            startBar();
            hideMarker(6);
        }
    } else if (tag == "ring") {
        switch (s) {
        case 1:
        case 2:
            imageScript::flag() = false;
            startBar();
            // The two set-ups share this branch, and their destination children are 0 and 1.
            hideMarker(s == 1 ? 0 : 1);
            break;
        case 3:
            imageScript::flag() = false;
            startBar();
            variable() = 1;
            hideMarker(2);
            break;
        case 4:
            imageScript::flag() = false;
            // Stage 2 sends the walker to Target[2] and makes the next full bar hide destination
            // child 5.
            variable() = 2;
            startBar();
            hideMarker(4);
            break;
        case 6:
            imageScript::flag() = false;
            startBar();
            variable() = 1;
            break;
        default: break;
        }
    } else if (tag == "ring1") {
        // Stage 5 selects the set-up 5 row that shows person without the cutscene camera, and
        // starts the ten-second ending in navMesh.
        imageScript::flag() = false;
        startBar();
        variable() = 5;
    }
}

void levelScript::onTriggerExit(const sc::Contact&) { imageScript::flage() = false; }

void levelScript::onCollisionEnter(const sc::Contact& c) {
    // Such a hit costs health too, since the subtraction below runs for every collision. A second
    // hit within half a second starts a second sequence, but the first then stops the scaled time
    // the other is still waiting on.
    if (c.otherTag == "audience" || c.otherTag == "person") startSequence(Method());
    // The image clamps at 0: ten float steps of 0.1 from a full bar land on 0
    // exactly, while any fill left above one step (0.10005) stays in play.
    healthImage->setFillAmount(healthImage->fillAmount() - 0.1f);
}

sc::Sequence levelScript::Method() {
    co_await sc::WaitSeconds{0.5f};
    levelfailImage->setActive(true);
    run().setTimeScale(0);
}
