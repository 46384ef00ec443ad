/*
 * Reads each level's best result and the unlock count once, then sets the tile's marks from them.
 * Children are looked up by name, so a tile without "Done" or "Stars" just goes without that mark.
 */
#include "menus/LevelTileMarks.h"

#include "framework/LevelResults.h"
#include "platform/core/Run.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"

template <> void sc::registerType<LevelTileMarks>() { sc::addType<LevelTileMarks>("LevelTileMarks"); }

void LevelTileMarks::describe(sc::Fields<LevelTileMarks>& f) { f.field("Levels", &LevelTileMarks::Levels); }

namespace {

sc::SceneObject* childNamed(sc::SceneObject& parent, const std::string& name) {
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (sc::SceneObject* c = parent.child(i).get(); c && c->name() == name) return c;
    return nullptr;
}

} // namespace

void LevelTileMarks::onFirstFrame() {
    const int unlocked = run().prefs().getInt("UnlockLevels", 0);
    for (size_t i = 0; i < Levels->childCount(); ++i) {
        sc::SceneObject& tile = *Levels->child(i);
        const int level = static_cast<int>(i) + 1;
        const auto best = Z::LevelResults::bestOfLevel(run(), level);
        // With UnlockLevels at 4, levels 1 to 3 count as completed even without a stored result,
        // while level 4 needs one.
        const bool completed = best || level < unlocked;
        if (sc::SceneObject* done = childNamed(tile, "Done")) done->setActive(completed);
        sc::SceneObject* stars = childNamed(tile, "Stars");
        if (!stars) continue;
        stars->setActive(completed);
        for (size_t k = 0; k < stars->childCount(); ++k) {
            sc::Image* star = stars->child(k)->getComponent<sc::Image>();
            if (!star) continue;
            // Star k lights while k is below the best count: a best of 2 lights stars 0 and 1.
            const bool lit = best && static_cast<int>(k) < best->stars;
            star->color = lit ? sc::Color{1, 0.82f, 0.15f, 1} : sc::Color{0.25f, 0.25f, 0.3f, 1};
        }
    }
}
