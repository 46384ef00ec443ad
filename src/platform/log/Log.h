#pragma once
// The run's one log: info, warning and error lines of plain text, the game's own
// texts unchanged (control characters other than the tab are written escaped, see
// escapeControls). Sinks: the console, an optional file (each line "I ", "W " or
// "E " then the text) and an in-memory capture that tests read. Safe to write from
// any thread: a line is formatted by the caller and handed to the sinks under a lock.
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Console output is on by default; tests usually turn it off and read the capture.
    void setConsole(bool on);
    // Opens (truncates) the log file; returns false when it cannot be opened.
    bool openFile(const std::string& path);
    void setCapture(bool on);

    // Captured lines so far (a copy, taken under the lock).
    std::vector<LogLine> captured() const;
    // Captured texts only, optionally filtered by level.
    std::vector<std::string> capturedTexts() const;
    std::vector<std::string> capturedTexts(LogLevel level) const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clearCapture();

    static char levelLetter(LogLevel level);
    // `text` with every control character but the tab written out: "\n", "\r", and
    // "\xNN" for the others (NUL is "\x00"). Every sink gets lines in this form.
    static std::string escapeControls(std::string_view text);

private:
    mutable std::mutex mutex_;
    bool console_ = true;
    bool capture_ = false;
    std::ofstream file_;
    std::vector<LogLine> lines_;
};

} // namespace sc
