// Frame cost against the number of objects (1k, 10k, 100k), every case in one
// process and interleaved, so that a slow spell of a shared machine hits all alike:
//   BM_ScalingRounds   R rounds; each round times, in a rotating order,
//     frame/N      one whole headless frame (Run::frame) of N scene objects, each
//                  with a Drifter moving it along its velocity
//     plain/N      the same moves as a plain loop of virtual calls over N heap
//                  objects (the baseline)
//     dispatch/N   the every-frame pass alone (World::framePass) over N Tickers
//                  (acc += delta), at 1k and 100k
// Counters: per-object nanoseconds of each case and, computed round by round, the
// ratios (frame / plain at each N; per-object cost at 100k / at 1k for the frame,
// the plain loop and the dispatch), each as min / median / max over the rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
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
// Object updates per timed sample: enough frames that each sample lasts ~10 ms.
constexpr double kUpdatesPerSample = 2e6;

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

    std::map<std::string, std::vector<double>> nsPerObject;
    double totalSeconds = 0;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            for (size_t k = 0; k < cases.size(); ++k) {
                const Case& c = cases[(k + size_t(r)) % cases.size()];
                const int frames = std::max(3, int(kUpdatesPerSample / c.n));
                c.frame(); // warm
                const auto start = std::chrono::steady_clock::now();
                for (int f = 0; f < frames; ++f) {
                    c.frame();
                    benchmark::ClobberMemory();
                }
                const double s =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                totalSeconds += s;
                nsPerObject[c.name].push_back(s * 1e9 / (double(frames) * c.n));
            }
        }
        state.SetIterationTime(totalSeconds);
    }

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
    auto ratio = [&](const std::string& a, const std::string& b) {
        std::vector<double> out;
        for (size_t i = 0; i < nsPerObject[a].size(); ++i)
            out.push_back(nsPerObject[a][i] / nsPerObject[b][i]);
        return out;
    };
    for (int n : kSizes)
        setSpread(state, "frame_vs_plain_" + std::to_string(n),
                  ratio("frame/" + std::to_string(n), "plain/" + std::to_string(n)));
    setSpread(state, "growth_frame", ratio("frame/100000", "frame/1000"));
    setSpread(state, "growth_plain", ratio("plain/100000", "plain/1000"));
    setSpread(state, "growth_dispatch", ratio("dispatch/100000", "dispatch/1000"));

    // Runs nest: free the newest first.
    while (!tickers.empty()) tickers.pop_back();
    while (!drifters.empty()) drifters.pop_back();
}

BENCHMARK(BM_ScalingRounds)
    ->Arg(15)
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
        std::printf("\nper-object cost, ns (min / median / max over the rounds)\n");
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
