// registerGameTypes() (called by the test main, as by the game) registers every type the
// game's content names: each component of every scene, each component a reference or a
// binding names, each data asset of resources/. A library whose registerTypes() misses a
// type, or that the game forgets to call, fails here before any scene is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/GameTypes.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/SceneCheckRegistry.h"
#include "platform/core/TypeInfo.h"
#include "platform/driver/StepRegistry.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The component type names a scene uses, with a file and place for the message.
void collect(const nlohmann::json& v, const std::string& where, std::map<std::string, std::string>& out) {
    if (v.is_object()) {
        if (auto c = v.find("components"); c != v.end() && c->is_array())
            for (const auto& comp : *c)
                if (comp.contains("type")) out.emplace(comp["type"].get<std::string>(), where);
        if (auto c = v.find("component"); c != v.end() && c->is_string())
            out.emplace(c->get<std::string>(), where);
        for (const auto& [key, x] : v.items()) collect(x, where + "/" + key, out);
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) collect(v[i], where + "[" + std::to_string(i) + "]", out);
    }
}

TEST(GameTypes, EveryTypeTheContentNamesIsRegistered) {
    const fs::path content = SC_CONTENT_DIR;
    std::map<std::string, std::string> used;
    for (const auto& e : fs::directory_iterator(content / "scenes"))
        if (e.path().string().ends_with(".scene.json"))
            collect(readJson(e.path()), e.path().filename(), used);
    ASSERT_GT(used.size(), 50u) << "the scenes under " << content << " were not read";
    for (const auto& [name, where] : used) {
        const sc::TypeInfo* t = sc::TypeRegistry::instance().find(name);
        EXPECT_TRUE(t && t->registered) << name << " (" << where << ") is not registered";
    }

    size_t assets = 0;
    for (const auto& e : fs::directory_iterator(content / "resources")) {
        const auto doc = readJson(e.path());
        if (!doc.contains("type")) continue;
        ++assets;
        const std::string type = doc["type"];
        EXPECT_NE(sc::AssetRegistry::instance().find(type), nullptr) << e.path() << ": " << type;
    }
    EXPECT_GT(assets, 0u);
}

TEST(GameTypes, ASecondRegistrationChangesNothing) {
    const auto types = sc::TypeRegistry::instance().all();
    std::map<std::string, size_t> fields;
    for (const sc::TypeInfo* t : types) fields[t->name] = t->fields.fields.size() + t->methods.size();
    const auto steps = sc::StepRegistry::instance().keys();
    const size_t checks = sc::SceneCheckRegistry::instance().checks().size();
    ASSERT_GT(checks, 0u);

    sc::registerGameTypes();

    EXPECT_EQ(sc::TypeRegistry::instance().all(), types);
    for (const sc::TypeInfo* t : sc::TypeRegistry::instance().all())
        EXPECT_EQ(t->fields.fields.size() + t->methods.size(), fields[t->name]) << t->name;
    EXPECT_EQ(sc::StepRegistry::instance().keys(), steps);
    EXPECT_EQ(sc::SceneCheckRegistry::instance().checks().size(), checks);
}

} // namespace
