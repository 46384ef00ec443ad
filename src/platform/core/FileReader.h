#pragma once
// Reads a whole file into memory with a size bound, without ever blocking on or
// streaming from something that is not a file. Content (scenes, resources, clips,
// sprites) is read only from regular files: a FIFO would block the load for good,
// /dev/zero would grow until memory runs out and a directory has no bytes. Scripts
// may come through a pipe (`--script <(...)`): `regularOnly` false lets them in, the
// size bound still holds.
//
// Errors say what is wrong without the path ("not a regular file (a FIFO)"); the
// caller names the file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace sc {

class FileReader {
public:
    struct Options {
        size_t maxBytes = size_t(64) << 20;
        bool regularOnly = true;
    };
    struct Result {
        std::optional<std::string> bytes; // none on error
        std::string error;
        // What was opened, links resolved (empty when it is not known).
        std::filesystem::path opened;
    };

    static Result read(const std::filesystem::path& file, Options options);
    // "64 MiB", "512 KiB", "100 bytes": limits in messages.
    static std::string sizeText(size_t bytes);
};

} // namespace sc
