// sirencity: the game's executable (see --help).
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    sc::AppOptions options;
    if (auto done = sc::parseAppOptions(argc, argv, options)) return *done;
    return sc::GameApp(std::move(options)).run();
}
