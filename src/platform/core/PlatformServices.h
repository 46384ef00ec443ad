#pragma once
// Device services the game asks for: open a link, quit, the screen sleep timeout
// and the running platform. Links open without a shell (argv only) and only for
// http, https and store schemes; anything else is refused with a log line.
// Headless runs and tests record the link and open nothing.
#include <functional>
#include <string>
#include <vector>

namespace sc {

class Log;

enum class RuntimePlatform { LinuxDesktop, WindowsEditor, Android, iOS };
const char* runtimePlatformName(RuntimePlatform p);

class PlatformServices {
public:
    explicit PlatformServices(Log& log) : log_(log) {}

    // Returns true when the link was accepted (recorded, and opened in a window run).
    bool openURL(const std::string& url);
    static bool isAllowedLink(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return opened_; }
    // The real opener (window runs): receives the accepted link and returns whether it
    // started a browser. Unset = record only.
    void setOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    // Links that did not open: refused, the opener did not start, or it ended in
    // failure later (reported by the window through linkFailed). Oldest first; screens
    // watch its size to tell the player.
    void linkFailed(const std::string& url) { failed_.push_back(url); }
    const std::vector<std::string>& failedLinks() const { return failed_; }

    // Asks the run to end after the current frame (a normal quit).
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Screen sleep timeout in seconds; a negative value means never sleep.
    int sleepTimeout = -2;
    RuntimePlatform platform() const { return RuntimePlatform::LinuxDesktop; }

private:
    Log& log_;
    std::vector<std::string> opened_;
    std::function<bool(const std::string&)> opener_;
    std::vector<std::string> failed_;
    bool quitRequested_ = false;
};

} // namespace sc
