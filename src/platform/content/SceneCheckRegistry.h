#pragma once
// Checks the content validator runs on each scene of the build list after building
// it (lifeless: no game code has run, see ContentCheck.h), beside the loader's own.
// A runtime library adds one for what only it knows, from its registerTypes():
//
//   registry.add({
//       .name = "navigation mesh",
//       .run = [](const sc::World& world, const std::string& file, sc::ContentReport& report) {...},
//   });
//
// A check reports each problem with the file and the place (an object's path).
#include <functional>
#include <string>
#include <vector>

namespace sc {

class ContentReport;
class World;

struct SceneCheck {
    std::string name;
    std::function<void(const World& world, const std::string& file, ContentReport& report)> run;
};

class SceneCheckRegistry {
public:
    static SceneCheckRegistry& instance();
    void add(SceneCheck check) { checks_.push_back(std::move(check)); }
    const std::vector<SceneCheck>& checks() const { return checks_; }

private:
    std::vector<SceneCheck> checks_;
};

// Adds a check when the program starts: for a test's own checks, in its sources.
struct SceneCheckRegistration {
    explicit SceneCheckRegistration(SceneCheck check) {
        SceneCheckRegistry::instance().add(std::move(check));
    }
};

} // namespace sc
