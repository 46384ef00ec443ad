#pragma once
// The content validator (sirencity --check-content): loads every scene of the
// build list and every data asset under resources/ the way the game would, and
// lists every problem — bad JSON, unknown component or asset type, unknown field,
// wrongly typed value or one out of its range, unresolved ref, duplicate id, a
// path leaving the folder (by its text or through a link), an asset a field names
// that is missing, not a regular file, too large or not decodable (clips by the
// WAV reader, sprites by the image decoder), an empty build list, a resource that
// is not a regular file, and whatever the registered scene checks find
// (SceneCheckRegistry.h: the navigation mesh's bound) — as an error line naming
// the file and the place.
//
// It runs no game logic: scenes are built into a scratch run without the
// lifecycle (no "created", no "activated"), so checking cannot change anything
// the game keeps. Component constructors and field setters are all that run.
#include "platform/content/ContentFolder.h"

namespace sc {

class Log;

// 0 when every file is sound, 1 when anything was reported.
int checkContent(const ContentFolder& folder, Log& log);

} // namespace sc
