#pragma once
// Shared pieces of the widget tests: a run with a captured log, a handler target
// that records its calls, and decoding handler lists from JSON text with ids that
// name objects of the test's own small scene.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/ui/Slider.h"

// Bound from handler lists; every call appends a line to `calls`.
class Receiver : public sc::Component {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Set(int v) { calls.push_back("int " + std::to_string(v)); }
    void Set(std::string s) { calls.push_back("string " + s); }
    void Set(bool b) { calls.push_back(b ? "bool true" : "bool false"); }
    void Pair(int a, std::string b) { calls.push_back("Pair " + std::to_string(a) + " " + b); }
    void Volume(float v) { calls.push_back("Volume " + sc::jsonNumber(v)); }
    void Precise(double v) { precise = v; }
    double precise = 0;
    void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
    void Use(sc::Ref<sc::Slider> s) {
        calls.push_back("Use " + (s ? s->object().name() : std::string("none")));
    }
    static void describe(sc::Fields<Receiver>& f);
};

struct Ids : sc::ValueResolver {
    std::map<std::string, sc::Ref<sc::SceneObject>, std::less<>> objects;
    sc::Ref<sc::SceneObject> resolveObject(std::string_view id) override {
        auto it = objects.find(id);
        return it == objects.end() ? sc::Ref<sc::SceneObject>() : it->second;
    }
};

struct UiFixture : ::testing::Test {
    sc::Log log;
    sc::Run run{log};
    Ids ids;

    UiFixture() {
        log.setConsole(false);
        log.setCapture(true);
    }
    sc::World& world() { return run.world(); }
    // An object known to the resolver under its name.
    sc::SceneObject& object(const std::string& name, sc::Ref<sc::SceneObject> parent = {}) {
        sc::SceneObject& o = world().createObject(name, parent);
        ids.objects[name] = o.ref();
        return o;
    }
    std::string decode(sc::HandlerList& list, const std::string& json) {
        sc::JsonDocument doc;
        EXPECT_TRUE(doc.parse(json)) << doc.error();
        return list.decode(doc.root(), ids);
    }
    std::vector<std::string> errors() const { return log.capturedTexts(sc::LogLevel::Error); }
};
