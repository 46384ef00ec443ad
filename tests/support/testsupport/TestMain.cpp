// Every test executable starts here: the types, content checks and driver steps of
// every library are registered before the first test, as the game registers them.
#include <gtest/gtest.h>

#include "game/GameTypes.h"

int main(int argc, char** argv) {
    sc::registerGameTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
