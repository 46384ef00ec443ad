/*
 * Gives the content tests two components and two data assets whose loading can be observed.
 * OrderRecorder shows when and in which order components come to life, while ContentProbe has a
 * field of each kind the tests load, from plain values to refs and an asset path. Each type lists
 * its loadable fields in describe, and a key outside that list is reported as unknown. Tests rely
 * on the member defaults to tell a refused value from a loaded one.
 */
#pragma once
// Component and data-asset types the content tests' scenes and resources use.
#include <atomic>
#include <string>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

// Every lifecycle callback, as "note:moment", into the run's trace.
struct ContentTrace {
    std::vector<std::string> lines;
    std::string joined() const;
};

class OrderRecorder : public sc::Component {
public:
    // Loaded before onCreate runs, so even the first trace entry can carry it.
    std::string note;
    // Process-wide count of "created" calls: the validator must leave it alone.
    static std::atomic<int> createdEver;

    void onCreate() override;
    void onActivate() override { add("activated"); }
    void onFirstFrame() override { add("first"); }
    void onDeactivate() override { add("deactivated"); }
    void onDestroy() override { add("destroyed"); }
    static void describe(sc::Fields<OrderRecorder>& f) { f.field("note", &OrderRecorder::note); }

private:
    void add(const char* moment);
};

class ContentProbe : public sc::Component {
public:
    int count = 1;
    // Not zero, so a refused "speed" can be seen to leave the default in place; 2.5 is exact in a
    // float, which lets tests compare with equality.
    float speed = 2.5f;
    std::string label;
    sc::Ref<sc::SceneObject> target;
    sc::Ref<ContentProbe> partner;
    sc::AssetPath icon;
    static void describe(sc::Fields<ContentProbe>& f);
};

struct TestSettings {
    // Compared with the "type" key of a resource file; a file that holds another type is not
    // loaded as this one.
    static constexpr const char* assetType = "TestSettings";
    std::string link = "Rate Link Goes Here";
    int level = 1;
    static void describe(sc::Fields<TestSettings>& f) {
        f.field("link", &TestSettings::link).field("level", &TestSettings::level);
    }
};

// A second asset type, so that a request for TestSettings can meet a valid file of the wrong type.
struct OtherAsset {
    static constexpr const char* assetType = "OtherAsset";
    int size = 0;
    static void describe(sc::Fields<OtherAsset>& f) { f.field("size", &OtherAsset::size); }
};
