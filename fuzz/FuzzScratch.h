#pragma once
// A scratch folder for one fuzz process: made under $TMPDIR at the first use,
// removed when the process ends. The targets write each input into it as the
// file the code under test opens, and empty it between inputs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class FuzzScratch {
public:
    // The process's scratch folder.
    static FuzzScratch& get();

    const std::filesystem::path& dir() const { return dir_; }
    // Writes `data` to <dir>/<relative>, making its parent folders.
    std::filesystem::path put(const std::string& relative, const void* data, size_t size);
    // Removes everything in the folder, keeping the folder.
    void clear();

    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;
    ~FuzzScratch();

private:
    FuzzScratch();
    std::filesystem::path dir_;
};
