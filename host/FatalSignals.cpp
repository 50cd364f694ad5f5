#include "host/FatalSignals.h"

#include <atomic>
#include <csignal>

#include "engine/base/Trace.h"

namespace host {

namespace {

// Faults and aborts end the program whatever handled them before (a sanitizer reports and
// ends it); the requests to stop are taken only where nothing else handles them (SDL turns
// them into a quit of the window, and the run ends in order).
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP};
constexpr int kCount = sizeof kSignals / sizeof kSignals[0];
bool isStopRequest(int signal) { return signal == SIGTERM || signal == SIGINT || signal == SIGHUP; }

std::atomic<engine::Trace*> gTrace{nullptr};
struct sigaction gPrevious[kCount];
bool gInstalled[kCount];

void onFatalSignal(int signal, siginfo_t* info, void*) {
    if (engine::Trace* trace = gTrace.exchange(nullptr)) trace->flushFromSignal();
    for (int i = 0; i < kCount; ++i)
        if (kSignals[i] == signal) {
            gInstalled[i] = false;
            sigaction(signal, &gPrevious[i], nullptr);
        }
    // A fault of the program's own (sent by the kernel, not by kill or abort) comes again as
    // its instruction is run again, to the handler before ours with all it tells. Any other
    // signal is sent again: blocked while this handler runs, it is taken as it returns.
    if (info && info->si_code > 0 && signal != SIGABRT && !isStopRequest(signal)) return;
    std::raise(signal);
}

}  // namespace

FatalSignalFlush::FatalSignalFlush(engine::Trace& trace) {
    gTrace = &trace;
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kCount; ++i) {
        gInstalled[i] = false;
        if (sigaction(kSignals[i], nullptr, &gPrevious[i]) != 0) continue;
        const bool handled = (gPrevious[i].sa_flags & SA_SIGINFO) || gPrevious[i].sa_handler != SIG_DFL;
        if (isStopRequest(kSignals[i]) && handled) continue;
        gInstalled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

FatalSignalFlush::~FatalSignalFlush() {
    gTrace = nullptr;
    for (int i = 0; i < kCount; ++i)
        if (gInstalled[i]) sigaction(kSignals[i], &gPrevious[i], nullptr);
}

}  // namespace host
