// Scene load of the converted peer scene beside parsing JSON alone.
//   BM_NlohmannParsePeer   nlohmann::json::parse of the peer's original file (the baseline)
//   BM_NlohmannParseOurs   the same parser on our converted file, for reference
//   BM_SceneParseOnly      our parser alone on the converted file (read excluded)
//   BM_SceneLoad           read + parse + build + lifecycle of the converted scene, then
//                          its unload (the baseline frees its DOM inside the loop too)
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/ContentReport.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Run.h"
#include "platform/core/Value.h"
#include "platform/log/Log.h"

namespace {

std::string readAll(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void nlohmannParse(benchmark::State& state, const char* path) {
    const std::string text = readAll(path);
    if (text.empty()) {
        state.SkipWithError((std::string("cannot read ") + path).c_str());
        return;
    }
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text); // the DOM is freed at the end of each iteration
        benchmark::DoNotOptimize(j);
    }
    state.counters["bytes"] = double(text.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_NlohmannParsePeer(benchmark::State& state) { nlohmannParse(state, SC_PEER_SCENE); }
void BM_NlohmannParseOurs(benchmark::State& state) { nlohmannParse(state, SC_BENCH_SCENE); }

void BM_SceneParseOnly(benchmark::State& state) {
    const std::string text = readAll(SC_BENCH_SCENE);
    for (auto _ : state) {
        sc::JsonDocument doc;
        if (!doc.parse(text)) {
            state.SkipWithError(doc.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_SceneLoad(benchmark::State& state) {
    sc::Log log;
    log.setConsole(false);
    sc::Run run{log};
    sc::ContentReport report(log);
    size_t objects = 0;
    for (auto _ : state) {
        if (!sc::SceneLoader::buildFile(SC_BENCH_SCENE, run.world(), report) || report.errorCount() > 0) {
            state.SkipWithError("the bench scene did not load cleanly (see the log)");
            return;
        }
        objects = run.world().objectCount();
        run.world().unloadScene();
    }
    state.counters["objects"] = double(objects);
}

} // namespace

BENCHMARK(BM_NlohmannParsePeer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannParseOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMicrosecond);
