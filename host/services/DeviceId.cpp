/*
 * Keeps a random identifier in a one-line file in the writable folder. A stored value is used only
 * if it has the form the generator produces; otherwise a new one is made and written over it.
 */
#include "host/services/DeviceId.h"

#include <fstream>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/WholeFile.h"

namespace host {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "device-id";
constexpr std::size_t kDigits = 32;

bool isValid(const std::string& id) {
    if (id.size() != kDigits) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string makeId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kDigits) {
        unsigned value = device();
        // Each draw gives up to eight digits, lowest four bits first: 0x1A2B becomes "b2a10000",
        // and four draws fill the 32.
        for (int i = 0; i < 8 && id.size() < kDigits; ++i, value >>= 4) id += kHex[value & 0xF];
    }
    return id;
}
}  // namespace

std::string loadOrCreateDeviceId(const fs::path& writableDir) {
    const fs::path file = writableDir / kFileName;
    {
        // A missing, empty or malformed file falls through to a new identifier; the block closes
        // the file before it is written again.
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && isValid(id)) return id;
    }
    const std::string id = makeId();
    std::error_code ec;
    fs::create_directories(writableDir, ec);
    // A failed write is only logged: the caller still gets an identifier, but the next load finds
    // none stored.
    if (const engine::FileFault fault = engine::writeFileWhole(file.string(), id + "\n"))
        engine::logWarning("host: cannot store the device identifier: %s", fault.describe(file.string()).c_str());
    return id;
}

bool forgetDeviceId(const fs::path& writableDir) {
    std::error_code ec;
    // Removing a file that is not there sets no error, so forgetting twice succeeds.
    fs::remove(writableDir / kFileName, ec);
    if (!ec) return true;
    engine::log("host: cannot forget the device identifier: %s", ec.message().c_str());
    return false;
}

}  // namespace host
