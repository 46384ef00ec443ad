#pragma once
// The hook for objects the driver places by hand ("move" steps, and "set" of an
// object's position, localPosition or rotation): raised right after the new world
// pose is set, before the next frame, with the moved object (its subtree moved
// with it). A service that keeps its own copy of poses — the physics world's
// bodies — subscribes to make them follow, as a teleport:
//
//   scriptedMoves(run).subscribe([this](Ref<SceneObject> moved) { ... });
//
// Run-scoped and header-only: subscribing needs no link to the driver library.
// Game code's own transform writes do not raise it.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Run.h"

namespace sc {

class SceneObject;

struct ScriptedMoves {
    Event<Ref<SceneObject>> moved;
};

inline Event<Ref<SceneObject>>& scriptedMoves(Run& run) { return run.statics<ScriptedMoves>().moved; }

} // namespace sc
