/*
 * Records the escape key once per frame, asks the platform to quit at a chosen frame, and
 * registers its fields, overloads and class-wide counter by name so that driver scripts can reach
 * them.
 */
#include "Gauge.h"

namespace drivertest {

namespace {
struct GaugeStatics {
    int laps = 0;
};
} // namespace

void Gauge::onFrame() {
    const sc::Input& in = run().input();
    // keyDown is tested first because a key that has just gone down is also held and would
    // otherwise be recorded as H.
    keys += in.keyDown(sc::Key::Escape) ? 'D' : in.key(sc::Key::Escape) ? 'H' : '.';
    if (quitAtFrame > 0 && run().time().frameCount == uint64_t(quitAtFrame)) run().platform().quit();
}

// The counter belongs to the current run, so a run must exist when this is called.
int& Gauge::laps() { return sc::Run::current().statics<GaugeStatics>().laps; }

void Gauge::describe(sc::Fields<Gauge>& f) {
    f.field("hits", &Gauge::hits)
        .field("label", &Gauge::label)
        .field("target", &Gauge::target)
        .field("keys", &Gauge::keys)
        .field("quitAtFrame", &Gauge::quitAtFrame)
        .field("secret", &Gauge::secret_)
        .method("Hit", static_cast<void (Gauge::*)()>(&Gauge::Hit))
        .method("Hit", static_cast<void (Gauge::*)(int)>(&Gauge::Hit))
        .method("Label", &Gauge::Label)
        .method("Aim", &Gauge::Aim)
        .staticField("laps", &Gauge::laps);
}

static const sc::Registration<Gauge> registration{"DriverTest.Gauge"};

} // namespace drivertest
