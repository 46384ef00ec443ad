#pragma once
// A run with a captured log and a temporary preference store, and small builders
// for scenes made in code. Objects are made inactive so that components get their
// fields before their first activation; show() then runs created/activated.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "testsupport/QuietRun.h"

struct ObjectivesFixture : ::testing::Test, testsupport::QuietRun {
    explicit ObjectivesFixture(sc::RunConfig config = {}) : QuietRun(config) {}

    sc::World& world() { return run.world(); }
    sc::PreferenceStore& prefs() { return run.prefs(); }

    // An inactive object (under `parent` when given).
    sc::SceneObject& make(const std::string& name, sc::SceneObject* parent = nullptr) {
        sc::SceneObject& o = world().createObject(name, parent ? parent->ref() : sc::Ref<sc::SceneObject>());
        o.setActive(false);
        return o;
    }
    static void show(sc::SceneObject& o) { o.setActive(true); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) run.frame();
    }
    size_t lines(const std::string& text) const { return log.count(text); }

    // Sets a registered field from JSON text as the scene loader would (private,
    // editor-serialised fields included).
    static void setField(sc::Component& c, const std::string& name, const std::string& json) {
        struct NoObjects : sc::ValueResolver {
            sc::Ref<sc::SceneObject> resolveObject(std::string_view) override { return {}; }
        } none;
        sc::JsonDocument doc;
        ASSERT_TRUE(doc.parse("{\"v\":" + json + "}")) << doc.error();
        const auto* field = c.type().fields.find(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->set(c, *doc.root().get("v"), none), "") << name;
    }
    size_t sceneErrors() const { return log.capturedTexts(sc::LogLevel::Error).size(); }
};
