#pragma once
// Collects the problems found while reading content files. Each one becomes one
// error line of the run's log, "<file>: <place>: <what>", and is counted, so the
// loader can go on with the rest of the file and the validator can tell whether
// anything was wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace sc {

class Log;

class ContentReport {
public:
    explicit ContentReport(Log& log) : log_(log) {}

    // `place` may be empty (a problem with the whole file).
    void error(std::string_view file, std::string_view place, std::string_view what);
    size_t errorCount() const { return errors_; }
    Log& log() const { return log_; }

private:
    Log& log_;
    size_t errors_ = 0;
};

} // namespace sc
