/*
 * Keeps one folder per process, built by the first call to get, filled through put and emptied by
 * clear between inputs.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

FuzzScratch& FuzzScratch::get() {
    static FuzzScratch scratch;
    return scratch;
}

FuzzScratch::FuzzScratch() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X's in place, so
    // pattern then holds the real path.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sirencity-fuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
    dir_ = pattern;
}

FuzzScratch::~FuzzScratch() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void FuzzScratch::clear() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) fs::remove_all(entry.path(), ec);
}

fs::path FuzzScratch::put(const std::string& relative, const void* data, size_t size) {
    const fs::path file = dir_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}
