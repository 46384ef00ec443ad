#include "platform/view/LinkOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/log/Log.h"

extern char** environ;

namespace sc {

LinkOpener::~LinkOpener() { reap(); }

bool LinkOpener::open(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log_.error("Cannot open " + url + ": xdg-open did not start (" + std::strerror(rc) + ")");
        return false;
    }
    log_.info("Opening " + url + " with xdg-open");
    running_.push_back(pid);
    return true;
}

void LinkOpener::reap() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

} // namespace sc
