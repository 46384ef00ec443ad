#pragma once
// The rescue scene the benchmark plays, made by code: a 120 m ground with a dozen
// buildings, four ring triggers and a boarding cube, the ambulance driving a 20 m
// circle (kinematic body, flashing lights), ten radar destinations with a minimap,
// and, unless left out, two walkers crossing the navigation mesh with animators and
// hand IK (one followed by the cutscene camera) and fifteen audience groups of three
// animated bystanders.
#include <string>
#include <vector>

#include "platform/core/Run.h"

namespace bench {

class RescueScene : public sc::SceneProvider {
public:
    static constexpr const char* kName = "GamePlay";
    explicit RescueScene(bool characters) : characters_(characters) {}

    std::vector<std::string> buildList() const override { return {kName}; }
    bool buildScene(const std::string& name, sc::World& world) override;

private:
    bool characters_;
};

} // namespace bench
