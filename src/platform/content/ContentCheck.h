#pragma once
// The content validator (sirencity --check-content): loads every scene of the
// build list and every data asset under resources/ the way the game would, and
// lists every problem — bad JSON, unknown component or asset type, unknown field,
// wrongly typed value, unresolved ref, duplicate id, a path leaving the folder —
// as an error line naming the file and the place.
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
