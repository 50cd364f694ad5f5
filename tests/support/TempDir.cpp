/*
 * Names folders by prefix, process id and a counter, so parallel test processes don't share one.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

fs::path makeTempDir(std::string_view prefix) {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() /
                   (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A reused process id can meet a folder left by a killed run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace testing_support
