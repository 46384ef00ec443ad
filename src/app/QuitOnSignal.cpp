#include "app/QuitOnSignal.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace sc {

namespace {

constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the main thread at the frame's end.
volatile std::sig_atomic_t g_received = 0;

extern "C" void recordSignal(int signal) {
    if (g_received == 0) g_received = signal;
}

} // namespace

void QuitOnSignal::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action = {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a write interrupted by the signal goes on
    for (int s : quitSignals) sigaction(s, &action, nullptr);
}

int QuitOnSignal::received() { return g_received; }

void QuitOnSignal::reraise() {
    const int signal = g_received;
    if (signal == 0) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    std::fflush(nullptr); // the default action ends the process without flushing the console
    std::raise(signal);
}

void QuitOnSignal::onFrameEnd() {
    const int signal = g_received;
    if (signal == 0 || told_) return;
    told_ = true;
    const char* name = sigabbrev_np(signal);
    run_.log().info("Quitting on " + (name ? "SIG" + std::string(name) : "signal " + std::to_string(signal)));
    run_.platform().quit();
}

} // namespace sc
