/*
 * Derives the radar markers and the progress text afresh each frame from the areas' remaining
 * counts, keeping no state of its own. The marker pass covers the whole list first, because the
 * text pass returns at the first open area.
 */
#include "play/objectives/YardGuide.h"

#include <string>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/RadarMarker.h"

template <> void sc::registerType<YardGuide>() { sc::addType<YardGuide>("YardGuide"); }

void YardGuide::describe(sc::Fields<YardGuide>& f) {
    f.field("areas", &YardGuide::areas).field("text", &YardGuide::text);
}

void YardGuide::onFrame() {
    // A filled area leaves the radar, so the radar and the target arrow show what is
    // still to fill.
    for (const sc::Ref<RemoveIceObjective>& a : areas)
        if (a && a->NumberOFBlockToRemove <= 0)
            if (sc::RadarMarker* marker = a->object().getComponent<sc::RadarMarker>()) marker->show = false;
    for (size_t i = 0; i < areas.size(); ++i) {
        const RemoveIceObjective* area = areas[i].get();
        // Empty slots and inactive areas are passed over but keep their place in the numbering:
        // with area 1 filled and area 2 of 3 active with one block to go, the text is "Area 2 of
        // 3: 1 block left".
        if (!area || !area->object().activeInHierarchy() || area->NumberOFBlockToRemove <= 0) continue;
        const int left = area->NumberOFBlockToRemove;
        text->text = "Area " + std::to_string(i + 1) + " of " + std::to_string(areas.size()) + ": " +
                     std::to_string(left) + (left == 1 ? " block left" : " blocks left");
        return;
    }
    // Reached also when the areas that still want blocks are all inactive, or when the list is
    // empty.
    text->text = "All areas cleared";
}
