// fuzz_prefs: the input is the bytes of a preference store file. Opening it must
// give a usable store — its entries when the file is a sound store, else a fresh one
// with the file set aside — and a set, a save and a reopen must then work.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Ends the process, with the store's log lines, when `ok` is false.
void require(bool ok, const char* what, const sc::Log& log) {
    if (ok) return;
    for (const std::string& line : log.capturedTexts()) std::fprintf(stderr, "log: %s\n", line.c_str());
    std::fprintf(stderr, "fuzz_prefs: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScratch& scratch = FuzzScratch::get();
    scratch.clear(); // the last input's store, its log files and any file set aside
    const std::string path = scratch.put("prefs.sqlite3", data, size).string();

    sc::Log log;
    log.setConsole(false);
    log.setCapture(true);
    {
        auto store = sc::PreferenceStore::open(path, log);
        // A file in a folder of our own can always be used, if only by setting it aside.
        require(store->path() == path, "the store was opened in memory only", log);
        (void)store->snapshot();
        store->setInt("fuzz_coins", 1234);
        require(store->save(), "the opened store did not save", log);
    }
    auto again = sc::PreferenceStore::open(path, log);
    require(again->getInt("fuzz_coins") == 1234, "the saved value is not there after a reopen", log);
    return 0;
}
