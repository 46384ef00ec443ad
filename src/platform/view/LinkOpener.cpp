/*
 * Starts one xdg-open process per link and remembers its process id in running_ until reap() finds
 * it ended. reap() has to be called now and then, since open() reports only whether the start
 * worked.
 */
#include "platform/view/LinkOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/log/Log.h"

extern char** environ;

namespace sc {

// Collects what has already ended; it does not wait for openers still running.
LinkOpener::~LinkOpener() { reap(); }

bool LinkOpener::open(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        log_.error("Cannot open " + url + ": xdg-open did not start (" + std::strerror(rc) + ")");
        return false;
    }
    log_.info("Opening " + url + " with xdg-open");
    running_.emplace_back(pid, url);
    return true;
}

std::vector<std::string> LinkOpener::reap() {
    std::vector<std::string> failed;
    std::erase_if(running_, [&](const std::pair<pid_t, std::string>& opener) {
        int status = 0;
        pid_t r = waitpid(opener.first, &status, WNOHANG);
        if (r == opener.first && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            log_.warning("Cannot open " + opener.second + ": no browser took the link (xdg-open failed)");
            failed.push_back(opener.second);
        }
        // waitpid gives 0 while the process still runs, so that entry stays. ECHILD means there is
        // no such child left to wait for, so the entry is dropped without counting as a failure.
        return r == opener.first || (r < 0 && errno == ECHILD);
    });
    return failed;
}

} // namespace sc
