/*
 * Turns waiting in a ring into a cutscene. Two class-wide switches, written here, by the vehicle
 * (levelScript) and by the walker (navMesh), decide whether the fill grows or falls to 0. A full
 * bar goes to completeBar, which looks up the set-up and stage in a table and applies the row to
 * the characters, the destination and the camera. The button handlers stand apart from this: they
 * change the time scale, the panels and the loaded scene.
 */
#include "play/rescue/imageScript.h"

#include <optional>

#include "platform/animation/SmoothFollow.h"
#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "play/rescue/levelScript.h"

template <> void sc::registerType<imageScript>() { sc::addType<imageScript>("imageScript"); }

namespace {

struct BarFlags {
    bool flage = true;
    bool flag = false;
};

enum class Who { Person, Person1 };

// What a full bar starts, by set-up and stage.
struct FullBarRow {
    int destinationChild;      // child of Destination hidden
    Who shown;                 // character activated
    bool camera;               // cutscene camera activated
    std::optional<Who> follow; // new camera follow target, or unchanged
    bool reset;                // bar fill back to 0
};

// `variable` matters only in the rows that name it; the others cover any stage.
std::optional<FullBarRow> rowFor(int level, int variable) {
    using enum Who;
    // Stages not tested for take the last return of their case. Set-up 4 at stage 2 hides child 5
    // and leaves the camera target and the fill alone; at stage 0 it hides child 4, follows
    // person1 and empties the bar.
    switch (level) {
    case 1: return FullBarRow{0, Person1, true, Person1, false};
    case 2: return FullBarRow{1, Person, true, std::nullopt, false};
    case 3:
        if (variable == 1) return FullBarRow{3, Person, true, std::nullopt, false};
        return FullBarRow{2, Person, true, std::nullopt, true};
    case 4:
        if (variable == 2) return FullBarRow{5, Person1, true, std::nullopt, false};
        return FullBarRow{4, Person1, true, Person1, true};
    case 5:
        if (variable == 3) return FullBarRow{6, Person, true, Person, true};
        if (variable == 5) return FullBarRow{6, Person, false, std::nullopt, false};
        return FullBarRow{6, Person1, true, Person1, true};
    case 6:
        if (variable == 1) return FullBarRow{9, Person, true, std::nullopt, false};
        return FullBarRow{9, Person, true, std::nullopt, true};
    default: return std::nullopt;
    }
}

} // namespace

// Both accessors return references into the run's storage, so an assignment such as flag() = false
// changes the value for every reader.
bool& imageScript::flage() { return sc::Run::current().statics<BarFlags>().flage; }
bool& imageScript::flag() { return sc::Run::current().statics<BarFlags>().flag; }

void imageScript::describe(sc::Fields<imageScript>& f) {
    f.field("loading", &imageScript::loading)
        .field("person", &imageScript::person)
        .field("person1", &imageScript::person1)
        .field("Destination", &imageScript::Destination)
        .field("camera", &imageScript::camera)
        .field("ambulance", &imageScript::ambulance)
        .field("image", &imageScript::image)
        .field("instruction", &imageScript::instruction)
        .staticField("flage", &imageScript::flage)
        .staticField("flag", &imageScript::flag)
        .method("Pasue", &imageScript::Pasue)
        .method("Resume", &imageScript::Resume)
        .method("Restart", &imageScript::Restart)
        .method("Home", &imageScript::Home)
        .method("Next", &imageScript::Next)
        .method("Instruction", &imageScript::Instruction);
}

void imageScript::onFrame() {
    sc::Image& bar = object().require<sc::Image>();
    if (flag()) {
        flage() = false;
        run().log().info("false nhi huwa....");
        camera->setActive(false);
    }
    // Also taken in the frame where the block above has just cleared flage. Progress is not kept:
    // a bar at 0.5 starts again from 0 after one frame with the switch clear.
    if (!flage()) {
        bar.setFillAmount(0);
        run().log().info("amount Zero...");
        return;
    }
    bar.setFillAmount(bar.fillAmount() + 0.005f);
    if (bar.fillAmount() != 1) return;
    completeBar(bar);
}

void imageScript::completeBar(sc::Image& bar) {
    // Hiding and freezing come before the lookup, so they happen even where the table has no row,
    // such as set-up 0.
    object().setActive(false);
    ambulance->require<sc::Rigidbody>().setKinematic(true);
    const std::optional<FullBarRow> row = rowFor(levelScript::level(), levelScript::variable());
    if (!row) return;
    const auto character = [this](Who w) { return w == Who::Person ? person : person1; };
    Destination->child(static_cast<size_t>(row->destinationChild))->setActive(false);
    character(row->shown)->setActive(true);
    if (row->camera) camera->setActive(true);
    if (row->follow) camera->require<sc::SmoothFollow>().target = character(*row->follow);
    if (row->reset) bar.setFillAmount(0);
}

void imageScript::Pasue() {
    run().setTimeScale(0);
    image->object().setActive(true);
}

void imageScript::Resume() {
    image->object().setActive(false);
    run().setTimeScale(1);
}

void imageScript::Restart() {
    loading->setActive(true);
    image->object().setActive(false);
    run().setTimeScale(1);
    // The switch outlives the scene load; left set, it would clear flage each frame and hold the
    // reloaded scene's bar at 0.
    flag() = false;
    run().loadScene("GamePlay");
}

void imageScript::Home() {
    // The time scale belongs to the run, not to the scene, so a pause would otherwise carry over
    // into the menu.
    run().setTimeScale(1);
    loading->setActive(true);
    image->object().setActive(false);
    run().loadScene("MainMenu");
}

void imageScript::Next() {
    run().setTimeScale(1);
    loading->setActive(true);
    run().loadScene("LevelSelection");
}

void imageScript::Instruction() { instruction->object().parent()->setActive(false); }
