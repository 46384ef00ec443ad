/*
 * Keeps the input state of one frame: beginFrame clears the last frame's edges, then the feeding
 * calls record touches going down, moving and lifting for game code to read.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <utility>

namespace sc {

// Held keys and mouseHeld stay set, since a hold spans frames while an edge lasts one.
void Input::beginFrame() {
    down_.fill(false);
    mouseDown = false;
    mouseUp = false;
    std::erase_if(touches_, [](const Touch& t) { return !t.held; });
    for (Touch& t : touches_) t.down = t.up = false;
}

const Input::Touch* Input::touch(std::int64_t id) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

Input::Touch* Input::findTouch(std::int64_t id) { return const_cast<Touch*>(std::as_const(*this).touch(id)); }

void Input::touchDown(std::int64_t id, float x, float y) {
    Touch* t = findTouch(id);
    if (!t) t = &touches_.emplace_back();
    *t = {.id = id, .x = x, .y = y, .down = true, .held = true, .up = false};
}

bool Input::touchMove(std::int64_t id, float x, float y) {
    Touch* t = findTouch(id);
    if (!t || !t->held) return false;
    t->x = x;
    t->y = y;
    return true;
}

bool Input::touchUp(std::int64_t id, float x, float y) {
    // Moving first stores the lift position and rejects an id that is not held, so a second lift
    // returns false.
    if (!touchMove(id, x, y)) return false;
    Touch* t = findTouch(id);
    t->held = false;
    t->up = true;
    return true;
}

} // namespace sc
