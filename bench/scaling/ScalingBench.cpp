// Frame cost against the number of objects (1k, 10k, 100k), every case in one
// process, beside a plain loop doing the same moves:
//     frame/N      one whole headless frame (Run::frame) of N scene objects, each
//                  with a Drifter moving it along its velocity
//     plain/N      the same moves as a plain loop of virtual calls over N heap
//                  objects (the baseline)
//     dispatch/N   the every-frame pass alone (World::framePass) over N Tickers
//                  (acc += delta), at 1k and 100k
// Each figure the goals judge is a ratio of two cases (frame/N over plain/N; 100k over
// 1k for the frame, the plain loop and the dispatch), and each is measured as a pair:
//   BM_ScalingRounds   R rounds; each round takes one sample of every pair, the pairs
//                      in an order shuffled afresh each round (seeded, so runs repeat it)
// How a pair's sample is taken, and why:
// - Its two cases run in four slices of ~1.3 ms, A B B A (or B A A B, alternately by
//   round), and the ratio is A's time over B's. On this shared machine what one core
//   gets done per second moves by a third from one moment to the next (other
//   processes' load on the caches it shares), in steps, often seconds apart; two cases
//   timed tens of milliseconds apart, as single samples in a round, did not see the same
//   machine, and their ratio spread from 0.6 to 2.3. Slices a millisecond apart do,
//   and the mirrored order cancels a drift within the sample.
// - Each slice first runs its case untimed for a few frames (at least one whole
//   frame), so it starts from its own working set, as in a running game, whatever ran
//   before it; every case also runs untimed for a while before the first round (pages
//   touched, caches and branch predictors settled).
// - Slices are timed on the thread's CPU clock, which leaves out whatever else the
//   scheduler or the host ran on this core meanwhile; a sample in which the thread was
//   switched out or took a page fault is taken again (up to kRetakes times), whatever
//   its figure, since coming back to a core that ran something else means refilling
//   the caches. The counts of retaken and of still-disturbed samples are reported.
// Counters: each ratio as min / median / max over the rounds, and each case's
// per-object nanoseconds over all its slices.
// SC_SCALING_SAMPLES=FILE writes every slice (round, pair, case, CPU and wall ns per
// object, switches, faults) as tab-separated lines, to see where a spread comes from.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Drifter.h"
#include "PlainDrifter.h"
#include "Ticker.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
// Object updates per timed slice (~1.3 ms), and at least this many whole frames.
constexpr double kUpdatesPerSlice = 5e5;
constexpr int kMinFramesPerSlice = 5;
// Untimed updates of every case before the first round, and before each slice.
constexpr double kWarmUpdates = 2e7;
constexpr double kWarmUpdatesPerSlice = 5e5;
constexpr int kRetakes = 10;

// N objects with one component of type T each, past their first frame. Several
// live at once: each component reaches its own run and world, whichever is current.
template <class T> struct Scene {
    sc::Log log;
    std::unique_ptr<sc::Run> run;
    explicit Scene(int n) {
        log.setConsole(false);
        run = std::make_unique<sc::Run>(log);
        for (int i = 0; i < n; ++i) {
            T& c = run->world().createObject("O").template addComponent<T>();
            if constexpr (std::is_same_v<T, Drifter>) c.velocity = {1.0f, 0.0f, float(i % 7)};
        }
        run->frame(); // past every first frame
    }
};

struct Case {
    std::string name;
    int n;
    std::function<void()> frame;
};

// A judged ratio: the per-object cost of case a over that of case b.
struct Pair {
    std::string name;
    size_t a, b;
};

// What the thread's clocks and counters read at one moment.
struct Reading {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    long switches = 0; // voluntary and involuntary
    long faults = 0;   // minor and major
    static Reading now() {
        Reading r;
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        r.cpuSeconds = double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
        r.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        r.switches = u.ru_nvcsw + u.ru_nivcsw;
        r.faults = u.ru_minflt + u.ru_majflt;
        return r;
    }
};

struct Slice {
    double cpuNsPerObject = 0;
    double wallNsPerObject = 0;
    long switches = 0;
    long faults = 0;
};

// One slice of a case: a few untimed frames, then the timed ones.
Slice takeSlice(const Case& c) {
    const int frames = std::max(kMinFramesPerSlice, int(kUpdatesPerSlice / c.n));
    const int warm = std::max(1, int(kWarmUpdatesPerSlice / c.n));
    for (int f = 0; f < warm; ++f) c.frame();
    benchmark::ClobberMemory();
    const Reading a = Reading::now();
    for (int f = 0; f < frames; ++f) {
        c.frame();
        benchmark::ClobberMemory();
    }
    const Reading b = Reading::now();
    const double objects = double(frames) * c.n;
    return {.cpuNsPerObject = (b.cpuSeconds - a.cpuSeconds) * 1e9 / objects,
            .wallNsPerObject = (b.wallSeconds - a.wallSeconds) * 1e9 / objects,
            .switches = b.switches - a.switches,
            .faults = b.faults - a.faults};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void setSpread(benchmark::State& state, const std::string& name, const std::vector<double>& v) {
    state.counters[name + "_min"] = *std::min_element(v.begin(), v.end());
    state.counters[name + "_median"] = median(v);
    state.counters[name + "_max"] = *std::max_element(v.begin(), v.end());
}

void BM_ScalingRounds(benchmark::State& state) {
    const int rounds = int(state.range(0));
    // Made in this order and freed in the reverse (runs nest).
    std::vector<std::unique_ptr<Scene<Drifter>>> drifters;
    std::vector<std::unique_ptr<Scene<Ticker>>> tickers;
    std::vector<std::vector<std::unique_ptr<PlainDrifter>>> plains;
    plains.reserve(std::size(kSizes)); // the plain cases hold references into it
    std::vector<Case> cases;
    auto indexOf = [&](const std::string& name) {
        return size_t(
            std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.name == name; }) -
            cases.begin());
    };
    const float dt = 1.0f / 60.0f;
    for (int n : kSizes) {
        auto& d = drifters.emplace_back(std::make_unique<Scene<Drifter>>(n));
        cases.push_back({"frame/" + std::to_string(n), n, [run = d->run.get()] { run->frame(); }});
        auto& p = plains.emplace_back(PlainDrifter::make(n));
        cases.push_back({"plain/" + std::to_string(n), n, [&p, dt] {
                             for (auto& o : p) o->update(dt);
                         }});
    }
    for (int n : {kSizes[0], kSizes[2]}) {
        auto& t = tickers.emplace_back(std::make_unique<Scene<Ticker>>(n));
        cases.push_back(
            {"dispatch/" + std::to_string(n), n, [run = t->run.get()] { run->world().framePass(); }});
    }
    std::vector<Pair> pairs;
    for (int n : kSizes) {
        const std::string s = std::to_string(n);
        pairs.push_back({"frame_vs_plain_" + s, indexOf("frame/" + s), indexOf("plain/" + s)});
    }
    for (const char* what : {"frame", "plain", "dispatch"})
        pairs.push_back({std::string("growth_") + what, indexOf(std::string(what) + "/100000"),
                         indexOf(std::string(what) + "/1000")});

    // Untimed: every case settles before the first round.
    for (const Case& c : cases)
        for (int f = 0, frames = std::max(1, int(kWarmUpdates / c.n)); f < frames; ++f) c.frame();

    std::map<std::string, std::vector<double>> ratios;
    std::map<std::string, std::vector<double>> nsPerObject;
    FILE* dump = nullptr;
    if (const char* path = std::getenv("SC_SCALING_SAMPLES")) dump = std::fopen(path, "w");
    if (dump) std::fprintf(dump, "round\tpair\tcase\tcpu_ns\twall_ns\tswitches\tfaults\n");
    double totalSeconds = 0;
    int samples = 0, retaken = 0, stillDisturbed = 0;
    std::mt19937 shuffle(19);
    std::vector<size_t> order(pairs.size());
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::shuffle(order.begin(), order.end(), shuffle);
            for (size_t k : order) {
                const Pair& p = pairs[k];
                const size_t first = r % 2 ? p.b : p.a, second = r % 2 ? p.a : p.b;
                Slice slices[4];
                bool disturbed = true;
                for (int tries = 0; disturbed && tries <= kRetakes; ++tries) {
                    retaken += tries == 1;
                    int i = 0;
                    for (size_t c : {first, second, second, first}) slices[i++] = takeSlice(cases[c]);
                    disturbed = std::any_of(std::begin(slices), std::end(slices),
                                            [](const Slice& s) { return s.switches > 0 || s.faults > 0; });
                }
                ++samples;
                stillDisturbed += disturbed;
                const double firstNs = slices[0].cpuNsPerObject + slices[3].cpuNsPerObject;
                const double secondNs = slices[1].cpuNsPerObject + slices[2].cpuNsPerObject;
                ratios[p.name].push_back(first == p.a ? firstNs / secondNs : secondNs / firstNs);
                for (int i = 0; i < 4; ++i) {
                    const Case& c = cases[i == 0 || i == 3 ? first : second];
                    nsPerObject[c.name].push_back(slices[i].cpuNsPerObject);
                    totalSeconds += slices[i].cpuNsPerObject * 1e-9 *
                                    std::max(kMinFramesPerSlice, int(kUpdatesPerSlice / c.n)) * c.n;
                    if (dump)
                        std::fprintf(dump, "%d\t%s\t%s\t%.4f\t%.4f\t%ld\t%ld\n", r, p.name.c_str(),
                                     c.name.c_str(), slices[i].cpuNsPerObject, slices[i].wallNsPerObject,
                                     slices[i].switches, slices[i].faults);
                }
            }
        }
        state.SetIterationTime(totalSeconds);
    }
    if (dump) std::fclose(dump);
    state.counters["samples"] = samples;
    state.counters["samples_retaken"] = retaken;
    state.counters["samples_disturbed"] = stillDisturbed;

    // Every case moved its objects: a frame that errs out would be fast and wrong.
    for (size_t i = 0; i < drifters.size(); ++i) {
        float moved = 0;
        for (auto* d : drifters[i]->run->world().findAll<Drifter>()) moved += d->object().localPosition().x;
        float plainMoved = 0;
        for (auto& o : plains[i]) plainMoved += o->x();
        if (!(moved > 0) || !(plainMoved > 0)) state.SkipWithError("a case did not move its objects");
    }
    for (auto& t : tickers)
        for (auto* c : t->run->world().findAll<Ticker>())
            if (!(c->acc > 0)) state.SkipWithError("a dispatch case did not reach its components");

    for (auto& [name, v] : nsPerObject) {
        std::string key = name;
        std::replace(key.begin(), key.end(), '/', '_');
        setSpread(state, key + "_ns", v);
    }
    for (auto& [name, v] : ratios) setSpread(state, name, v);

    // Runs nest: free the newest first.
    while (!tickers.empty()) tickers.pop_back();
    while (!drifters.empty()) drifters.pop_back();
}

BENCHMARK(BM_ScalingRounds)
    ->Arg(40)
    ->ArgName("rounds")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The console output plus the closing lines, read from the counters.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred)
                for (auto& [k, c] : r.counters) counters_[k] = c.value;
    }

    void printSummary() const {
        if (counters_.empty()) return;
        auto spread = [&](const std::string& k) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%.2f / %.2f / %.2f", at(k + "_min"), at(k + "_median"),
                          at(k + "_max"));
            return std::string(buf);
        };
        std::printf(
            "\nper-object cost, ns (min / median / max over the slices); ratios over the rounds' pairs\n");
        for (int n : kSizes) {
            const std::string s = std::to_string(n);
            std::printf("  N=%-7d frame %s   plain loop %s   frame / plain %s\n", n,
                        spread("frame_" + s + "_ns").c_str(), spread("plain_" + s + "_ns").c_str(),
                        spread("frame_vs_plain_" + s).c_str());
        }
        std::printf("  dispatch alone: N=1000 %s   N=100000 %s\n", spread("dispatch_1000_ns").c_str(),
                    spread("dispatch_100000_ns").c_str());
        std::printf("  growth 1k -> 100k (1.00 = linear): frame %s, dispatch %s, plain loop %s\n",
                    spread("growth_frame").c_str(), spread("growth_dispatch").c_str(),
                    spread("growth_plain").c_str());
        std::printf("  %.0f pair samples on the thread's CPU clock; %.0f retaken after a switch or fault, "
                    "%.0f still disturbed after %d tries\n",
                    at("samples"), at("samples_retaken"), at("samples_disturbed"), kRetakes + 1);
    }

private:
    double at(const std::string& k) const {
        auto it = counters_.find(k);
        return it == counters_.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> counters_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
