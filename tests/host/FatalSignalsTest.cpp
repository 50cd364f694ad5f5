// The trace holds a frame's lines until the frame ends; a program that dies in the middle of a
// frame still leaves them in its trace file.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/base/Trace.h"
#include "host/FatalSignals.h"
#include "tests/support/TempDir.h"

namespace {

// AddressSanitizer keeps faults to itself (a handler the program sets for them is not called):
// its report is what such a build leaves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFaultsReachUs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFaultsReachUs = false;
#else
constexpr bool kFaultsReachUs = true;
#endif
#else
constexpr bool kFaultsReachUs = true;
#endif

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Emits a line and a held one, then dies as `how` says.
void dieWithHeldLines(const std::filesystem::path& path, void (*how)()) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    engine::Trace trace;
    trace.setSinkDescriptor(fd);
    host::FatalSignalFlush flushOnDeath(trace);
    trace.emit("log", {{"text", "written"}});
    trace.flush();
    trace.emit("log", {{"text", "held"}});
    how();
}

TEST(FatalSignalFlushTest, ADyingProgramWritesTheLinesItHeld) {
    const struct {
        const char* name;
        void (*how)();
        bool fault = false;
    } deaths[] = {
        {"abort (a failed assert)", [] { std::abort(); }},
        {"a fault", [] {
             volatile int* volatile nowhere = nullptr;
             *nowhere = 1;
         },
         true},
        {"a kill", [] { std::raise(SIGTERM); }},
    };
    for (const auto& death : deaths) {
        if (death.fault && !kFaultsReachUs) continue;
        SCOPED_TRACE(death.name);
        testing_support::TempDir dir;
        const auto path = dir / "trace.jsonl";
        EXPECT_DEATH(dieWithHeldLines(path, death.how), "");
        EXPECT_EQ(fileText(path), "{\"t\":0.000,\"ev\":\"log\",\"text\":\"written\"}\n"
                                  "{\"t\":0.000,\"ev\":\"log\",\"text\":\"held\"}\n");
    }
}

TEST(FatalSignalFlushTest, LeavesTheSignalsAsTheyWereWhenGone) {
    struct sigaction before {}, after {};
    sigaction(SIGSEGV, nullptr, &before);
    {
        engine::Trace trace;
        trace.setSinkDescriptor(-1);
        host::FatalSignalFlush flushOnDeath(trace);
    }
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
}

}  // namespace
