/*
 * Implements the tracing and field descriptions of the test types and registers them, so that
 * content files can name them. A lifecycle callback ends in add, which appends to the trace held
 * by the component's own run, and joined turns that trace into one string for a test to compare.
 */
#include "ContentTypes.h"

#include "platform/content/AssetRegistry.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

std::atomic<int> OrderRecorder::createdEver{0};

std::string ContentTrace::joined() const {
    std::string out;
    // The space goes in front of each line but the first: "r1:created" and "r1:activated" give
    // "r1:created r1:activated".
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
}

void OrderRecorder::onCreate() {
    ++createdEver;
    add("created");
}

void OrderRecorder::add(const char* moment) {
    // The parentheses make the moment follow either choice: note "r1" gives "r1:created", and an
    // empty note on object "Root" gives "Root:created". Runs do not mix their lines, as the
    // statics are per run.
    run().statics<ContentTrace>().lines.push_back((note.empty() ? object().name() : note) + ":" + moment);
}

void ContentProbe::describe(sc::Fields<ContentProbe>& f) {
    f.field("count", &ContentProbe::count)
        .field("speed", &ContentProbe::speed)
        .field("label", &ContentProbe::label)
        .field("target", &ContentProbe::target)
        .field("partner", &ContentProbe::partner)
        .field("icon", &ContentProbe::icon);
}

// Registration happens in the constructors of these objects, during static initialisation, so no
// test has to call it. They stand in the source file because a static in the header would register
// again from each file that includes it.
static const sc::Registration<OrderRecorder> recorderRegistration{"Test.OrderRecorder"};
static const sc::Registration<ContentProbe> probeRegistration{"Test.ContentProbe"};
static const sc::AssetRegistration<TestSettings> settingsRegistration;
static const sc::AssetRegistration<OtherAsset> otherRegistration;
