/*
 * Turns each message into a single line and hands it to up to three sinks: console, file and
 * in-memory capture. write() escapes control characters first, on the caller's side, then takes
 * the mutex once for all sinks, so lines keep the same order in each. The setters and the capture
 * readers take the same mutex.
 */
#include "platform/log/Log.h"

#include <algorithm>

namespace sc {

char Log::levelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
    }
    return '?';
}

std::string Log::escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static const char hex[] = "0123456789abcdef";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative; the cast lets UTF-8 text through
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\t') {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += "\\x";
            // High half first: byte 0x1b becomes "\x1b".
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view raw) {
    // Names from files and scripts end up in lines (a scene called "Ca\0se"): a NUL
    // would cut the console line short, a newline would forge a second line.
    std::string escaped;
    std::string_view text = raw;
    // Scanning first spares ordinary lines the copy. `escaped` is declared outside this block
    // because `text` goes on pointing into it.
    if (std::any_of(raw.begin(), raw.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\t') || byte == 0x7f;
        })) {
        escaped = escapeControls(raw);
        text = escaped;
    }
    std::lock_guard lock(mutex_);
    if (console_) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The view need not end in a NUL, so the length is passed explicitly.
        std::fprintf(out, "%c %.*s\n", levelLetter(level), static_cast<int>(text.size()), text.data());
        if (level != LogLevel::Info) std::fflush(out);
    }
    if (file_.is_open()) {
        file_ << levelLetter(level) << ' ' << text << '\n';
        file_.flush();
    }
    if (capture_) lines_.push_back({level, std::string(text)});
}

void Log::setConsole(bool on) {
    std::lock_guard lock(mutex_);
    console_ = on;
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    // open() fails on a stream that already has a file, so the old one is closed first.
    file_.close();
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void Log::setCapture(bool on) {
    std::lock_guard lock(mutex_);
    // Switching capture off keeps the lines already held; clearCapture() drops them.
    capture_ = on;
}

std::vector<LogLine> Log::captured() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> Log::capturedTexts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> Log::capturedTexts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Takes no lock here: count() locks the mutex, which is not recursive.
bool Log::contains(std::string_view text) const { return count(text) > 0; }

// Matches whole texts, not substrings, in their escaped form: a logged newline must be looked up
// as a backslash and an n.
size_t Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void Log::clearCapture() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace sc
