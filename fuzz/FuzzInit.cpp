// Every fuzz target registers the game's types once, before its first input, as the
// game does at start.
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::registerGameTypes();
    return 0;
}
